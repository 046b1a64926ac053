#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/BinaryReader.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/actions/HelmBinding.h"
#include "managed/game/input/actions/HelmKeyChord.h"

namespace Game
{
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
} // namespace Game
