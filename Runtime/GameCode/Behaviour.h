#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/Component.h"

// The component that can be switched on and off. It is registered with its update managers exactly
// while it is enabled, its game object is active in hierarchy and it has been awoken. Main thread.
class Behaviour : public Tessaly::Component
{
    TESSALY_DECLARE_OBJECT_CLASS(Behaviour)

public:
    static constexpr int32_t kClassID = 8;

    Behaviour(MemLabel label, ObjectCreationMode creationMode) : Tessaly::Component(label, creationMode) {}

    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void OnDeactivate(DeactivateOperation deactivateOperation) override;
    bool HasEnabledProperty() const override { return true; }
    bool GetEnabled() const override { return m_Enabled != 0; }
    void SetEnabled(bool enabled) override;

    // The passes' operations; the managers call them on registered behaviours.
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    // Each concrete class adds its nodes to the managers it needs, and unlinks them.
    virtual void RegisterWithManagers() = 0;
    virtual void UnregisterFromManagers() = 0;

    bool IsActiveAndEnabled() const { return m_IsActiveAndEnabled != 0; }
    void UpdateManagerRegistration(bool active);

    // After the component fields: "m_Enabled" (UInt8, meta flags 0x101), then the stream aligns to 4.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    TESSALY_DECLARE_TRANSFER_SLOTS

private:
    bool IsGameObjectActiveInHierarchy() const;

    uint8_t m_Enabled = 1;
    uint8_t m_IsActiveAndEnabled = 0;
};
