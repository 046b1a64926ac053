#pragma once
#include <cstdint>

#include "Platform/Pravix/BinaryReader.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/game/input/HelmDevice.h"

namespace Game
{
class HelmAction;

// The kinds of binding, as saved bindings store them.
enum class HelmBindingKind : int32_t
{
    None = 0,
    Control = 1,
    Key = 2,
    Mouse = 3,
    Unmapped = 4,
};

// One source of an action's value: a control of the action's device, a key chord, a mouse control or a raw
// input of a device without a profile. Bound while an action holds it. Main thread.
class HelmBinding : public pravix::Object
{
    PRAVIX_OBJECT(HelmBinding, pravix::Object)
public:
    HelmBinding() = default;

    virtual float ValueOn(HelmDevice* device) = 0;
    virtual bool IsActiveOn(HelmDevice* device) = 0;
    // Same kind and same control data.
    virtual bool SameAs(HelmBinding* other) = 0;
    virtual pravix::String* ControlLabel() = 0;
    virtual pravix::String* DeviceLabel() = 0;
    virtual HelmBindingKind Kind() = 0;
    virtual bool IsUsable() { return true; }
    // The kind's data in saved bindings; Read refuses values outside the kind's ranges with FormatException.
    virtual void Write(pravix::BinaryWriter* writer) = 0;
    virtual void Read(pravix::BinaryReader* reader) = 0;

    bool Equals(pravix::Object* other) override;
    // The same object or both null; else the same kind and SameAs.
    static bool AreEqual(HelmBinding* a, HelmBinding* b);

    HelmAction* Action() const;
    // Only the action operations bind and unbind.
    void SetAction(HelmAction* action);

protected:
    // The bound action's device, or null; with one error line when unbound.
    HelmDevice* BoundDevice(const char* what);

private:
    pravix::Ref<pravix::Object> m_Action;
};
} // namespace Game
