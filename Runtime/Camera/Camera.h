#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/CameraEvent.h"
#include "Runtime/Camera/CommandBufferEventLists.h"
#include "Runtime/Camera/Lighting/ShadowMapCache.h"
#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"
#include "Runtime/Core/Geometry/Ray.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Utilities/BitField.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GfxDevice/RenderStateDescs.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Renderer/IntermediateRendererList.h"

class Material;
class Shader;
class Transform;
struct CameraCullingOutput;
struct CameraCullingParameters;
struct LightCullingCamera;
struct CullingRequest;
struct Plane;
struct RenderSurfaceBase;
class SharedRendererScene;
class ShaderPropertySheet;

// The matrices of one camera render.
struct CameraMatrices
{
    Matrix4x4f worldToCamera;
    Matrix4x4f projection;
    Vector3f position;
};

// The stored values of "m_RenderingPath"; the graphics settings' value replaces the first.
enum RenderingPath : int32_t
{
    kRenderPathUseGraphicsSettings = -1,
    kRenderPathVertexLit = 0,
    kRenderPathForward = 1,
    kRenderPathDeferredLighting = 2,
    kRenderPathDeferredShading = 3,
};

enum OpaqueSortMode : int32_t
{
    kOpaqueSortDefault = 0,
    kOpaqueSortFrontToBack = 1,
    kOpaqueSortNoDistanceSort = 2,
};

enum TransparencySortMode : int32_t
{
    kTransparencySortDefault = 0,
    kTransparencySortPerspective = 1,
    kTransparencySortOrthographic = 2,
};

// Bits of the depth texture mode.
enum DepthTextureModeBits : uint32_t
{
    kDepthTextureModeDepth = 1,
    kDepthTextureModeDepthNormals = 2,
    kDepthTextureModeMotionVectors = 4,
};

// The component that defines a view of the scene: where it looks from (its transform), how it projects,
// what part of which target it covers. Its matrices are cached and recomputed only when a parameter that
// feeds them changed; a matrix set by script stays until it is reset. Main thread only.
class Camera : public Behaviour
{
    TESSALY_DECLARE_OBJECT_CLASS(Camera)

public:
    static constexpr int32_t kClassID = 20;
    static constexpr int kFieldVersion = 2;
    static constexpr int kMaxTargetColorSurfaces = 8;
    static constexpr int kLayerCount = 32;

    // Matrices to recompute before their next use.
    enum DirtyBits : uint32_t
    {
        kWorldToCameraDirty = 1,
        kProjectionDirty = 2,
        kWorldToClipDirty = 4,
        kSkyboxProjectionDirty = 8,
        kAllDirty = 15,
    };
    // Values computed from the camera's parameters rather than set by script.
    enum ImplicitBits : uint32_t
    {
        kImplicitWorldToCamera = 1,
        kImplicitProjection = 2,
        kImplicitSkyboxProjection = 4,
        kImplicitStereoView = 8,
        kImplicitStereoProjection = 16,
        kImplicitCullingMatrix = 32,
        kImplicitAspect = 64,
        kImplicitFieldOfView = 128,
        kAllImplicit = 255,
    };

    // The camera's matrices as SaveMatrices copies them out.
    struct SavedMatrices
    {
        Matrix4x4f worldToCamera;
        Matrix4x4f projection;
        Matrix4x4f skyboxProjection;
        uint32_t implicitBits;
    };

    Camera(MemLabel label, ObjectCreationMode creationMode);

    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void CheckConsistency() override;
    void ResetToDefaults() override;
    void CleanupBeforeDestroy() override;

    // Joining the camera list is the camera list's own; here the camera readies its aspect and velocity.
    void RegisterWithManagers() override;
    void UnregisterFromManagers() override;

    // After the behaviour fields, in stored order; the last flag is not followed by padding.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    // Properties. A projection parameter dirties the projection and everything derived from it; setters
    // do not clamp, only CheckConsistency does.
    float GetFieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees);
    float GetNear() const { return m_NearClip; }
    void SetNear(float value);
    float GetFar() const { return m_FarClip; }
    void SetFar(float value);
    float GetOrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float value);
    bool GetOrthographic() const { return m_Orthographic; }
    void SetOrthographic(bool value);
    float GetAspect() const { return m_Aspect; }
    void SetAspect(float aspect);
    // The pixel rectangle's width over its height (1 for no height), computed from now on.
    void ResetAspect();
    float GetDepth() const { return m_Depth; }
    void SetDepth(float depth);
    const Rectf& GetNormalizedViewportRect() const { return m_NormalizedViewPortRect; }
    void SetNormalizedViewportRect(const Rectf& rect);
    RenderTexture* GetTargetTexture() const { return m_TargetTexture; }
    // 1 the active target, 2 the target texture, any other type what the render loop registered under
    // that number for the frame (null when none).
    RenderTexture* GetBuiltinRenderTexture(int32_t type) const;
    void SetBuiltinRenderTexture(int32_t type, RenderTexture* texture);
    uint32_t GetImplicitBits() const { return m_Implicit; }
    uint32_t GetDirtyBits() const { return m_Dirty; }

    // Matrices, each recomputed on demand while dirty and implicit.
    const Matrix4x4f& GetWorldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4f& matrix);
    Matrix4x4f GetCameraToWorldMatrix() const;
    const Matrix4x4f& GetProjectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4f& matrix);
    void ResetProjectionMatrix();
    const Matrix4x4f& GetWorldToClipMatrix() const;
    const Matrix4x4f& GetCullingMatrix() const { return GetWorldToClipMatrix(); }
    // The skybox projection moved to the given near distance.
    Matrix4x4f GetSkyboxProjectionMatrix(float nearDistance) const;
    Matrix4x4f CalculateProjectionWithClipPlanes(float nearPlane, float farPlane, float fieldOfView,
                                                 float aspect) const;
    SavedMatrices SaveMatrices() const;
    void RestoreMatrices(const SavedMatrices& saved);

    // The viewport on the current target in pixels, not rounded; recomputed on every call.
    Rectf ComputePixelRect() const;
    // The same rounded to whole pixels, as conversions and the pixel width see it.
    RectInt GetPixelRectRounded() const;
    bool IsValidToRender() const;
    // Culling. The six planes face inwards; the far base is where the per-layer planar distances count
    // from. With force 0 a world-to-camera matrix set by script keeps the matrix's own near and far planes.
    void ComputeFrustumPlanes(Plane (&planes)[6], const Matrix4x4f& cullingMatrix, float& farBase, bool force,
                              float farDistance) const;
    void ComputeCullingParameters(CameraCullingParameters& parameters) const;
    // Culls the scene into the output: the camera's culling flags plus the extra ones.
    void Cull(CameraCullingOutput& output, uint32_t extraFlags);
    // Culls even when disabled, for a render outside the camera list: with a replacement shader and the
    // tag that picks its sub-shaders (null or empty for none), or none for the materials' own shaders.
    void CullWithReplacement(Shader* replacementShader, const char* replacementTag, CameraCullingOutput& output);
    void CullWithParameters(const CullingRequest& request, CameraCullingOutput& output);
    // What light culling reads of the camera.
    LightCullingCamera LightCullingInput() const;
    bool IsCulling() const { return m_IsCulling; }
    // The renderers made for this camera alone this frame; the camera owns them.
    IntermediateRendererList& GetIntermediateRenderers() { return m_IntermediateRenderers; }
    RenderingPath GetRenderingPath() const;

    // Conversions between world, screen (pixels of the target) and viewport (0..1) space; z is the
    // distance in front of the camera. A degenerate case gives (0, 0, 0) and false where there is a flag.
    Vector3f WorldToScreenPoint(const Vector3f& point, bool* succeeded = nullptr) const;
    Vector3f WorldToViewportPoint(const Vector3f& point) const;
    Vector3f ScreenToViewportPoint(const Vector3f& point) const;
    Vector3f ViewportToWorldPoint(const Vector3f& point) const;
    Vector3f ScreenToWorldPoint(const Vector3f& point, bool* succeeded = nullptr) const;
    Ray ScreenPointToRay(const Vector3f& point) const;
    Vector3f ViewportToCameraPoint(float x, float y, float distance) const;
    float FarPlaneWorldWidth() const;
    struct ShadowDistances
    {
        float shadowDistance;
        float farPlane;
    };
    // How far shadows reach, the current quality level's distance but never past the far plane; without
    // quality settings, the far plane.
    ShadowDistances GetShadowDistance() const;

    void UpdateVelocity();
    const Vector3f& GetVelocity() const { return m_Velocity; }
    // The device's view-projection of this camera, for the next frame's motion vectors.
    void StorePreviousViewProjection();
    const Matrix4x4f& GetPreviousViewProjection() const { return m_PreviousViewProjection; }

    // Targets: a texture, or up to eight colour surfaces and a depth surface with their owners.
    void SetTargetBuffers(RenderTexture* texture, int count, RenderSurfaceBase* const* colors, RenderSurfaceBase* depth,
                          RenderTexture* const* owners);
    // The texture's surfaces, or the back buffer's without a texture.
    void SetTargetBuffersFromTexture(RenderTexture* texture);
    int GetTargetColorSurfaceCount() const { return m_TargetColorSurfaceCount; }
    RenderSurfaceBase* GetTargetColorSurface(int index) const { return m_TargetColorSurfaces[index]; }
    RenderSurfaceBase* GetTargetDepthSurface() const { return m_TargetDepthSurface; }
    // The release checks the camera's owners run for every camera when a target goes away.
    void OnRenderBuffersReleased(RenderSurfaceBase* surface, RenderTexture* owner);
    void OnTargetTextureDestroyed(RenderTexture& texture);

    // The transform-changed message: the view moves with the transform.
    void OnTransformChanged();

    // Rendering one culled camera, in its documented order; flags are CameraRenderFlags. Matrices may be
    // null for the camera's own. A camera that is rendering refuses to render again.
    void Render(CameraCullingOutput& output, ShaderPropertySheet& sheet, const CameraMatrices* matrices,
                uint32_t flags);
    // Culls and renders the camera outside the camera list, enabled or not, into the global shader state;
    // unless flags hold kRenderKeepsDeviceState the device's state is put back afterwards. A replacement
    // shader (null for none) skips the render's script callbacks.
    void RenderFromScript(uint32_t flags, Shader* replacementShader, const char* replacementTag);
    // Renders the faces whose bits are set (bit i face i, +X first) from the camera's position, 90 degrees
    // wide, into a readable RGB24, RGBA32 or ARGB32 cubemap or a cube render texture; the camera is left
    // as it was found. False, with the error logged and the target untouched, for any other target.
    bool RenderToCubemap(Texture* target, int32_t faceMask);
    bool IsRendering() const { return m_IsRendering; }
    CameraMatrices GetCameraMatrices() const;
    // Binds the targets and sets the device's matrices and the camera's built-in shader values; the loops
    // call the second form to restore the camera's set-up after passes of their own.
    void SetupRender(ShaderPropertySheet& sheet, const CameraMatrices& matrices, uint32_t flags);
    void SetupRenderWithCurrentMatrices(ShaderPropertySheet& sheet, uint32_t flags);
    // The lights' halos and, with an enabled flare layer on the game object, the lens flares; nothing with
    // a replacement shader.
    void RenderHalosAndFlares(const CameraCullingOutput& output, const Matrix4x4f& worldToCamera);
    void SetBuiltinCameraValues(ShaderPropertySheet& sheet, const CameraMatrices& matrices) const;
    // Clears the render rectangle of the bound target as the clear flags ask.
    void ClearForRender(bool skyboxFollows);
    // The render settings' skybox material when the clear flags ask for a skybox, else null.
    Material* GetClearSkyboxMaterial() const;
    // Draws that skybox, when there is one, behind what the camera drew.
    void RenderSkybox();
    // Of the current target: the whole of an intermediate texture, else the pixel rectangle.
    Rectf GetRenderRect() const;
    // Slot 2 is the current target; the other slots are the render loop holder's.
    RenderTexture* GetRenderTarget(RenderLoopTargetSlot slot) const;
    RenderTexture* GetCurrentTarget() const { return m_CurrentTarget; }
    // Where the loops draw from now on: the image filters move the camera's image between targets.
    void SetCurrentTarget(RenderTexture* target) { m_CurrentTarget = target; }
    bool IsHDRActive() const { return m_HDRActive; }
    // The render goes through intermediate targets whatever its image filters (deferred, or filters
    // after the opaque objects).
    bool UsesIntermediateTarget() const { return m_UsesIntermediateTarget; }
    // The camera draws straight into its own target, so its filters start from a grab of the image.
    bool GrabsForImageFilters() const { return m_GrabsForImageFilters; }
    CameraRenderLoop& GetRenderLoop() { return m_RenderLoop; }
    const CameraRenderLoop& GetRenderLoop() const { return m_RenderLoop; }
    // The shadow maps drawn during the current render, emptied as the render ends.
    ShadowMapCache& GetShadowMapCache() { return m_ShadowMapCache; }
    // The command buffers run at the camera's events, one list per CameraEvent.
    CommandBufferEventLists& GetCommandBuffers() { return m_CommandBuffers; }
    // A filter replaces its earlier registration; each list keeps the filters in their components' order.
    void AddImageFilter(const ImageFilter& filter);
    void RemoveImageFilter(const ImageFilter& filter);

    // The stored settings.
    uint32_t m_ClearFlags = 1;
    ColorRGBAf m_BackGroundColor = ColorRGBAf(0.19215687f, 0.3019608f, 0.4745098f, 0.0f);
    Rectf m_NormalizedViewPortRect = Rectf(0.0f, 0.0f, 1.0f, 1.0f);
    float m_NearClip = 0.3f;
    float m_FarClip = 1000.0f;
    float m_FieldOfView = 60.0f;
    bool m_Orthographic = false;
    float m_OrthographicSize = 5.0f;
    float m_Depth = 0.0f;
    BitField m_CullingMask = {0xFFFFFFFFu};
    int32_t m_RenderingPath = kRenderPathUseGraphicsSettings;
    PPtr<RenderTexture> m_TargetTexture;
    int32_t m_TargetDisplay = 0;
    // Bit 1 left eye, bit 2 right eye.
    int32_t m_TargetEye = 3;
    bool m_HDR = false;
    bool m_OcclusionCulling = true;
    float m_StereoConvergence = 10.0f;
    float m_StereoSeparation = 0.022f;
    bool m_StereoMirrorMode = false;

    // Runtime settings.
    int32_t m_EventMask = -1;
    float m_LayerCullDistances[kLayerCount] = {};
    bool m_LayerCullSpherical = false;
    OpaqueSortMode m_OpaqueSortMode = kOpaqueSortDefault;
    TransparencySortMode m_TransparencySortMode = kTransparencySortDefault;
    uint32_t m_DepthTextureMode = 0;

private:
    Transform* GetTransformPtr() const;
    Vector3f GetPosition() const;
    void DirtyProjection() { m_Dirty |= kProjectionDirty | kWorldToClipDirty | kSkyboxProjectionDirty; }
    bool HasAnyTarget() const;
    // Leaves and joins the camera list again when registered, so it sorts the camera anew.
    void RejoinCameraList();
    // The unprojection the screen-to-world conversions share; false when it fails.
    bool Unproject(float screenX, float screenY, float distance, Vector3f& result) const;

    // The end of every render: the holder's textures back to the pool.
    void EndRender();
    void SendPreRender();
    void SendPostRender();
    // Binds the current target, or the explicit target surfaces with the back buffer's in their gaps.
    void BindTargets() const;
    // The depth and depth-normals textures the camera's mode, its path and its shadows ask for, drawn
    // before the loops; they stay bound to the global textures until the render ends.
    void RenderDepthTextures(CameraCullingOutput& output, SharedRendererScene& scene, ShaderPropertySheet& sheet,
                             const CameraMatrices& matrices);
    bool RenderDepthTexture(const CameraCullingOutput& output, SharedRendererScene& scene, ShaderPropertySheet& sheet,
                            const CameraMatrices& matrices);
    void RenderDepthNormalsTexture(SharedRendererScene& scene, ShaderPropertySheet& sheet,
                                   const CameraMatrices& matrices);
    void ReleaseDepthTextures();
    // The set-up's choice of the target the loops draw into, with the image-filter temporaries acquired
    // when asked.
    void SetupCurrentTarget(uint32_t flags, bool multisampling);

    IntermediateRendererList m_IntermediateRenderers;
    CameraRenderLoop m_RenderLoop;
    ShadowMapCache m_ShadowMapCache;
    CommandBufferEventLists m_CommandBuffers{kCameraEventCount};
    RenderTexture* m_CurrentTarget = nullptr;
    RenderTexture* m_DepthTexture = nullptr;
    RenderTexture* m_DepthNormalsTexture = nullptr;
    bool m_IsCulling = false;
    bool m_IsRendering = false;
    bool m_HDRActive = false;
    bool m_UsesIntermediateTarget = false;
    bool m_GrabsForImageFilters = false;
    mutable Matrix4x4f m_WorldToCameraMatrix = Matrix4x4f::identity;
    // The inverse of m_WorldToCameraMatrix, stale from every write of that matrix to the next read.
    mutable Matrix4x4f m_CameraToWorldMatrix = Matrix4x4f::identity;
    mutable bool m_CameraToWorldStale = true;
    mutable Matrix4x4f m_ProjectionMatrix = Matrix4x4f::identity;
    mutable Matrix4x4f m_WorldToClipMatrix = Matrix4x4f::identity;
    mutable Matrix4x4f m_SkyboxProjectionMatrix = Matrix4x4f::identity;
    Matrix4x4f m_PreviousViewProjection = Matrix4x4f::identity;
    mutable uint32_t m_Dirty = kAllDirty;
    uint32_t m_Implicit = kAllImplicit;

    RenderSurfaceBase* m_TargetColorSurfaces[kMaxTargetColorSurfaces] = {};
    RenderTexture* m_TargetColorOwners[kMaxTargetColorSurfaces] = {};
    int32_t m_TargetColorSurfaceCount = 1;
    RenderSurfaceBase* m_TargetDepthSurface = nullptr;
    static constexpr int kBuiltinRenderTextureCount = 16;
    PPtr<RenderTexture> m_BuiltinRenderTextures[kBuiltinRenderTextureCount];

    float m_Aspect = 1.0f;
    Vector3f m_Velocity = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_LastPosition = Vector3f(0.0f, 0.0f, 0.0f);
};
