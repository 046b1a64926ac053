#include "Runtime/Graphics/Renderer/Renderer.h"

#include <algorithm>
#include <new>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/Graphics/Renderer/RendererScene.h"
#include "Runtime/Graphics/Renderer/RendererTransfer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Transform/Transform.h"

namespace rendererdetail
{
RendererUpdateList s_PendingUpdates;
RendererUpdateList s_DeferredUpdates;
Transform* s_IdentityTransform = nullptr;

// The awake-mode bit of objects that were just read from a file.
constexpr int kAwakeLoadedFromFile = 1;
// Awake modes after which the sorting layer may have been renumbered.
constexpr int kAwakeResolvesSortingLayer = 0xD;
// The scripts' OnWillRenderObject bit of a game object's supported messages.
constexpr int32_t kWillRenderObjectMessageBit = 0x10;
// The identity object's hide flags while it serves and once shutdown starts destroying everything.
constexpr uint32_t kIdentityHideFlags = 125;
constexpr uint32_t kIdentityHideFlagsAtShutdown = 61;

template <class T> T* NewObjectFromCode()
{
    T* object = static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    if (object == nullptr)
        return nullptr;
    object->ResetToDefaults();
    object->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return object;
}
} // namespace rendererdetail

namespace rd = rendererdetail;

ClassTypeRecord Renderer::s_TypeRecord;

void Renderer::RegisterObjectClass()
{
    // Never created by itself: no factory, and the flag byte of classes without one.
    ClassRegistration registration;
    registration.base = &Tessaly::Component::s_TypeRecord;
    registration.factory = &ProduceNothing;
    registration.name = "Renderer";
    registration.nameSpace = "";
    registration.classID = kClassID;
    registration.size = static_cast<int32_t>(sizeof(Renderer));
    registration.isAbstract = 1;
    registration.staticRecord = &s_TypeRecord;
    registration.staticInitialize = &Renderer::StaticInitialize;
    registration.postInitialize = &Renderer::CreateIdentityTransform;
    registration.staticCleanup = &Renderer::StaticCleanup;
    GetTypeRegistry().RegisterClass(registration);
}

void Renderer::StaticInitialize()
{
    MessageRegistry& messages = GetMessageRegistry();
    messages.RegisterHandler(s_TypeRecord, kOnTransformChanged, &Renderer::OnTransformChanged, FindTypeByName("int"));
    messages.RegisterHandler(s_TypeRecord, kOnLayersChanged, &Renderer::OnLayersChanged, nullptr);
    EngineCallbacks::Get().destroyingRemainingObjects.Register(&Renderer::OnDestroyingRemainingObjects);
}

void Renderer::CreateIdentityTransform()
{
    GameObject* gameObject = rd::NewObjectFromCode<GameObject>();
    Transform* transform = rd::NewObjectFromCode<Transform>();
    if (gameObject == nullptr || transform == nullptr)
        return;
    gameObject->SetName("InternalIdentityTransform");
    gameObject->AttachComponent(*transform);
    gameObject->SetHideFlags(rd::kIdentityHideFlags);
    rd::s_IdentityTransform = transform;
}

void Renderer::StaticCleanup()
{
    rd::s_IdentityTransform = nullptr;
    EngineCallbacks::Get().destroyingRemainingObjects.Unregister(&Renderer::OnDestroyingRemainingObjects);
}

void Renderer::OnDestroyingRemainingObjects()
{
    if (rd::s_IdentityTransform != nullptr && rd::s_IdentityTransform->GetGameObjectPtr() != nullptr)
        rd::s_IdentityTransform->GetGameObject().SetHideFlags(rd::kIdentityHideFlagsAtShutdown);
}

void Renderer::OnTransformChanged(Object* receiver, int32_t, MessageData*)
{
    Renderer& renderer = *static_cast<Renderer*>(receiver);
    renderer.transformDirty = true;
    renderer.BoundsChanged();
}

void Renderer::OnLayersChanged(Object* receiver, int32_t, MessageData*)
{
    Renderer& renderer = *static_cast<Renderer*>(receiver);
    if (renderer.m_SceneHandle != -1)
        GetRendererScene()->SetLayer(renderer.m_SceneHandle, static_cast<uint32_t>(renderer.GetLayer()));
}

Transform* Renderer::GetIdentityTransform()
{
    return rd::s_IdentityTransform;
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(Renderer)

Renderer::Renderer(MemLabel label, ObjectCreationMode creationMode, RendererType rendererType)
    : Tessaly::Component(label, creationMode), BaseRenderer(rendererType), m_Materials(label)
{
    m_RendererData.rendererFlags |= static_cast<uint16_t>(1u << RendererData::kReflectionProbeUsageShift);
    m_RendererData.lightProbeUsage = RendererData::kBlendProbes;
    m_PendingNode.owner = this;
}

Renderer::~Renderer()
{
    ReleasePropertySheet();
}

void Renderer::CleanupBeforeDestroy()
{
    // A renderer destroyed without being deactivated first must not stay behind in the scene.
    if (m_SceneHandle != -1)
    {
        GetRendererScene()->RemoveRenderer(m_SceneHandle);
        m_SceneHandle = -1;
    }
    m_PendingNode.Unlink();
    Tessaly::Component::CleanupBeforeDestroy();
}

void Renderer::AwakeAfterLoad(AwakeMode awakeMode)
{
    Tessaly::Component::AwakeAfterLoad(awakeMode);
    if ((awakeMode & rd::kAwakeLoadedFromFile) == 0)
        SetRenderable(m_Renderable != 0);
    if ((awakeMode & rd::kAwakeResolvesSortingLayer) != 0)
    {
        if (const TagManager* tags = TagManagerInstance())
            m_SortingLayerValue = static_cast<int16_t>(tags->SortingLayerIndexFromID(m_SortingLayerID));
    }
    SetPendingSceneUpdate(IsActiveInHierarchy());
    m_RendererData.sortingKey = ComputeSortingKey(m_SortingLayerValue, m_SortingOrder);
}

void Renderer::CheckConsistency()
{
    Tessaly::Component::CheckConsistency();
    m_RendererData.staticBatchSubMeshCount =
        static_cast<uint16_t>(std::min<size_t>(m_RendererData.staticBatchSubMeshCount, m_Materials.size()));
}

void Renderer::SecondaryReset()
{
    SetMaterialCount(1);
}

void Renderer::SupportedMessagesChanged(int32_t mask)
{
    if (m_SceneHandle != -1)
        GetRendererScene()->SetWillRenderObject(m_SceneHandle, (mask & rd::kWillRenderObjectMessageBit) != 0);
}

void Renderer::OnDeactivate(DeactivateOperation)
{
    RemoveFromScene();
    m_PendingNode.Unlink();
}

void Renderer::SetEnabled(bool enabled)
{
    m_Enabled = enabled ? 1 : 0;
    SetRenderable(m_Renderable != 0);
}

bool Renderer::IsActiveInHierarchy() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

void Renderer::SetRenderable(bool renderable)
{
    m_Renderable = renderable ? 1 : 0;
    const bool shouldBeInScene = m_Enabled != 0 && renderable && IsActiveInHierarchy();
    if (shouldBeInScene == (m_SceneHandle != -1))
        return;
    if (shouldBeInScene)
    {
        // Joining waits for the next culling pass.
        if (!m_PendingNode.IsLinked())
            rd::s_PendingUpdates.PushFront(m_PendingNode);
        return;
    }
    RemoveFromScene();
    m_PendingNode.Unlink();
    Object::InvokeEvent(this, kObjectEventBecameInvisible);
}

void Renderer::SetPendingSceneUpdate(bool active)
{
    if (active && !m_PendingNode.IsLinked())
        rd::s_PendingUpdates.PushFront(m_PendingNode);
    else if (!active)
        m_PendingNode.Unlink();
}

void Renderer::ProcessPendingSceneUpdates(bool includeDeferred)
{
    if (includeDeferred)
        rd::s_PendingUpdates.AppendAll(rd::s_DeferredUpdates);
    // Renderers queued while these are handled land in the emptied global list and wait for the
    // deferred pass.
    RendererUpdateList walking;
    walking.AppendAll(rd::s_PendingUpdates);
    while (RendererListNode* node = walking.Front())
    {
        node->Unlink();
        node->owner->UpdateSceneMembership();
    }
    rd::s_DeferredUpdates.AppendAll(rd::s_PendingUpdates);
}

void Renderer::UpdateSceneMembership()
{
    if (m_Enabled != 0 && m_Renderable != 0 && IsActiveInHierarchy())
    {
        AddToScene();
        RefreshSceneEntry();
    }
    else
    {
        RemoveFromScene();
    }
}

void Renderer::AddToScene()
{
    RendererScene* scene = GetRendererScene();
    if (m_SceneHandle == -1 && scene != nullptr)
        m_SceneHandle = scene->AddRenderer(this);
}

void Renderer::RemoveFromScene()
{
    if (m_SceneHandle == -1)
        return;
    GetRendererScene()->RemoveRenderer(m_SceneHandle);
    m_SceneHandle = -1;
    if (IsVisibleInScene())
        NotifyBecameInvisible();
}

void Renderer::RefreshSceneEntry()
{
    if (m_SceneHandle == -1)
        return;
    const GameObject* gameObject = GetGameObjectPtr();
    const bool willRender =
        gameObject != nullptr && (gameObject->GetSupportedMessages() & rd::kWillRenderObjectMessageBit) != 0;
    // No renderer group exists here, so the group index and mask stay 0.
    GetRendererScene()->RefreshEntry(m_SceneHandle, GetWorldAABB(), static_cast<uint32_t>(GetLayer()), willRender);
}

void Renderer::NotifyBecameVisible()
{
    m_RendererData.rendererFlags |= RendererData::kVisible;
    Object::InvokeEvent(this, kObjectEventBecameVisible);
    MessageData empty;
    SendMessageToGameObject(kOnBecameVisible, &empty);
}

void Renderer::NotifyBecameInvisible()
{
    m_RendererData.rendererFlags &= static_cast<uint16_t>(~RendererData::kVisible);
    MessageData empty;
    SendMessageToGameObject(kOnBecameInvisible, &empty);
    Object::InvokeEvent(this, kObjectEventBecameInvisible);
}

int Renderer::GetLayer() const
{
    const GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<int>(gameObject->GetLayer()) : 0;
}

int Renderer::GetSubsetIndex(int materialIndex) const
{
    const int first = m_RendererData.staticBatchFirstSubMesh;
    const int count = m_RendererData.staticBatchSubMeshCount;
    return first + (count == 0 || materialIndex < count ? materialIndex : count - 1);
}

Transform* Renderer::GetEffectiveTransform() const
{
    if (m_RendererData.staticBatchSubMeshCount == 0)
    {
        const GameObject* gameObject = GetGameObjectPtr();
        return gameObject != nullptr ? static_cast<Transform*>(gameObject->FindTransform()) : nullptr;
    }
    if (Transform* root = m_StaticBatchRoot.Dereference())
        return root;
    return rd::s_IdentityTransform;
}

void Renderer::UpdateTransformInfo()
{
    if (transformDirty)
    {
        const Transform* transform = GetEffectiveTransform();
        m_RendererData.transformType =
            transform != nullptr ? transform->GetWorldScaleKind() : static_cast<uint32_t>(kNoScaleTransform);
        m_RendererData.worldMatrix = transform != nullptr ? transform->GetLocalToWorldMatrix() : Matrix4x4f::identity;
    }
    if (boundsDirty)
        UpdateLocalAABB();
    m_RendererData.worldAABB = TransformBoundingBox(m_RendererData.localAABB, m_RendererData.worldMatrix);
}

void Renderer::BoundsChanged()
{
    boundsDirty = true;
    if (m_SceneHandle != -1)
        GetRendererScene()->MarkBoundsDirty(m_SceneHandle);
}

void Renderer::SetMaterialCount(int count)
{
    const size_t size = static_cast<size_t>(std::max(count, 0));
    if (size == m_Materials.size())
        return;
    m_Materials.resize_fill(size, MaterialSlotReference());
    m_RendererData.staticBatchSubMeshCount =
        static_cast<uint16_t>(std::min<size_t>(m_RendererData.staticBatchSubMeshCount, size));
    BoundsChanged();
}

void Renderer::SetMaterialID(int32_t instanceID, int index)
{
    m_Materials[index].instanceID = instanceID;
}

Material* Renderer::GetInstantiatedMaterial(int index, MaterialInstanceFlags flags)
{
    if (index < 0)
        return nullptr;
    Material* material =
        index < GetMaterialCount() ? PPtr<Material>(m_Materials[index].instanceID).Dereference() : nullptr;
    Material* instance = Material::GetInstanceForRenderer(material, GetInstanceID(), flags);
    if (instance == material)
        return instance;
    if (index >= GetMaterialCount())
        SetMaterialCount(index + 1);
    SetMaterialID(instance != nullptr ? instance->GetInstanceID() : 0, index);
    return instance;
}

void Renderer::ClearStaticBatchInfo()
{
    m_RendererData.staticBatchFirstSubMesh = 0;
    m_RendererData.staticBatchSubMeshCount = 0;
    BoundsChanged();
}

ShaderPropertySheet* Renderer::GetWritablePropertySheet()
{
    ShaderPropertySheet*& sheet = m_RendererData.customProperties;
    if (sheet != nullptr && sheet->GetRefCount() == 1)
        return sheet;
    void* memory = AllocateWithLabelOrExit(sizeof(ShaderPropertySheet), alignof(ShaderPropertySheet), kMemShader,
                                           __FILE__, __LINE__);
    if (sheet == nullptr)
    {
        sheet = new (memory) ShaderPropertySheet(GetMemoryLabel());
        return sheet;
    }
    ShaderPropertySheet* copy = new (memory) ShaderPropertySheet(GetMemoryLabel(), *sheet);
    sheet->DropReference(kMemShader);
    sheet = copy;
    return sheet;
}

void Renderer::ReleasePropertySheet()
{
    if (m_RendererData.customProperties == nullptr)
        return;
    m_RendererData.customProperties->DropReference(kMemShader);
    m_RendererData.customProperties = nullptr;
}

uint32_t Renderer::ComputeSortingKey(int16_t layerValue, int16_t order)
{
    const uint32_t layer = static_cast<uint16_t>(layerValue);
    return ((layer << 16) ^ 0x80000000u) | static_cast<uint32_t>(static_cast<int32_t>(order) + 0x8000);
}

void Renderer::SetSortingLayerID(int32_t id)
{
    if (id == m_SortingLayerID)
        return;
    const TagManager* tags = TagManagerInstance();
    if (tags == nullptr || !tags->IsValidSortingLayerID(static_cast<uint32_t>(id)))
    {
        ReportMessage("Invalid layer id. Please use the unique id of the layer (which is not the same as its index in "
                      "the list).",
                      0, __FILE__, __LINE__, kLogError, GetInstanceID());
        return;
    }
    m_SortingLayerID = id;
    m_SortingLayerValue = static_cast<int16_t>(tags->SortingLayerIndexFromID(static_cast<uint32_t>(id)));
    m_RendererData.sortingKey = ComputeSortingKey(m_SortingLayerValue, m_SortingOrder);
}

LabelledString Renderer::GetSortingLayerName() const
{
    const TagManager* tags = TagManagerInstance();
    return tags != nullptr ? tags->SortingLayerNameFromID(static_cast<uint32_t>(m_SortingLayerID))
                           : LabelledString("", kMemString);
}

void Renderer::SetSortingLayerName(const char* name)
{
    const TagManager* tags = TagManagerInstance();
    SetSortingLayerID(tags != nullptr ? static_cast<int32_t>(tags->SortingLayerIDFromName(name)) : 0);
}

void Renderer::SetSortingOrder(int16_t order)
{
    if (order == m_SortingOrder)
        return;
    m_SortingOrder = order;
    m_RendererData.sortingKey = ComputeSortingKey(m_SortingLayerValue, m_SortingOrder);
}
