#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/BaseClasses/MessageDef.h"
#include "Runtime/Core/Containers/ConstantString.h"
#include "Runtime/Core/Containers/DynamicArray.h"

// One entry of a game object's component list. The index caches the component's class index so that
// lookups by type never touch the component.
struct ComponentPair
{
    int32_t runtimeTypeIndex;
    Tessaly::Component* component;

    // Only the component is stored ("component", PPtr<Component>); reading takes the index from the
    // resolved component, 0 when the reference resolves to nothing.
    static const char* GetTypeString() { return "ComponentPair"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

// Activation states; any of the low four bits means an activation walk is running.
enum GameObjectActivationState : int32_t
{
    kGameObjectIdle = 0,
    kGameObjectActivatingFirst = 1,
    kGameObjectActivatingSecond = 2,
    kGameObjectDeactivatingFirst = 4,
    kGameObjectDeactivatingSecond = 8,
    kGameObjectActivationMask = 0x0F,
    kGameObjectBeingDestroyed = 0x10,
};

// The named, layered, taggable holder of components. Main thread only; nothing here locks. While a
// game object is active in hierarchy it is linked into one of the two global active lists (tagged or
// untagged), most recently linked first. From a load's read until its repair pass the component list
// may hold entries whose stored reference resolved to nothing; every walk here skips them, as the repair
// of one component (attaching itself again) walks the list of a game object not repaired yet.
class GameObject : public EditorExtension
{
    TESSALY_DECLARE_OBJECT_CLASS(GameObject)

public:
    struct ActiveListNode
    {
        ActiveListNode* next = nullptr;
        ActiveListNode* previous = nullptr;
        GameObject* owner = nullptr;
    };

    static constexpr uint8_t kActiveCacheUnknown = 255;
    static constexpr int32_t kTransformClassID = 4;
    static constexpr int32_t kRectTransformClassID = 224;

    GameObject(MemLabel label, ObjectCreationMode creationMode);
    ~GameObject() override;

    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void CheckConsistency() override;
    void ResetToDefaults() override;
    const char* GetName() const override { return m_Name.c_str() != nullptr ? m_Name.c_str() : ""; }
    void SetName(const char* name) override;
    void SetHideFlags(uint32_t flags) override;

    // Component list.
    size_t GetComponentCount() const { return m_Components.size(); }
    Tessaly::Component& GetComponentAtIndex(size_t index) const { return *m_Components[index].component; }
    int32_t GetComponentTypeIndexAtIndex(size_t index) const { return m_Components[index].runtimeTypeIndex; }
    const dynamic_array<ComponentPair>& GetComponentList() const { return m_Components; }
    Tessaly::Component* GetComponentOfType(const ClassTypeRecord& type) const;
    Tessaly::Component* FindComponentOfExactType(const ClassTypeRecord& type) const;
    Tessaly::Component* FindComponentOfAnyClass(const int32_t* classIDs, size_t count) const;
    int CountComponentsOfType(int32_t classID) const;
    int GetComponentIndex(const Tessaly::Component* component) const;
    // The first Transform (or a class derived from it), or null.
    Tessaly::Component* FindTransform() const;

    void AttachComponent(Tessaly::Component& component);
    void AttachComponentRaw(Tessaly::Component& component);
    void RemoveComponentAtIndex(size_t index);

    // Activation.
    bool IsActive() const { return m_IsActive != 0; }
    bool IsActiveInHierarchy();
    void SetActive(bool active);
    void Activate();
    void Deactivate(DeactivateOperation deactivateOperation);
    void RunActivation(DeactivateOperation deactivateOperation);
    int32_t GetActivationState() const { return m_ActivationState; }
    bool IsActivating() const { return (m_ActivationState & kGameObjectActivationMask) != 0; }
    bool IsBeingDestroyed() const { return (m_ActivationState & kGameObjectBeingDestroyed) != 0; }

    uint32_t GetLayer() const { return m_Layer; }
    void SetLayer(uint32_t layer);
    uint16_t GetTag() const { return m_Tag; }
    void SetTag(uint16_t tag);

    int32_t GetSupportedMessages() const { return m_SupportedMessages; }
    void UpdateSupportedMessages();
    void UpdateActiveListMembership();
    void MarkBeingDestroyed();
    void CopyStateFrom(const GameObject& source);
    // False when more than one transform was found.
    bool EnsureTransform(bool plainTransformAdded, bool allowPrefabMerge);

    void SendMessageToComponents(const MessageDef& message, MessageData* data);
    bool WillHandleMessage(const MessageDef& message);

    // Serialized: "m_Component" (vector of ComponentPair, each "component" PPtr<Component>, meta flags
    // 0x41, left out under option 0x4000), "m_Layer", "m_Name", "m_Tag", "m_IsActive"; version 5.
    // Versions 4 and lower stored (class number, component) pairs.
    static constexpr int kTransferVersion = 5;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    // The sentinels of the two active lists; null outside the class's static initialisation.
    static ActiveListNode* GetActiveTaggedList();
    static ActiveListNode* GetActiveUntaggedList();

private:
    void TransferStoredComponentPairs(SafeReadTransfer& transfer);

    static void StaticInitialize();
    static void StaticCleanup();

    // One game object's place in a running activation walk.
    struct ActivationStep
    {
        GameObject* gameObject;
        Tessaly::Component* transform;
        size_t nextChild;
        bool active;
        bool changed;
    };
    // Before the children: false, with the error logged, when a walk already runs here.
    bool BeginActivationStep(ActivationStep& step);
    // After the children: the components hear of the change.
    void FinishActivationStep(const ActivationStep& step, DeactivateOperation deactivateOperation,
                              dynamic_array<int32_t>& awakeQueue);
    GameObject* GetParentGameObject() const;
    void UnlinkActiveNode();
    void RemoveEntryAt(size_t index);

    dynamic_array<ComponentPair> m_Components;
    uint32_t m_Layer = 0;
    uint16_t m_Tag = 0;
    uint8_t m_IsActive = 0;
    uint8_t m_ActiveCache = kActiveCacheUnknown;
    int32_t m_ActivationState = kGameObjectIdle;
    int32_t m_SupportedMessages = 0;
    SharedConstString m_Name;
    ActiveListNode m_ActiveNode;
};
