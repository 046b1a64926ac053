#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/BaseClasses/MessageDef.h"

class GameObject;

enum DeactivateOperation : int
{
    kNormalDeactivate = 0,
    kComponentRemovalDeactivate = 1,
    kHierarchyDestructionDeactivate = 2,
};

namespace Tessaly
{
// An object that belongs to exactly one game object while attached. Main thread only.
class Component : public EditorExtension
{
    TESSALY_DECLARE_OBJECT_CLASS(Component)

public:
    Component(MemLabel label, ObjectCreationMode creationMode) : EditorExtension(label, creationMode) {}

    void AwakeAfterLoad(AwakeMode awakeMode) override { (void)awakeMode; }
    void CheckConsistency() override;
    const char* GetName() const override;
    void SetName(const char* name) override;

    // The slots every component class has after those of Object, in this order.
    virtual int32_t GetSupportedMessageMask() const { return 0; }
    virtual void SupportedMessagesChanged(int32_t mask) { (void)mask; }
    virtual void OnRemovedFromGameObject() {}
    virtual void OnDeactivate(DeactivateOperation deactivateOperation) { (void)deactivateOperation; }
    virtual bool HasEnabledProperty() const { return false; }
    virtual bool GetEnabled() const { return true; }
    virtual void SetEnabled(bool enabled);

    GameObject* GetGameObjectPtr() const { return m_GameObject; }
    GameObject& GetGameObject() const { return *m_GameObject; }
    void SetGameObjectInternal(GameObject* gameObject) { m_GameObject = gameObject; }

    // Nothing without a game object.
    void SendMessageToGameObject(const MessageDef& message, MessageData* data);

    // Serialized: "m_GameObject" (PPtr<GameObject>, meta flags 0x41), left out under option 0x4000.
    // Defined in ComponentTransfer.h, for the routines of derived classes.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

private:
    GameObject* m_GameObject = nullptr;
};
} // namespace Tessaly
