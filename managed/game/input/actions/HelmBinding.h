#pragma once
#include <cstdint>

#include "Platform/Pravix/BinaryReader.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmRawInput.h"
#include "managed/game/input/actions/HelmKeys.h"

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

// Kind 1: the control of a control type code on the action's device.
class HelmControlBinding : public HelmBinding
{
    PRAVIX_OBJECT(HelmControlBinding, HelmBinding)
public:
    HelmControlBinding() = default;
    explicit HelmControlBinding(int32_t code) : m_Code(code) {}

    float ValueOn(HelmDevice* device) override;
    bool IsActiveOn(HelmDevice* device) override;
    bool SameAs(HelmBinding* other) override;
    // Unbound: null with an error line.
    pravix::String* ControlLabel() override;
    pravix::String* DeviceLabel() override;
    HelmBindingKind Kind() override { return HelmBindingKind::Control; }
    void Write(pravix::BinaryWriter* writer) override;
    void Read(pravix::BinaryReader* reader) override;
    // Unbound: false with an error line; a code the device lacks is usable only among the standard 1 to 22.
    bool IsUsable() override;
    int32_t GetHashCode() override { return m_Code; }

    int32_t Code() const { return m_Code; }

private:
    int32_t m_Code = 0;
};

// Kind 2: a key chord, held while all its keys are; the device is not consulted.
class HelmKeyBinding : public HelmBinding
{
    PRAVIX_OBJECT(HelmKeyBinding, HelmBinding)
public:
    HelmKeyBinding() = default;
    explicit HelmKeyBinding(const HelmKeyChord& chord) : m_Chord(chord) {}
    explicit HelmKeyBinding(pravix::Array<int32_t>* keys) : m_Chord(HelmKeyChord::FromKeys(keys)) {}

    float ValueOn(HelmDevice* device) override { return IsActiveOn(device) ? 1.0f : 0.0f; }
    bool IsActiveOn(HelmDevice*) override { return m_Chord.IsHeld(); }
    bool SameAs(HelmBinding* other) override;
    pravix::String* ControlLabel() override { return m_Chord.Label(); }
    pravix::String* DeviceLabel() override { return pravix::Literal<"Keyboard">(); }
    HelmBindingKind Kind() override { return HelmBindingKind::Key; }
    void Write(pravix::BinaryWriter* writer) override;
    void Read(pravix::BinaryReader* reader) override;
    int32_t GetHashCode() override { return m_Chord.GetHashCode(); }

    const HelmKeyChord& Chord() const { return m_Chord; }

private:
    HelmKeyChord m_Chord;
};

// Kind 3: a mouse button, or one side of a mouse axis read raw at a fifth. Codes 1 to 3 and 10 to 13 are
// the engine's mouse buttons 0 to 6; 4 to 9 the axis sides; 14 to 16, past the engine's buttons, read 0.
class HelmMouseBinding : public HelmBinding
{
    PRAVIX_OBJECT(HelmMouseBinding, HelmBinding)
public:
    static constexpr int32_t kControlCount = 17;

    HelmMouseBinding() = default;
    explicit HelmMouseBinding(int32_t mouseControl) : m_MouseControl(mouseControl) {}

    // A code outside 0 to 16 raises IndexOutOfRangeException.
    static bool IsButtonHeld(int32_t mouseControl);
    // The engine mouse button of a code, negative for codes that are no button.
    static int32_t ButtonOf(int32_t mouseControl);

    float ValueOn(HelmDevice* device) override;
    bool IsActiveOn(HelmDevice* device) override;
    bool SameAs(HelmBinding* other) override;
    pravix::String* ControlLabel() override;
    pravix::String* DeviceLabel() override { return pravix::Literal<"Mouse">(); }
    HelmBindingKind Kind() override { return HelmBindingKind::Mouse; }
    void Write(pravix::BinaryWriter* writer) override;
    void Read(pravix::BinaryReader* reader) override;
    int32_t GetHashCode() override { return m_MouseControl; }

    int32_t MouseControl() const { return m_MouseControl; }
    void SetMouseControl(int32_t mouseControl) { m_MouseControl = mouseControl; }

private:
    int32_t m_MouseControl = 0;
};

// Kind 4: a raw analog or button of a device without a profile, remapped from its range kind onto 0..1.
class HelmUnmappedBinding : public HelmBinding
{
    PRAVIX_OBJECT(HelmUnmappedBinding, HelmBinding)
public:
    HelmUnmappedBinding() = default;
    explicit HelmUnmappedBinding(const HelmRawInput& input) : m_Input(input) {}

    float ValueOn(HelmDevice* device) override;
    bool IsActiveOn(HelmDevice* device) override;
    bool SameAs(HelmBinding* other) override;
    pravix::String* ControlLabel() override;
    pravix::String* DeviceLabel() override;
    HelmBindingKind Kind() override { return HelmBindingKind::Unmapped; }
    void Write(pravix::BinaryWriter* writer) override;
    void Read(pravix::BinaryReader* reader) override;
    bool IsUsable() override;
    int32_t GetHashCode() override { return m_Input.GetHashCode(); }

    const HelmRawInput& Input() const { return m_Input; }

private:
    HelmRawInput m_Input;
};
} // namespace Game
