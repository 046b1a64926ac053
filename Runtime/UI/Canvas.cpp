#include "Runtime/UI/Canvas.h"

#include <cmath>
#include <new>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/RectToPixelRect.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/GfxDevice/VertexDeclaration.h"
#include "Runtime/Graphics/Mesh/SharedGfxBuffer.h"
#include "Runtime/Graphics/Renderer/CanvasBatchIntermediateRenderer.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Transform/RectTransform.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasManager.h"

namespace UI
{
namespace canvasdetail
{
constexpr int32_t kSortingOffset = 0x8000;

VertexDeclarationKey Layout()
{
    VertexDeclarationKey key{};
    key.channels[kVertexChannelPosition] = {0, 0, 0, 3};
    key.channels[kVertexChannelColor] = {0, 12, 2, 4};
    key.channels[kVertexChannelTexCoord0] = {0, 16, 0, 2};
    return key;
}

ShaderPropertySheet* NewTextureSheet(const Texture* texture, const Texture* alphaTexture)
{
    void* memory = AllocateWithLabel(sizeof(ShaderPropertySheet), 16, kMemShader, 0, __FILE__, __LINE__);
    if (memory == nullptr)
        return nullptr;
    auto* sheet = new (memory) ShaderPropertySheet(kMemShader);
    if (texture != nullptr)
        sheet->SetTextureValue(FastPropertyName::IdFromName("_MainTex"), texture);
    if (alphaTexture != nullptr)
        sheet->SetTextureValue(FastPropertyName::IdFromName("_AlphaTex"), alphaTexture);
    return sheet;
}

int32_t s_DefaultMaterial = 0;
int32_t s_ETC1Material = 0;

Material* SharedMaterial(int32_t& cached, const char* shaderName, const char* materialName)
{
    if (Material* material = PPtr<Material>(cached).Dereference())
        return material;
    const ScriptMapper* mapper = ScriptMapperInstance();
    Shader* shader = mapper != nullptr ? mapper->FindShaderByName(shaderName) : nullptr;
    if (shader == nullptr)
        shader = Shader::GetErrorShader();
    Material* material = shader != nullptr
                             ? Material::CreateFromShader(*shader, Material::kBuiltinHideFlags)
                             : Material::CreateNew(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    if (material == nullptr)
        return nullptr;
    material->SetHideFlags(Material::kBuiltinHideFlags);
    material->SetName(materialName);
    cached = material->GetInstanceID();
    return material;
}

// The alpha the canvas groups above the transform hand down to it.
float InheritedGroupAlpha(const Transform& transform)
{
    float alpha = 1.0f;
    for (Transform* parent = transform.GetParent(); parent != nullptr; parent = parent->GetParent())
    {
        auto* group =
            static_cast<CanvasGroup*>(parent->GetGameObject().GetComponentOfType(*CanvasGroup::GetStaticTypeRecord()));
        if (group == nullptr || !group->GetEnabled())
            continue;
        alpha *= group->GetAlpha();
        if (group->GetIgnoreParentGroups())
            break;
    }
    return alpha;
}

void SendBelow(Transform& transform, const MessageDef& message)
{
    transform.GetGameObject().SendMessageToComponents(message, nullptr);
    for (Transform* child : transform.GetChildren())
        SendBelow(*child, message);
}

// Uploads the bytes into the shared buffer, replacing it when a frame still draws from it.
bool UploadInto(GfxDevice& device, SharedGfxBuffer*& shared, bool index, const void* data, size_t bytes)
{
    if (shared != nullptr && !shared->IsSoleReference())
    {
        shared->Release();
        shared = nullptr;
    }
    if (shared == nullptr)
    {
        GfxBuffer* buffer = index ? device.CreateIndexBuffer() : device.CreateVertexBuffer();
        if (buffer == nullptr || (shared = SharedGfxBuffer::Create(buffer)) == nullptr)
            return false;
    }
    device.UpdateBufferData(shared->GetBuffer(), 1, 0, static_cast<int64_t>(bytes), data, 0);
    return true;
}
} // namespace canvasdetail

ClassTypeRecord Canvas::s_TypeRecord;

void Canvas::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<Canvas>(&Behaviour::s_TypeRecord, kClassID, "Canvas", "UI", false);
    // Sealed: no engine class derives from it.
    registration.isSealed = 1;
    GetTypeRegistry().RegisterClass(registration);
}

Material* Canvas::GetDefaultCanvasMaterial()
{
    return canvasdetail::SharedMaterial(canvasdetail::s_DefaultMaterial, "UI/Default", "Default UI Material");
}

Material* Canvas::GetETC1SupportedCanvasMaterial()
{
    return canvasdetail::SharedMaterial(canvasdetail::s_ETC1Material, "UI/DefaultETC1", "ETC1 Supported UI Material");
}

void Canvas::ForgetCanvasMaterials()
{
    canvasdetail::s_DefaultMaterial = 0;
    canvasdetail::s_ETC1Material = 0;
}

Canvas::Canvas(MemLabel label, ObjectCreationMode creationMode) : Behaviour(label, creationMode), m_Users(this) {}

Canvas::~Canvas()
{
    ReleaseBatches();
}

void Canvas::RegisterWithManagers()
{
    m_Dirty = true;
    if (CanvasManager* manager = GetCanvasManager())
        manager->AddCanvas(*this);
    // The renderers of a canvas that batches on its own leave the batches above it.
    if (Canvas* parent = GetParentCanvas())
        parent->GetBatchOwner().SetDirty();
}

void Canvas::UnregisterFromManagers()
{
    CanvasManager* manager = GetCanvasManager();
    if (manager != nullptr)
        manager->RemoveCanvas(*this);
    m_BatchRenderers.ReleaseAll();
    // Its renderers go back to the batches above it. The hierarchy may be half destroyed by now: no walk
    // up to find them, every canvas rebuilds instead.
    if (m_OverrideSorting && manager != nullptr)
    {
        for (Canvas* canvas : manager->GetCanvases())
            canvas->SetDirty();
    }
}

void Canvas::CleanupBeforeDestroy()
{
    if (CanvasManager* manager = GetCanvasManager())
        manager->RemoveCanvas(*this);
    m_Users.NotifyAndClear(kUserListResourceDestroyed);
    ReleaseBatches();
    Behaviour::CleanupBeforeDestroy();
}

Canvas* Canvas::GetParentCanvas() const
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return nullptr;
    auto* transform = static_cast<Transform*>(gameObject->GetComponentOfType(*Transform::GetStaticTypeRecord()));
    for (Transform* parent = transform != nullptr ? transform->GetParent() : nullptr; parent != nullptr;
         parent = parent->GetParent())
    {
        if (auto* canvas = static_cast<Canvas*>(parent->GetGameObject().GetComponentOfType(s_TypeRecord)))
            return canvas;
    }
    return nullptr;
}

Canvas& Canvas::GetSortingOwner()
{
    Canvas* owner = this;
    while (!owner->m_OverrideSorting)
    {
        Canvas* parent = owner->GetParentCanvas();
        if (parent == nullptr)
            break;
        owner = parent;
    }
    return *owner;
}

Canvas& Canvas::GetBatchOwner()
{
    Canvas* owner = this;
    while (!owner->IsBatchOwner())
        owner = owner->GetParentCanvas();
    return *owner;
}

Canvas& Canvas::GetRootCanvas()
{
    Canvas* root = this;
    while (Canvas* parent = root->GetParentCanvas())
        root = parent;
    return *root;
}

RectTransform* Canvas::GetRectTransform() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr
               ? static_cast<RectTransform*>(gameObject->GetComponentOfType(*RectTransform::GetStaticTypeRecord()))
               : nullptr;
}

void Canvas::SetRenderMode(CanvasRenderMode mode)
{
    if (mode == m_RenderMode)
        return;
    m_RenderMode = mode;
    m_BatchRenderers.ReleaseAll();
}

CanvasRenderMode Canvas::GetRenderMode()
{
    Canvas& root = GetRootCanvas();
    if (root.m_RenderMode == kScreenSpaceCamera && root.GetRootCamera() == nullptr)
        return kScreenSpaceOverlay;
    return root.m_RenderMode;
}

void Canvas::SetCamera(Camera* camera)
{
    m_Camera = camera != nullptr ? camera->GetInstanceID() : 0;
}

int32_t Canvas::GetRootCameraID()
{
    return GetRootCanvas().m_Camera;
}

Camera* Canvas::GetRootCamera()
{
    return PPtr<Camera>(GetRootCameraID()).Dereference();
}

void Canvas::SetScaleFactor(float scale)
{
    Canvas& root = GetRootCanvas();
    if (std::isnan(scale))
        return;
    scale = std::max(scale, kMinimumScale);
    if (scale == root.m_ScaleFactor)
        return;
    root.m_ScaleFactor = scale;
    if (RectTransform* rect = root.GetRectTransform())
        rect->UpdateRect(false);
    root.SendDimensionsChanged();
}

float Canvas::GetScaleFactor()
{
    return GetRootCanvas().m_ScaleFactor;
}

void Canvas::SetReferencePixelsPerUnit(float value)
{
    Canvas& root = GetRootCanvas();
    value = std::max(value, kMinimumScale);
    if (value == root.m_ReferencePixelsPerUnit)
        return;
    root.m_ReferencePixelsPerUnit = value;
    root.SendDimensionsChanged();
}

float Canvas::GetReferencePixelsPerUnit()
{
    return GetRootCanvas().m_ReferencePixelsPerUnit;
}

void Canvas::SendDimensionsChanged()
{
    if (RectTransform* rect = GetRectTransform())
        canvasdetail::SendBelow(*rect, kOnRectTransformDimensionsChange);
}

bool Canvas::GetPixelPerfect()
{
    Canvas* canvas = this;
    while (!canvas->m_OverridePixelPerfect)
    {
        Canvas* parent = canvas->GetParentCanvas();
        if (parent == nullptr)
            break;
        canvas = parent;
    }
    return canvas->m_PixelPerfect;
}

void Canvas::SetOverrideSorting(bool value)
{
    if (value == m_OverrideSorting)
        return;
    Canvas* parent = GetParentCanvas();
    if (parent == nullptr)
        return;
    m_OverrideSorting = value;
    // Its renderers move between its own batches and those of the canvas above it.
    parent->GetBatchOwner().SetDirty();
    if (IsBatchOwner())
        SetDirty();
    else
    {
        ReleaseBatches();
        m_Batches.clear();
    }
    if (CanvasManager* manager = GetCanvasManager())
        manager->SortCanvases();
    if (GameObject* gameObject = GetGameObjectPtr())
    {
        if (auto* transform =
                static_cast<Transform*>(gameObject->GetComponentOfType(*Transform::GetStaticTypeRecord())))
            canvasdetail::SendBelow(*transform, kOnCanvasHierarchyChanged);
    }
}

void Canvas::SetSortingOrder(int32_t order)
{
    if (!IsSortingOwner())
        return;
    m_SortingOrder = static_cast<int16_t>(order);
    CanvasManager* manager = GetCanvasManager();
    if (manager != nullptr && GetRenderMode() == kScreenSpaceOverlay)
        manager->SortCanvases();
}

int32_t Canvas::GetSortingOrder()
{
    return GetSortingOwner().m_SortingOrder;
}

void Canvas::SetSortingLayerID(int32_t id)
{
    if (GetRenderMode() == kScreenSpaceOverlay || !IsSortingOwner())
        return;
    TagManager* tags = TagManagerInstance();
    if (tags == nullptr || !tags->IsValidSortingLayerID(static_cast<uint32_t>(id)))
        id = 0;
    if (id == m_SortingLayerID)
        return;
    m_SortingLayerID = id;
    m_SortingLayerValue =
        tags != nullptr ? static_cast<int16_t>(tags->SortingLayerIndexFromID(static_cast<uint32_t>(id))) : 0;
}

int32_t Canvas::GetSortingLayerID()
{
    return GetSortingOwner().m_SortingLayerID;
}

int32_t Canvas::GetSortingLayerValue()
{
    return GetSortingOwner().m_SortingLayerValue;
}

int32_t Canvas::GetTargetDisplay()
{
    return GetRootCanvas().m_TargetDisplay;
}

uint32_t Canvas::GetChannelMask()
{
    return (1u << kVertexChannelPosition) | (1u << kVertexChannelColor) | (1u << kVertexChannelTexCoord0);
}

void Canvas::ReleaseBatches()
{
    m_BatchRenderers.ReleaseAll();
    for (CanvasBatch& batch : m_Batches)
    {
        if (batch.sheet != nullptr)
            batch.sheet->DropReference(kMemShader);
        batch.sheet = nullptr;
    }
    for (SharedGfxBuffer** buffer : {&m_VertexBuffer, &m_IndexBuffer})
    {
        if (*buffer != nullptr)
            (*buffer)->Release();
        *buffer = nullptr;
    }
    m_Uploaded = false;
}

bool Canvas::UpdateBatches()
{
    if (!m_Dirty)
        return false;
    m_Dirty = false;
    // The renderers drawing the old geometry let go of it; the buffers are kept for the new one.
    m_BatchRenderers.ReleaseAll();
    for (CanvasBatch& batch : m_Batches)
    {
        if (batch.sheet != nullptr)
            batch.sheet->DropReference(kMemShader);
    }
    m_Uploaded = false;
    auto* transform =
        GetGameObjectPtr() != nullptr
            ? static_cast<Transform*>(GetGameObject().GetComponentOfType(*Transform::GetStaticTypeRecord()))
            : nullptr;
    if (transform == nullptr)
    {
        m_Vertices.clear();
        m_Indices.clear();
        m_Batches.clear();
        return true;
    }
    m_Builder.Build(*transform, canvasdetail::InheritedGroupAlpha(*transform));
    for (CanvasBatch& batch : m_Batches)
    {
        const Texture* texture = PPtr<Texture>(batch.textureID).Dereference();
        const Texture* alphaTexture = PPtr<Texture>(batch.alphaTextureID).Dereference();
        batch.sheet = texture != nullptr || alphaTexture != nullptr
                          ? canvasdetail::NewTextureSheet(texture, alphaTexture)
                          : nullptr;
    }
    if (GfxDevice* device = GfxDeviceInstance())
        Upload(*device);
    return true;
}

bool Canvas::Upload(GfxDevice& device)
{
    if (m_Batches.empty())
        return false;
    m_Uploaded =
        canvasdetail::UploadInto(device, m_VertexBuffer, false, m_Vertices.data(),
                                 m_Vertices.size() * sizeof(UIVertex)) &&
        canvasdetail::UploadInto(device, m_IndexBuffer, true, m_Indices.data(), m_Indices.size() * sizeof(uint16_t));
    return m_Uploaded;
}

void Canvas::DrawBatches(GfxDevice& device)
{
    if (!m_Uploaded)
        return;
    GlobalShaderState* state = GlobalShaderStateInstance();
    VertexDeclaration* declaration = device.LookupVertexDeclaration(canvasdetail::Layout());
    const VertexStreamSource stream{m_VertexBuffer->GetBuffer(), sizeof(UIVertex)};
    bool scissored = false;
    for (const CanvasBatch& batch : m_Batches)
    {
        Material* material = PPtr<Material>(batch.materialID).Dereference();
        if (material == nullptr)
            continue;
        if (batch.clipping)
            device.SetScissorRect(RectToPixelRect(batch.clipRect));
        else if (scissored)
            device.DisableScissor();
        scissored = batch.clipping;
        const DrawBuffersRange range{
            kPrimitiveTriangles, batch.firstIndex * 2, batch.indexCount, 0, batch.firstVertex, batch.vertexCount, 0, 0};
        for (int32_t pass = 0; pass < material->PassCount(); ++pass)
        {
            if (state != nullptr)
                material->ApplyPass(pass, *state);
            if (batch.sheet != nullptr)
                device.ApplyShaderPropertiesCopy(*batch.sheet);
            device.DrawBuffers(m_IndexBuffer->GetBuffer(), &stream, 1, &range, 1, declaration, GetChannelMask());
        }
    }
    if (scissored)
        device.DisableScissor();
}

void Canvas::AddBatchRenderers(IntermediateRendererList& list)
{
    if (!m_Uploaded)
        return;
    const int32_t layer = GetGameObjectPtr() != nullptr ? static_cast<int32_t>(GetGameObject().GetLayer()) : 0;
    using canvasdetail::kSortingOffset;
    const uint32_t sortingKey = (static_cast<uint32_t>(GetSortingLayerValue() + kSortingOffset) << 16) |
                                static_cast<uint16_t>(GetSortingOrder() + kSortingOffset);
    VertexDeclaration* declaration =
        GfxDeviceInstance() != nullptr ? GfxDeviceInstance()->LookupVertexDeclaration(canvasdetail::Layout()) : nullptr;
    for (size_t i = 0; i < m_Batches.size(); ++i)
    {
        const CanvasBatch& batch = m_Batches[i];
        MinMaxAABB bounds(Vector3f(INFINITY, INFINITY, INFINITY), Vector3f(-INFINITY, -INFINITY, -INFINITY));
        for (uint32_t v = batch.firstVertex; v < batch.firstVertex + batch.vertexCount; ++v)
        {
            const UIVertex& vertex = m_Vertices[v];
            bounds.m_Min = Vector3f(std::min(bounds.m_Min.x, vertex.x), std::min(bounds.m_Min.y, vertex.y),
                                    std::min(bounds.m_Min.z, vertex.z));
            bounds.m_Max = Vector3f(std::max(bounds.m_Max.x, vertex.x), std::max(bounds.m_Max.y, vertex.y),
                                    std::max(bounds.m_Max.z, vertex.z));
        }
        const AABB local((bounds.m_Min + bounds.m_Max) * 0.5f, (bounds.m_Max - bounds.m_Min) * 0.5f);
        CanvasBatchIntermediateRenderer* renderer = CanvasBatchIntermediateRenderer::Create(
            m_BatchRenderers, m_VertexBuffer, declaration, sizeof(UIVertex), m_IndexBuffer, Matrix4x4f::identity,
            static_cast<uint16_t>(i), local, batch.materialID, layer, 0, false, &list);
        if (renderer == nullptr)
            return;
        renderer->m_RendererData.sortingKey = sortingKey;
        renderer->AddSubBatch(DrawBuffersRange{kPrimitiveTriangles, batch.firstIndex * 2, batch.indexCount, 0,
                                               batch.firstVertex, batch.vertexCount, 0, 0},
                              batch.sheet);
    }
}
} // namespace UI
