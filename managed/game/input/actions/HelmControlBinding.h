#pragma once
#include <cstdint>

#include "Platform/Pravix/BinaryReader.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/actions/HelmBinding.h"

namespace Game
{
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
} // namespace Game
