#include "managed/game/input/actions/HelmUnmappedBinding.h"

#include "Platform/Pravix/Cast.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmControlType.h"
#include "managed/game/input/HelmRange.h"
#include "managed/game/input/actions/HelmBindingSteps.h"
#include "managed/game/input/ui/HelmUtility.h"

GAME_CLASS(HelmUnmappedBinding, Game::HelmBinding) {}

namespace Game
{
using HelmBindingSteps::HandleOrName;
using HelmBindingSteps::ReadInRange;

float HelmUnmappedBinding::ValueOn(HelmDevice* device)
{
    if (device == nullptr)
        return 0.0f;
    return HelmRange::RemapByKind(device->ControlByType(m_Input.Code)->Value(), static_cast<int32_t>(m_Input.Kind),
                                  static_cast<int32_t>(HelmRangeKind::Positive));
}

bool HelmUnmappedBinding::IsActiveOn(HelmDevice* device)
{
    return HelmUtility::NotNearZero(ValueOn(device));
}

bool HelmUnmappedBinding::SameAs(HelmBinding* other)
{
    auto* unmapped = pravix::As<HelmUnmappedBinding>(other);
    return unmapped != nullptr && unmapped->m_Input == m_Input;
}

pravix::String* HelmUnmappedBinding::ControlLabel()
{
    HelmDevice* device = BoundDevice("A binding that no action holds has no control label.");
    if (device == nullptr)
        return nullptr;
    pravix::String* prefix = m_Input.Kind == HelmRangeKind::Negative   ? pravix::Literal<"- ">()
                             : m_Input.Kind == HelmRangeKind::Positive ? pravix::Literal<"+ ">()
                                                                       : pravix::String::Empty();
    pravix::String* name =
        device == HelmDevice::Null() ? HelmControlTypeName(m_Input.Code) : HandleOrName(device, m_Input.Code);
    return pravix::String::Concat(prefix, name);
}

pravix::String* HelmUnmappedBinding::DeviceLabel()
{
    HelmDevice* device = BoundDevice("A binding that no action holds has no device label.");
    if (device == nullptr)
        return nullptr;
    return device == HelmDevice::Null() ? pravix::Literal<"Unmapped Joystick">() : device->Name();
}

bool HelmUnmappedBinding::IsUsable()
{
    HelmDevice* device = BoundDevice("A binding that no action holds cannot be tested for use.");
    if (device == nullptr)
        return false;
    return device == HelmDevice::Null() || device->HasControl(m_Input.Code);
}

void HelmUnmappedBinding::Write(pravix::BinaryWriter* writer)
{
    writer->WriteInt32(m_Input.Code);
    writer->WriteInt32(static_cast<int32_t>(m_Input.Kind));
}

void HelmUnmappedBinding::Read(pravix::BinaryReader* reader)
{
    const int32_t code = ReadInRange(reader, "The control code", 0, kHelmControlTypeCount - 1);
    // Capture makes only the full axis and its two halves.
    const int32_t kind = ReadInRange(reader, "The range kind", 1, 3);
    m_Input = HelmRawInput{code, static_cast<HelmRangeKind>(kind)};
}
} // namespace Game
