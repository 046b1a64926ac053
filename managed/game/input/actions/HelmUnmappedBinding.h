#pragma once
#include <cstdint>

#include "Platform/Pravix/BinaryReader.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmRawInput.h"
#include "managed/game/input/actions/HelmBinding.h"

namespace Game
{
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
