#include "Runtime/Camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Camera/CameraTransfer.h"
#include "Runtime/Camera/CurrentCameraProvider.h"
#include "Runtime/Core/Geometry/GeometryMath.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RectToPixelRect.h"
#include "Runtime/Graphics/LODGroupManager.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Time/TimeManager.h"
#include "Runtime/Transfer/RenamedFieldRegistry.h"
#include "Runtime/Transform/Transform.h"

namespace cameradetail
{
// Below this a clip w or an unprojection's w counts as zero.
constexpr float kDivisionEpsilon = 0.0000001f;
// The depth at which screen points are unprojected before they are moved to the asked distance.
constexpr float kUnprojectDepth = 0.95f;

void HandleTransformChanged(Object* receiver, int32_t, MessageData*)
{
    static_cast<Camera*>(receiver)->OnTransformChanged();
}

void StaticInitialize()
{
    RegisterRenamedField("Camera", "is ortho graphic", "orthographic");
    GetMessageRegistry().RegisterHandler(*Camera::GetStaticTypeRecord(), kOnTransformChanged, &HandleTransformChanged,
                                         FindTypeByName("int"));
}

// m × (v, 1), all four components.
void TransformPoint4(const Matrix4x4f& m, float x, float y, float z, float out[4])
{
    for (int r = 0; r < 4; ++r)
        out[r] = m.Get(r, 0) * x + m.Get(r, 1) * y + m.Get(r, 2) * z + m.Get(r, 3);
}

bool HasObliqueNearPlane(const Matrix4x4f& projection)
{
    return projection.Get(2, 0) != 0.0f || projection.Get(2, 1) != 0.0f;
}

Rectf AsFloats(const RectInt& r)
{
    return Rectf(float(r.x), float(r.y), float(r.width), float(r.height));
}

const Vector3f kZero(0.0f, 0.0f, 0.0f);

// The awake-mode bit of objects that were just read from a file.
constexpr int kAwakeLoadedFromFile = 1;
} // namespace cameradetail

namespace cd = cameradetail;

ClassTypeRecord Camera::s_TypeRecord;

void Camera::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<Camera>(&Behaviour::s_TypeRecord, kClassID, "Camera", "", false);
    registration.staticInitialize = &cd::StaticInitialize;
    GetTypeRegistry().RegisterClass(registration);
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(Camera)

Camera::Camera(MemLabel label, ObjectCreationMode creationMode) : Behaviour(label, creationMode) {}

void Camera::AwakeAfterLoad(AwakeMode awakeMode)
{
    Behaviour::AwakeAfterLoad(awakeMode);
    // Data changed in place (not freshly loaded) may move the camera to another depth or list.
    if ((awakeMode & cd::kAwakeLoadedFromFile) == 0)
        RejoinCameraList();
    m_Dirty = kAllDirty;
    if ((m_Implicit & kImplicitAspect) != 0)
        ResetAspect();
}

void Camera::CheckConsistency()
{
    m_RenderingPath = std::clamp<int32_t>(m_RenderingPath, kRenderPathUseGraphicsSettings, kRenderPathDeferredShading);
    if (!m_Orthographic && m_NearClip < 0.01f)
        m_NearClip = 0.01f;
    if (m_FarClip < m_NearClip + 0.01f)
        m_FarClip = m_NearClip + 0.01f;
}

void Camera::ResetToDefaults()
{
    m_ClearFlags = 1;
    m_BackGroundColor = ColorRGBAf(0.19215687f, 0.3019608f, 0.4745098f, 0.0f);
    m_NormalizedViewPortRect = Rectf(0.0f, 0.0f, 1.0f, 1.0f);
    m_NearClip = 0.3f;
    m_FarClip = 1000.0f;
    m_FieldOfView = 60.0f;
    m_Orthographic = false;
    m_OrthographicSize = 5.0f;
    m_Depth = 0.0f;
    m_RenderingPath = kRenderPathUseGraphicsSettings;
    m_HDR = false;
    m_TargetDisplay = 0;
    m_TargetEye = 3;
    m_Aspect = 1.0f;
    m_OpaqueSortMode = kOpaqueSortDefault;
    m_TransparencySortMode = kTransparencySortDefault;
    m_Dirty = kAllDirty;
}

void Camera::CleanupBeforeDestroy()
{
    m_CommandBuffers.Clear();
    if (RenderTexture* target = m_TargetTexture)
        target->Release();
    if (GetCurrentCamera() == this)
        SetCurrentCamera(nullptr);
    dynamic_array<LODGroupManager*> lodManagers(kMemTempAlloc);
    CollectLODGroupManagers(lodManagers, false);
    for (LODGroupManager* manager : lodManagers)
    {
        if (manager != nullptr)
            manager->RemoveCameraLODState(*this);
    }
    Behaviour::CleanupBeforeDestroy();
}

void Camera::RegisterWithManagers()
{
    if (CameraList* list = CameraListInstance())
        list->AddCamera(this);
    if ((m_Implicit & kImplicitAspect) != 0)
        ResetAspect();
    m_LastPosition = GetPosition();
    m_Velocity = cd::kZero;
    StorePreviousViewProjection();
}

void Camera::UnregisterFromManagers()
{
    if (CameraList* list = CameraListInstance())
        list->RemoveCamera(this);
    m_IntermediateRenderers.Truncate(0);
}

void Camera::RejoinCameraList()
{
    CameraList* list = CameraListInstance();
    if (list == nullptr || !IsActiveAndEnabled())
        return;
    list->RemoveCamera(this);
    list->AddCamera(this);
}

// Properties -------------------------------------------------------------------------------------------

void Camera::SetFieldOfView(float degrees)
{
    m_FieldOfView = degrees;
    m_Implicit &= ~kImplicitFieldOfView;
    DirtyProjection();
}

void Camera::SetNear(float value)
{
    m_NearClip = value;
    DirtyProjection();
}

void Camera::SetFar(float value)
{
    m_FarClip = value;
    DirtyProjection();
}

void Camera::SetOrthographicSize(float value)
{
    m_OrthographicSize = value;
    DirtyProjection();
}

void Camera::SetOrthographic(bool value)
{
    m_Orthographic = value;
    DirtyProjection();
}

void Camera::SetAspect(float aspect)
{
    m_Aspect = aspect;
    m_Implicit &= ~kImplicitAspect;
    DirtyProjection();
}

void Camera::ResetAspect()
{
    const Rectf r = ComputePixelRect();
    m_Aspect = r.height != 0.0f ? r.width / r.height : 1.0f;
    m_Implicit |= kImplicitAspect;
    DirtyProjection();
}

void Camera::SetDepth(float depth)
{
    m_Depth = depth;
    // Joining again is how the camera list sorts the camera by its new depth.
    if (IsActiveAndEnabled())
    {
        UnregisterFromManagers();
        RegisterWithManagers();
    }
}

void Camera::SetNormalizedViewportRect(const Rectf& rect)
{
    m_NormalizedViewPortRect = rect;
    if ((m_Implicit & kImplicitAspect) != 0)
        ResetAspect();
}

// Matrices ---------------------------------------------------------------------------------------------

Transform* Camera::GetTransformPtr() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->FindTransform()) : nullptr;
}

Vector3f Camera::GetPosition() const
{
    const Transform* transform = GetTransformPtr();
    return transform != nullptr ? transform->GetPosition() : cd::kZero;
}

void Camera::OnTransformChanged()
{
    m_Dirty |= kWorldToCameraDirty | kWorldToClipDirty;
}

const Matrix4x4f& Camera::GetWorldToCameraMatrix() const
{
    if ((m_Dirty & kWorldToCameraDirty) != 0 && (m_Implicit & kImplicitWorldToCamera) != 0)
    {
        // The camera looks down its local -z.
        m_WorldToCameraMatrix.MakeScale(Vector3f(1.0f, 1.0f, -1.0f));
        if (const Transform* transform = GetTransformPtr())
            m_WorldToCameraMatrix.MultiplyInPlace(transform->GetWorldToLocalMatrixNoScale());
        m_Dirty &= ~kWorldToCameraDirty;
        m_CameraToWorldStale = true;
    }
    return m_WorldToCameraMatrix;
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4f& matrix)
{
    m_WorldToCameraMatrix = matrix;
    m_Implicit &= ~kImplicitWorldToCamera;
    m_Dirty |= kWorldToClipDirty;
    m_CameraToWorldStale = true;
}

// Every screen point a script projects reads the camera's position and axes from the inverse; it is inverted once
// a change of the camera.
Matrix4x4f Camera::GetCameraToWorldMatrix() const
{
    const Matrix4x4f& worldToCamera = GetWorldToCameraMatrix();
    if (m_CameraToWorldStale)
    {
        Matrix4x4f::InvertGeneral(worldToCamera, m_CameraToWorldMatrix);
        m_CameraToWorldStale = false;
    }
    return m_CameraToWorldMatrix;
}

const Matrix4x4f& Camera::GetProjectionMatrix() const
{
    if ((m_Dirty & kProjectionDirty) != 0 && (m_Implicit & kImplicitProjection) != 0)
    {
        m_ProjectionMatrix = CalculateProjectionWithClipPlanes(m_NearClip, m_FarClip, m_FieldOfView, m_Aspect);
        m_Dirty &= ~kProjectionDirty;
    }
    return m_ProjectionMatrix;
}

void Camera::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_ProjectionMatrix = matrix;
    m_Implicit &= ~kImplicitProjection;
    m_Dirty |= kWorldToClipDirty;
    // A projection without an oblique near plane is good for the skybox too; an oblique one would clip it.
    if (!cd::HasObliqueNearPlane(matrix))
    {
        m_SkyboxProjectionMatrix = matrix;
        m_Implicit &= ~kImplicitSkyboxProjection;
    }
}

void Camera::ResetProjectionMatrix()
{
    m_Implicit |= kImplicitProjection | kImplicitSkyboxProjection;
    DirtyProjection();
}

const Matrix4x4f& Camera::GetWorldToClipMatrix() const
{
    if ((m_Dirty & kWorldToClipDirty) != 0)
    {
        m_WorldToClipMatrix = GetProjectionMatrix();
        m_WorldToClipMatrix.MultiplyInPlace(GetWorldToCameraMatrix());
        m_Dirty &= ~kWorldToClipDirty;
    }
    return m_WorldToClipMatrix;
}

Matrix4x4f Camera::GetSkyboxProjectionMatrix(float nearDistance) const
{
    if ((m_Implicit & kImplicitSkyboxProjection) != 0 && (m_Dirty & kSkyboxProjectionDirty) != 0)
    {
        m_SkyboxProjectionMatrix = CalculateProjectionWithClipPlanes(m_NearClip, m_FarClip, m_FieldOfView, m_Aspect);
        m_Dirty &= ~kSkyboxProjectionDirty;
    }
    Matrix4x4f m = m_SkyboxProjectionMatrix;
    const float n = nearDistance;
    const float f = m_FarClip;
    const bool orthographic = m.Get(3, 0) == 0.0f && m.Get(3, 1) == 0.0f && m.Get(3, 2) == 0.0f && m.Get(3, 3) == 1.0f;
    // Only the depth row depends on the planes: the extents per unit distance and the off-centre terms stay.
    if (orthographic)
    {
        m.Get(2, 2) = -2.0f / (f - n);
        m.Get(2, 3) = -(n + f) / (f - n);
    }
    else
    {
        m.Get(2, 2) = -(f + n) / (f - n);
        m.Get(2, 3) = -2.0f * f * n / (f - n);
    }
    return m;
}

Matrix4x4f Camera::CalculateProjectionWithClipPlanes(float nearPlane, float farPlane, float fieldOfView,
                                                     float aspect) const
{
    Matrix4x4f m;
    if (m_Orthographic)
        m.MakeOrthographic(-aspect * m_OrthographicSize, aspect * m_OrthographicSize, -m_OrthographicSize,
                           m_OrthographicSize, nearPlane, farPlane);
    else
        m.MakePerspective(fieldOfView, aspect, nearPlane, farPlane);
    return m;
}

Camera::SavedMatrices Camera::SaveMatrices() const
{
    return SavedMatrices{GetWorldToCameraMatrix(), GetProjectionMatrix(), m_SkyboxProjectionMatrix,
                         m_Implicit & (kImplicitWorldToCamera | kImplicitProjection | kImplicitSkyboxProjection)};
}

void Camera::RestoreMatrices(const SavedMatrices& saved)
{
    m_WorldToCameraMatrix = saved.worldToCamera;
    m_CameraToWorldStale = true;
    m_ProjectionMatrix = saved.projection;
    m_SkyboxProjectionMatrix = saved.skyboxProjection;
    const uint32_t kept = kImplicitWorldToCamera | kImplicitProjection | kImplicitSkyboxProjection;
    m_Implicit = (m_Implicit & ~kept) | (saved.implicitBits & kept);
    m_Dirty = kAllDirty;
}

// Pixel rectangle, validity, rendering path ------------------------------------------------------------

Rectf Camera::ComputePixelRect() const
{
    float width = 0.0f;
    float height = 0.0f;
    if (const RenderTexture* target = m_TargetTexture)
    {
        width = float(target->GetWidth());
        height = float(target->GetHeight());
    }
    else if (const RenderSurfaceBase* surface = m_TargetColorSurfaces[0])
    {
        width = float(surface->width);
        height = float(surface->height);
    }
    else if (const ScreenManager* screen = ScreenManagerInstancePtr())
    {
        // Only display 0 is active on this platform, so every other target display falls back to it.
        width = float(screen->GetWidth());
        height = float(screen->GetHeight());
    }
    const Rectf& v = m_NormalizedViewPortRect;
    const float x0 = std::max(v.x * width, 0.0f);
    const float y0 = std::max(v.y * height, 0.0f);
    const float x1 = std::min((v.x + v.width) * width, width);
    const float y1 = std::min((v.y + v.height) * height, height);
    return Rectf(x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f));
}

RectInt Camera::GetPixelRectRounded() const
{
    return RectToPixelRect(ComputePixelRect());
}

bool Camera::IsValidToRender() const
{
    const Rectf& v = m_NormalizedViewPortRect;
    if (v.width <= 0.00001f || v.height <= 0.00001f)
        return false;
    if (v.x >= 1.0f || v.x + v.width <= 0.0f || v.y >= 1.0f || v.y + v.height <= 0.0f)
        return false;
    if (m_FarClip <= m_NearClip)
        return false;
    if (m_Orthographic)
        return std::fabs(m_OrthographicSize) >= 0.000001f;
    return m_NearClip > 0.0f && std::fabs(m_FieldOfView) >= 0.000001f;
}

RenderingPath Camera::GetRenderingPath() const
{
    int32_t path = m_RenderingPath;
    if (path == kRenderPathUseGraphicsSettings)
    {
        const GraphicsSettings* settings = GetGraphicsSettings();
        path = settings != nullptr ? settings->GetTierSettings(GraphicsCapsInstance()->graphicsTier).renderingPath
                                   : int32_t(kRenderPathForward);
    }
    if (path != kRenderPathDeferredLighting && path != kRenderPathDeferredShading)
        return RenderingPath(path);
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    const bool supported = path == kRenderPathDeferredLighting ? caps.hasDeferredLighting : caps.hasDeferredShading;
    if (!supported || m_Orthographic || cd::HasObliqueNearPlane(GetProjectionMatrix()))
        return kRenderPathForward;
    return RenderingPath(path);
}

// Conversions ------------------------------------------------------------------------------------------

bool Camera::Unproject(float screenX, float screenY, float distance, Vector3f& result) const
{
    result = cd::kZero;
    const Rectf r = cd::AsFloats(GetPixelRectRounded());
    // A zero-size rectangle has no screen to unproject from.
    if (r.width <= 0.0f || r.height <= 0.0f)
        return false;
    Matrix4x4f inverse;
    if (!Matrix4x4f::InvertGeneral(GetWorldToClipMatrix(), inverse))
        return false;
    const float nx = (screenX - r.x) * 2.0f / r.width - 1.0f;
    const float ny = (screenY - r.y) * 2.0f / r.height - 1.0f;
    float h[4];
    cd::TransformPoint4(inverse, nx, ny, cd::kUnprojectDepth, h);
    if (std::fabs(h[3]) <= cd::kDivisionEpsilon)
        return false;
    const Vector3f q(h[0] / h[3], h[1] / h[3], h[2] / h[3]);
    const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
    const Vector3f position = geometrymath::Column(cameraToWorld, 3);
    const Vector3f back = geometrymath::Column(cameraToWorld, 2);
    const float ahead = Dot(q - position, -back);
    if (std::fabs(ahead) < 0.000001f)
        return false;
    const bool perspective = inverse.Get(3, 0) != 0.0f || inverse.Get(3, 1) != 0.0f || inverse.Get(3, 2) != 0.0f ||
                             inverse.Get(3, 3) != 1.0f;
    result = perspective ? position + (q - position) * (distance / ahead) : q + back * (ahead - distance);
    return true;
}

Vector3f Camera::WorldToScreenPoint(const Vector3f& point, bool* succeeded) const
{
    if (succeeded != nullptr)
        *succeeded = false;
    const Rectf r = cd::AsFloats(GetPixelRectRounded());
    if (r.width <= 0.0f || r.height <= 0.0f)
        return cd::kZero;
    float clip[4];
    cd::TransformPoint4(GetWorldToClipMatrix(), point.x, point.y, point.z, clip);
    if (std::fabs(clip[3]) <= cd::kDivisionEpsilon)
        return cd::kZero;
    const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
    const Vector3f position = geometrymath::Column(cameraToWorld, 3);
    const Vector3f back = geometrymath::Column(cameraToWorld, 2);
    if (succeeded != nullptr)
        *succeeded = true;
    return Vector3f(r.x + (clip[0] / clip[3] + 1.0f) * r.width * 0.5f,
                    r.y + (clip[1] / clip[3] + 1.0f) * r.height * 0.5f, Dot(point - position, -back));
}

Vector3f Camera::ScreenToViewportPoint(const Vector3f& point) const
{
    const Rectf f = ComputePixelRect();
    if (f.width <= 0.0f || f.height <= 0.0f)
        return cd::kZero;
    return Vector3f((point.x - f.x) / f.width, (point.y - f.y) / f.height, point.z);
}

Vector3f Camera::WorldToViewportPoint(const Vector3f& point) const
{
    bool succeeded = false;
    const Vector3f screen = WorldToScreenPoint(point, &succeeded);
    return succeeded ? ScreenToViewportPoint(screen) : cd::kZero;
}

Vector3f Camera::ScreenToWorldPoint(const Vector3f& point, bool* succeeded) const
{
    Vector3f result;
    const bool unprojected = Unproject(point.x, point.y, point.z, result);
    if (succeeded != nullptr)
        *succeeded = unprojected;
    return result;
}

Vector3f Camera::ViewportToWorldPoint(const Vector3f& point) const
{
    const Rectf f = ComputePixelRect();
    return ScreenToWorldPoint(Vector3f(f.x + point.x * f.width, f.y + point.y * f.height, point.z));
}

Ray Camera::ScreenPointToRay(const Vector3f& point) const
{
    const Ray fallback{GetPosition(), Vector3f(0.0f, 0.0f, 1.0f)};
    Vector3f nearPoint;
    if (!Unproject(point.x, point.y, m_NearClip, nearPoint))
        return fallback;
    if (m_Orthographic)
        return Ray{nearPoint, Normalize(-geometrymath::Column(GetCameraToWorldMatrix(), 2))};
    Vector3f farPoint;
    if (!Unproject(point.x, point.y, m_NearClip + 1000.0f, farPoint))
        return fallback;
    return Ray{nearPoint, Normalize(farPoint - nearPoint)};
}

Vector3f Camera::ViewportToCameraPoint(float x, float y, float distance) const
{
    Matrix4x4f inverse;
    Matrix4x4f::InvertGeneral(GetProjectionMatrix(), inverse);
    float h[4];
    cd::TransformPoint4(inverse, 2.0f * x - 1.0f, 2.0f * y - 1.0f, 2.0f * (distance - m_NearClip) / m_FarClip - 1.0f,
                        h);
    if (std::fabs(h[3]) <= cd::kDivisionEpsilon)
        return Vector3f(0.0f, 0.0f, distance);
    return Vector3f(h[0] / h[3], h[1] / h[3], distance);
}

float Camera::FarPlaneWorldWidth() const
{
    const Rectf f = ComputePixelRect();
    const Vector3f left = ScreenToWorldPoint(Vector3f(f.x, f.y, m_FarClip));
    const Vector3f right = ScreenToWorldPoint(Vector3f(f.x + f.width, f.y, m_FarClip));
    return Magnitude(right - left);
}

Camera::ShadowDistances Camera::GetShadowDistance() const
{
    const QualitySettings* quality = GetQualitySettings();
    const float reach = quality != nullptr ? std::min(m_FarClip, quality->GetShadowDistance()) : m_FarClip;
    return ShadowDistances{reach, m_FarClip};
}

// Velocity ---------------------------------------------------------------------------------------------

void Camera::UpdateVelocity()
{
    const Vector3f position = GetPosition();
    const TimeManager* time = GetTimeManager();
    m_Velocity = (position - m_LastPosition) * (time != nullptr ? time->GetInvDeltaTime() : 0.0f);
    m_LastPosition = position;
}

void Camera::StorePreviousViewProjection()
{
    Matrix4x4f deviceProjection = GetProjectionMatrix();
    const GfxDevice* executing = ExecutingGfxDeviceInstance();
    if (executing == nullptr)
        executing = GfxDeviceInstance();
    if (executing != nullptr)
        executing->ComputeDeviceProjection(deviceProjection, GraphicsCapsInstance()->usesMinusOneToOneDepth, false);
    m_PreviousViewProjection = deviceProjection;
    m_PreviousViewProjection.MultiplyInPlace(GetWorldToCameraMatrix());
}

// Targets ----------------------------------------------------------------------------------------------

bool Camera::HasAnyTarget() const
{
    return static_cast<RenderTexture*>(m_TargetTexture) != nullptr || m_TargetColorOwners[0] != nullptr;
}

void Camera::SetTargetBuffers(RenderTexture* texture, int count, RenderSurfaceBase* const* colors,
                              RenderSurfaceBase* depth, RenderTexture* const* owners)
{
    count = std::clamp(count, 0, kMaxTargetColorSurfaces);
    const int32_t textureID = texture != nullptr ? texture->GetInstanceID() : 0;
    if (textureID == m_TargetTexture.GetInstanceID())
    {
        if (texture != nullptr)
            return;
        bool unchanged = count == m_TargetColorSurfaceCount && depth == m_TargetDepthSurface;
        for (int i = 0; unchanged && i < count; ++i)
            unchanged = colors[i] == m_TargetColorSurfaces[i];
        if (unchanged)
            return;
    }
    const bool wasCurrent = GetCurrentCamera() == this;
    const bool hadTarget = HasAnyTarget();

    m_TargetTexture = PPtr<RenderTexture>(textureID);
    for (int i = 0; i < kMaxTargetColorSurfaces; ++i)
    {
        m_TargetColorSurfaces[i] = i < count ? colors[i] : nullptr;
        m_TargetColorOwners[i] = i < count && owners != nullptr ? owners[i] : nullptr;
    }
    m_TargetColorSurfaceCount = count;
    m_TargetDepthSurface = depth;
    if ((m_Implicit & kImplicitAspect) != 0)
        ResetAspect();
    // The list a camera sits in follows its target texture.
    RejoinCameraList();

    if (wasCurrent && hadTarget && HasAnyTarget())
        SetCurrentCamera(this);
}

RenderTexture* Camera::GetBuiltinRenderTexture(int32_t type) const
{
    if (type == 1)
        return RenderTexture::GetActiveTarget();
    if (type == 2)
        return GetTargetTexture();
    if (type < 0 || type >= kBuiltinRenderTextureCount)
        return nullptr;
    return m_BuiltinRenderTextures[type];
}

void Camera::SetBuiltinRenderTexture(int32_t type, RenderTexture* texture)
{
    if (type > 2 && type < kBuiltinRenderTextureCount)
        m_BuiltinRenderTextures[type] = texture;
}

void Camera::SetTargetBuffersFromTexture(RenderTexture* texture)
{
    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
    if (texture != nullptr)
    {
        color = texture->GetColorSurface();
        depth = texture->GetDepthSurface();
    }
    else if (const GfxDevice* device = GfxDeviceInstance())
    {
        color = device->GetBackBufferColorSurface();
        depth = device->GetBackBufferDepthSurface();
    }
    RenderTexture* const owner = texture;
    SetTargetBuffers(texture, 1, &color, depth, &owner);
}

void Camera::OnRenderBuffersReleased(RenderSurfaceBase* surface, RenderTexture* owner)
{
    bool isTargetSurface = false;
    // A null surface stands for no buffer and matches none.
    if (surface != nullptr)
    {
        isTargetSurface = surface == m_TargetDepthSurface;
        for (int i = 0; !isTargetSurface && i < m_TargetColorSurfaceCount; ++i)
            isTargetSurface = surface == m_TargetColorSurfaces[i];
    }
    const bool ownedByTarget = owner != nullptr && owner->GetInstanceID() == m_TargetTexture.GetInstanceID();
    if (!ownedByTarget && !isTargetSurface)
        return;
    m_TargetColorSurfaces[0] = nullptr;
    // The owner goes with its surface: a texture that gave up its buffers is no target any more.
    m_TargetColorOwners[0] = nullptr;
    m_TargetDepthSurface = nullptr;
    m_TargetColorSurfaceCount = 1;
    if (isTargetSurface && static_cast<RenderTexture*>(m_TargetTexture) == nullptr)
        ErrorStringObject("Releasing render texture whose render buffer is set as Camera's target buffer with "
                          "Camera.SetTargetBuffers!",
                          GetInstanceID());
}

void Camera::OnTargetTextureDestroyed(RenderTexture& texture)
{
    if (texture.GetInstanceID() != m_TargetTexture.GetInstanceID())
        return;
    SetTargetBuffersFromTexture(nullptr);
    ErrorStringObject("Releasing render texture that is set as Camera.targetTexture!", GetInstanceID());
}
