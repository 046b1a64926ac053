#include "Runtime/BaseClasses/GameObject.h"

#include <new>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameObjectServices.h"
#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/PersistentManagerService.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"

namespace gameobjectdetail
{
// Two sentinels in one block: tagged first, untagged second.
GameObject::ActiveListNode* s_ActiveLists = nullptr;

const ClassTypeRecord* TransformType()
{
    return FindTypeByClassID(GameObject::kTransformClassID);
}

const ClassTypeRecord* RectTransformType()
{
    return FindTypeByClassID(GameObject::kRectTransformClassID);
}

void ReportForObject(const std::string& message, int32_t instanceID)
{
    ReportMessage(message.c_str(), 0, __FILE__, __LINE__, kLogError, instanceID);
}

void AwakeQueued(const dynamic_array<int32_t>& queue)
{
    if (queue.empty())
        return;
    if (PersistentManagerService* service = GetPersistentManagerService())
    {
        service->AwakeObjectsInQueueOrder(queue.data(), queue.size(), kActivateAwakeFromLoad);
        return;
    }
    for (int32_t instanceID : queue)
    {
        if (Object* object = InstanceIDToObjectThreadSafe(instanceID, kInstanceIDToObjectLocked))
            object->AwakeAfterLoad(kActivateAwakeFromLoad);
    }
}
} // namespace gameobjectdetail

Tessaly::Component* AddComponentUnchecked(GameObject& gameObject, int32_t classID)
{
    AddComponentUncheckedFunction function = GetAddComponentUncheckedFunction();
    return function != nullptr ? function(gameObject, classID) : nullptr;
}

ClassTypeRecord GameObject::s_TypeRecord;

void GameObject::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<GameObject>(&EditorExtension::s_TypeRecord, 1, "GameObject", "", false);
    registration.staticInitialize = &GameObject::StaticInitialize;
    registration.staticCleanup = &GameObject::StaticCleanup;
    GetTypeRegistry().RegisterClass(registration);
}

void GameObject::StaticInitialize()
{
    using namespace gameobjectdetail;
    if (s_ActiveLists != nullptr)
        return;
    void* memory = AllocateWithLabel(2 * sizeof(ActiveListNode), 16, kMemBaseObject, 0, __FILE__, __LINE__);
    if (memory == nullptr)
        return;
    s_ActiveLists = static_cast<ActiveListNode*>(memory);
    for (int i = 0; i < 2; i++)
    {
        ActiveListNode* head = new (&s_ActiveLists[i]) ActiveListNode;
        head->next = head;
        head->previous = head;
    }
}

void GameObject::StaticCleanup()
{
    using namespace gameobjectdetail;
    FreeWithLabel(s_ActiveLists, kMemBaseObject);
    s_ActiveLists = nullptr;
}

GameObject::ActiveListNode* GameObject::GetActiveTaggedList()
{
    return gameobjectdetail::s_ActiveLists;
}

GameObject::ActiveListNode* GameObject::GetActiveUntaggedList()
{
    return gameobjectdetail::s_ActiveLists != nullptr ? &gameobjectdetail::s_ActiveLists[1] : nullptr;
}

GameObject::GameObject(MemLabel label, ObjectCreationMode creationMode)
    : EditorExtension(label, creationMode), m_Components(label)
{
    m_Name.Reset();
    m_ActiveNode.owner = this;
}

GameObject::~GameObject()
{
    UnlinkActiveNode();
    m_Name.Release();
    m_Components.release();
}

void GameObject::ResetToDefaults()
{
    m_Layer = 0;
    m_Tag = 0;
}

void GameObject::SetName(const char* name)
{
    m_Name.Assign(name, GetMemoryLabel());
}

void GameObject::SetHideFlags(uint32_t flags)
{
    Object::SetHideFlags(flags);
    for (size_t i = 0; i < m_Components.size(); i++)
    {
        if (Tessaly::Component* component = m_Components[i].component)
            component->SetHideFlags(flags);
    }
}

void GameObject::AwakeAfterLoad(AwakeMode awakeMode)
{
    if (awakeMode == kDidLoadThreaded)
        m_ActiveCache = kActiveCacheUnknown;
    // Entries that a damaged file leaves and that loads without the consistency check (assets, prefabs)
    // would keep: a stored component reference that resolved to nothing would be dereferenced by every
    // walk of the list, and a component listed again would be destroyed twice with the game object.
    // Their entries go; the first entry of a component listed again stays.
    for (size_t i = m_Components.size(); i-- > 0;)
    {
        Tessaly::Component* component = m_Components[i].component;
        if (component == nullptr)
        {
            ReportMessage(
                FormatToString(
                    "The game object '%s' refers to a component that could not be loaded; the entry is removed.",
                    GetName())
                    .c_str(),
                0, __FILE__, __LINE__, kLogScriptingWarning, GetInstanceID());
            RemoveEntryAt(i);
            continue;
        }
        bool listedBefore = false;
        for (size_t j = 0; j < i && !listedBefore; j++)
            listedBefore = m_Components[j].component == component;
        if (!listedBefore)
            continue;
        gameobjectdetail::ReportForObject(
            FormatToString("Object %s (named '%s') has multiple entries of the same %s component. Removing it!",
                           GetClassName(), GetName(), component->GetClassName()),
            GetInstanceID());
        RemoveEntryAt(i);
    }
    UpdateSupportedMessages();
    UpdateActiveListMembership();
}

Tessaly::Component* GameObject::GetComponentOfType(const ClassTypeRecord& type) const
{
    for (const ComponentPair& pair : m_Components)
    {
        if (IsDerivedFromIndex(pair.runtimeTypeIndex, type))
            return pair.component;
    }
    return nullptr;
}

Tessaly::Component* GameObject::FindComponentOfExactType(const ClassTypeRecord& type) const
{
    for (const ComponentPair& pair : m_Components)
    {
        if (pair.runtimeTypeIndex == type.runtimeTypeIndex)
            return pair.component;
    }
    return nullptr;
}

Tessaly::Component* GameObject::FindComponentOfAnyClass(const int32_t* classIDs, size_t count) const
{
    for (const ComponentPair& pair : m_Components)
    {
        for (size_t i = 0; i < count; i++)
        {
            const ClassTypeRecord* type = FindTypeByClassID(classIDs[i]);
            if (type != nullptr && IsDerivedFromIndex(pair.runtimeTypeIndex, *type))
                return pair.component;
        }
    }
    return nullptr;
}

int GameObject::CountComponentsOfType(int32_t classID) const
{
    const ClassTypeRecord* type = FindTypeByClassID(classID);
    if (type == nullptr)
        return 0;
    int count = 0;
    for (const ComponentPair& pair : m_Components)
    {
        if (IsDerivedFromIndex(pair.runtimeTypeIndex, *type))
            count++;
    }
    return count;
}

int GameObject::GetComponentIndex(const Tessaly::Component* component) const
{
    for (size_t i = 0; i < m_Components.size(); i++)
    {
        if (m_Components[i].component == component)
            return static_cast<int>(i);
    }
    return -1;
}

Tessaly::Component* GameObject::FindTransform() const
{
    const ClassTypeRecord* transform = gameobjectdetail::TransformType();
    return transform != nullptr ? GetComponentOfType(*transform) : nullptr;
}

void GameObject::AttachComponent(Tessaly::Component& component)
{
    m_Components.push_back(ComponentPair{component.GetRuntimeTypeIndex(), &component});
    component.SetGameObjectInternal(this);
    component.SetHideFlags(GetHideFlags());
    UpdateSupportedMessages();
    component.AwakeAfterLoad(IsActiveInHierarchy() ? kActivateAwakeFromLoad : kDidLoadFromCode);
}

void GameObject::AttachComponentRaw(Tessaly::Component& component)
{
    m_Components.push_back(ComponentPair{component.GetRuntimeTypeIndex(), &component});
    component.SetGameObjectInternal(this);
}

void GameObject::RemoveEntryAt(size_t index)
{
    ComponentPair* entries = m_Components.data();
    for (size_t i = index + 1; i < m_Components.size(); i++)
        entries[i - 1] = entries[i];
    m_Components.resize(m_Components.size() - 1);
}

void GameObject::RemoveComponentAtIndex(size_t index)
{
    if (index >= m_Components.size())
        return;
    Tessaly::Component* removed = m_Components[index].component;
    RemoveEntryAt(index);
    if (removed != nullptr)
        removed->SetGameObjectInternal(nullptr);
    MessageData data;
    data.type = Tessaly::Component::GetStaticTypeRecord();
    data.value = static_cast<int64_t>(reinterpret_cast<intptr_t>(removed));
    SendMessageToComponents(kOnDidRemoveComponent, &data);
    UpdateSupportedMessages();
}

GameObject* GameObject::GetParentGameObject() const
{
    Tessaly::Component* transform = FindTransform();
    TransformHierarchyService* hierarchy = GetTransformHierarchyService();
    return transform != nullptr && hierarchy != nullptr ? hierarchy->GetParentGameObject(*transform) : nullptr;
}

bool GameObject::IsActiveInHierarchy()
{
    if (m_ActiveCache != kActiveCacheUnknown)
        return m_ActiveCache != 0;
    // Climbs to the first game object whose answer is known or settled by itself, then hands that answer
    // down again: a loop, so a deep hierarchy costs no stack. Each cache is filled before the climb goes
    // on, which also ends a walk around a loop of links.
    GameObject* decided = this;
    bool result;
    for (;;)
    {
        if (decided->m_ActiveCache != kActiveCacheUnknown)
        {
            result = decided->m_ActiveCache != 0;
            break;
        }
        const bool own = decided->m_IsActive != 0 && !decided->IsPersistent();
        decided->m_ActiveCache = own ? 1 : 0;
        GameObject* parent = own ? decided->GetParentGameObject() : nullptr;
        if (parent == nullptr)
        {
            result = own;
            break;
        }
        decided = parent;
    }
    for (GameObject* below = this; below != decided && below != nullptr; below = below->GetParentGameObject())
        below->m_ActiveCache = result ? 1 : 0;
    return result;
}

void GameObject::SetActive(bool active)
{
    if (active)
        Activate();
    else
        Deactivate(kNormalDeactivate);
}

void GameObject::Activate()
{
    if (IsActiveInHierarchy())
        return;
    if (IsBeingDestroyed())
    {
        gameobjectdetail::ReportForObject("GameObjects can not be made active when they are being destroyed.",
                                          GetInstanceID());
        return;
    }
    m_IsActive = 1;
    RunActivation(kNormalDeactivate);
}

void GameObject::Deactivate(DeactivateOperation deactivateOperation)
{
    const bool wasActive = IsActiveInHierarchy();
    m_IsActive = 0;
    if (wasActive)
        RunActivation(deactivateOperation);
}

void GameObject::RunActivation(DeactivateOperation deactivateOperation)
{
    dynamic_array<int32_t> awakeQueue(kMemTempAlloc);
    // Children before their parent, as a depth-first walk with the open levels kept here rather than on
    // the call stack, which a deep hierarchy would overflow. Shallow hierarchies stay in the inline steps.
    constexpr size_t kInlineSteps = 32;
    ActivationStep inlineSteps[kInlineSteps];
    dynamic_array<ActivationStep> open(kMemTempAlloc);
    open.assign_external(inlineSteps, 0, kInlineSteps);
    ActivationStep first;
    if (BeginActivationStep(first))
        open.push_back(first);
    while (!open.empty())
    {
        ActivationStep& step = open.back();
        TransformHierarchyService* hierarchy = GetTransformHierarchyService();
        // The count is read again at every step: a callback may change the children.
        if (step.transform != nullptr && hierarchy != nullptr &&
            step.nextChild < hierarchy->GetChildCount(*step.transform))
        {
            GameObject* child = hierarchy->GetChildGameObject(*step.transform, step.nextChild++);
            ActivationStep next;
            if (child == nullptr || !child->BeginActivationStep(next))
                continue;
            // Out of memory (reported by the allocator): the child is finished without its subtree
            // rather than left marked as activating.
            if (!open.push_back(next))
                child->FinishActivationStep(next, deactivateOperation, awakeQueue);
            continue;
        }
        const ActivationStep done = step;
        open.resize(open.size() - 1);
        done.gameObject->FinishActivationStep(done, deactivateOperation, awakeQueue);
    }
    gameobjectdetail::AwakeQueued(awakeQueue);
}

bool GameObject::BeginActivationStep(ActivationStep& step)
{
    if (IsActivating())
    {
        gameobjectdetail::ReportForObject("GameObject is already being activated or deactivated.", GetInstanceID());
        return false;
    }
    bool active;
    bool changed;
    if (m_ActiveCache == kActiveCacheUnknown)
    {
        active = IsActiveInHierarchy();
        changed = true;
    }
    else
    {
        const bool old = m_ActiveCache != 0;
        m_ActiveCache = kActiveCacheUnknown;
        active = IsActiveInHierarchy();
        changed = old != active;
    }
    m_ActivationState = active ? kGameObjectActivatingFirst : kGameObjectDeactivatingFirst;
    step = ActivationStep{this, FindTransform(), 0, active, changed};
    return true;
}

void GameObject::FinishActivationStep(const ActivationStep& step, DeactivateOperation deactivateOperation,
                                      dynamic_array<int32_t>& awakeQueue)
{
    if (step.changed)
    {
        m_ActivationState = step.active ? kGameObjectActivatingSecond : kGameObjectDeactivatingSecond;
        // Re-read the count every step: a callback may add or remove components.
        for (size_t k = 0; k < m_Components.size(); k++)
        {
            Tessaly::Component* component = m_Components[k].component;
            if (component == nullptr)
                continue;
            if (step.active)
            {
                component->SetGameObjectInternal(this);
                awakeQueue.push_back(component->GetInstanceID());
            }
            else
                component->OnDeactivate(deactivateOperation);
        }
        if (step.active)
            UpdateActiveListMembership();
        else
            UnlinkActiveNode();
    }
    m_ActivationState = kGameObjectIdle;
}

void GameObject::SetLayer(uint32_t layer)
{
    if (layer > 31)
    {
        ErrorString("A game object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    m_Layer = layer;
    SendMessageToComponents(kOnLayersChanged, nullptr);
}

void GameObject::SetTag(uint16_t tag)
{
    m_Tag = tag;
    UpdateActiveListMembership();
    SendMessageToComponents(kOnLayersChanged, nullptr);
}

void GameObject::UpdateSupportedMessages()
{
    if (IsBeingDestroyed())
    {
        m_SupportedMessages = 0;
        return;
    }
    const int32_t old = m_SupportedMessages;
    int32_t mask = 0;
    for (const ComponentPair& pair : m_Components)
    {
        if (pair.component != nullptr)
            mask |= pair.component->GetSupportedMessageMask();
    }
    m_SupportedMessages = mask;
    if (mask == old)
        return;
    for (size_t i = 0; i < m_Components.size(); i++)
    {
        if (Tessaly::Component* component = m_Components[i].component)
            component->SupportedMessagesChanged(mask);
    }
}

void GameObject::UnlinkActiveNode()
{
    if (m_ActiveNode.next == nullptr)
        return;
    m_ActiveNode.next->previous = m_ActiveNode.previous;
    m_ActiveNode.previous->next = m_ActiveNode.next;
    m_ActiveNode.next = nullptr;
    m_ActiveNode.previous = nullptr;
}

void GameObject::UpdateActiveListMembership()
{
    UnlinkActiveNode();
    ActiveListNode* head = m_Tag != 0 ? GetActiveTaggedList() : GetActiveUntaggedList();
    if (head == nullptr || !IsActiveInHierarchy())
        return;
    m_ActiveNode.previous = head;
    m_ActiveNode.next = head->next;
    head->next->previous = &m_ActiveNode;
    head->next = &m_ActiveNode;
}

void GameObject::MarkBeingDestroyed()
{
    m_ActivationState = kGameObjectBeingDestroyed;
    for (size_t i = 0; i < m_Components.size(); i++)
    {
        if (Tessaly::Component* component = m_Components[i].component)
            component->OnRemovedFromGameObject();
    }
}

void GameObject::CopyStateFrom(const GameObject& source)
{
    m_Layer = source.m_Layer;
    m_Tag = source.m_Tag;
    m_IsActive = source.m_IsActive;
    m_Name = source.m_Name;
    m_ActiveCache = kActiveCacheUnknown;
}

void GameObject::SendMessageToComponents(const MessageDef& message, MessageData* data)
{
    MessageData none;
    MessageData* argument = data != nullptr ? data : &none;
    const MessageRegistry& registry = GetMessageRegistry();
    const int32_t messageID = message.messageIndex;
    // A handler may add components; they are reached in this same pass.
    for (size_t k = 0; k < m_Components.size(); k++)
    {
        const ComponentPair pair = m_Components[k];
        if (pair.component != nullptr && registry.HasMessage(pair.runtimeTypeIndex, messageID))
            registry.HandleMessage(pair.component, pair.runtimeTypeIndex, messageID, argument);
    }
}

bool GameObject::WillHandleMessage(const MessageDef& message)
{
    const MessageRegistry& registry = GetMessageRegistry();
    for (size_t k = 0; k < m_Components.size(); k++)
    {
        const ComponentPair pair = m_Components[k];
        if (pair.component != nullptr &&
            registry.WillHandle(pair.component, pair.runtimeTypeIndex, message.messageIndex))
            return true;
    }
    return false;
}

void GameObject::CheckConsistency()
{
    using namespace gameobjectdetail;
    const int32_t instanceID = GetInstanceID();

    for (size_t i = 0; i < m_Components.size(); i++)
    {
        const int32_t id = m_Components[i].component != nullptr ? m_Components[i].component->GetInstanceID() : 0;
        for (size_t j = i + 1; j < m_Components.size();)
        {
            const int32_t other = m_Components[j].component != nullptr ? m_Components[j].component->GetInstanceID() : 0;
            if (other != id)
            {
                j++;
                continue;
            }
            const ClassTypeRecord* type = GetTypeRegistry().FindTypeByRuntimeIndex(m_Components[i].runtimeTypeIndex);
            ReportForObject(
                FormatToString("Object %s (named '%s') has multiple entries of the same %s component. Removing it!",
                               GetClassName(), GetName(), type != nullptr ? type->name : ""),
                instanceID);
            RemoveEntryAt(j);
        }
    }

    for (size_t i = 0; i < m_Components.size();)
    {
        const int32_t id = m_Components[i].component != nullptr ? m_Components[i].component->GetInstanceID() : 0;
        if (!IsInstanceIDAvailable(id))
        {
            ReportForObject("Component could not be loaded when loading game object. Cleaning up!", instanceID);
            RemoveEntryAt(i);
            continue;
        }
        i++;
    }

    for (ComponentPair& pair : m_Components)
    {
        if (pair.component != nullptr)
            pair.runtimeTypeIndex = pair.component->GetRuntimeTypeIndex();
    }

    for (size_t i = 0; i < m_Components.size();)
    {
        Tessaly::Component* component = m_Components[i].component;
        if (component != nullptr && component->GetGameObjectPtr() == this)
        {
            i++;
            continue;
        }
        if (component != nullptr && component->GetGameObjectPtr() == nullptr)
        {
            ReportForObject(
                FormatToString("Component (%s) has a broken GameObject reference. Fixing!", component->GetClassName()),
                instanceID);
            component->SetGameObjectInternal(this);
            i++;
            continue;
        }
        if (component != nullptr)
        {
            ReportForObject(FormatToString("Failed to load component (%s)! Removing it!", component->GetClassName()),
                            instanceID);
            component->SetHideFlags(0x3D);
        }
        else
        {
            const ClassTypeRecord* type = GetTypeRegistry().FindTypeByRuntimeIndex(m_Components[i].runtimeTypeIndex);
            ReportForObject(
                FormatToString("Failed to load component (%s)! Removing it!", type != nullptr ? type->name : ""),
                instanceID);
        }
        RemoveEntryAt(i);
    }

    if (!EnsureTransform(false, false))
    {
        ReportForObject(IsPersistent()
                            ? "Prefab has multiple Transform components! Removing them automatically would not be safe."
                            : "GameObject has multiple Transform components! Merged into single one.",
                        instanceID);
    }
}

bool GameObject::EnsureTransform(bool plainTransformAdded, bool allowPrefabMerge)
{
    using namespace gameobjectdetail;
    const ClassTypeRecord* transformType = TransformType();
    const ClassTypeRecord* rectTransformType = RectTransformType();
    TransformHierarchyService* hierarchy = GetTransformHierarchyService();
    Tessaly::Component* kept = nullptr;
    bool multiple = false;
    bool mergedDifferentClasses = false;

    for (size_t k = 0; transformType != nullptr && k < m_Components.size();)
    {
        Tessaly::Component* candidate = m_Components[k].component;
        if (candidate == nullptr || !IsDerivedFromIndex(m_Components[k].runtimeTypeIndex, *transformType))
        {
            k++;
            continue;
        }
        if (kept == nullptr)
        {
            kept = candidate;
            k++;
            continue;
        }
        multiple = true;
        if (IsPersistent() && !allowPrefabMerge)
            return false;
        const bool keptIsRect =
            rectTransformType != nullptr && kept->GetRuntimeTypeIndex() == rectTransformType->runtimeTypeIndex;
        if (candidate->GetRuntimeTypeIndex() == kept->GetRuntimeTypeIndex() || mergedDifferentClasses)
        {
            if (hierarchy != nullptr)
                hierarchy->ReplaceWith(*candidate, *kept, false);
            RemoveEntryAt(k);
            Object::DestroyAndFree(candidate);
            continue;
        }
        mergedDifferentClasses = true;
        if (keptIsRect && !plainTransformAdded)
        {
            if (hierarchy != nullptr)
                hierarchy->ReplaceWith(*candidate, *kept, true);
            RemoveEntryAt(k);
            Object::DestroyAndFree(candidate);
            continue;
        }
        if (hierarchy != nullptr)
            hierarchy->ReplaceWith(*kept, *candidate, true);
        const int keptIndex = GetComponentIndex(kept);
        RemoveEntryAt(static_cast<size_t>(keptIndex));
        Object::DestroyAndFree(kept);
        // The kept entry came before the candidate, which has moved up into position k - 1.
        kept = candidate;
    }

    if (kept == nullptr)
    {
        ReportForObject("Transform component could not be found on game object. Adding one!", GetInstanceID());
        kept = AddComponentUnchecked(*this, kTransformClassID);
    }
    const int keptIndex = kept != nullptr ? GetComponentIndex(kept) : -1;
    if (keptIndex > 0)
    {
        const ComponentPair pair = m_Components[keptIndex];
        ComponentPair* entries = m_Components.data();
        for (int i = keptIndex; i > 0; i--)
            entries[i] = entries[i - 1];
        entries[0] = pair;
    }
    return !multiple;
}
