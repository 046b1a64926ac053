#include "managed/game/input/actions/HelmControlBinding.h"

#include "Platform/Pravix/Cast.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmControlType.h"
#include "managed/game/input/actions/HelmBindingSteps.h"
#include "managed/game/input/ui/HelmUtility.h"

GAME_CLASS(HelmControlBinding, Game::HelmBinding) {}

namespace Game
{
using HelmBindingSteps::HandleOrName;
using HelmBindingSteps::ReadInRange;

float HelmControlBinding::ValueOn(HelmDevice* device)
{
    return device != nullptr ? device->ControlByType(m_Code)->Value() : 0.0f;
}

bool HelmControlBinding::IsActiveOn(HelmDevice* device)
{
    return device != nullptr && device->ControlByType(m_Code)->IsPressed();
}

bool HelmControlBinding::SameAs(HelmBinding* other)
{
    auto* control = pravix::As<HelmControlBinding>(other);
    return control != nullptr && control->m_Code == m_Code;
}

pravix::String* HelmControlBinding::ControlLabel()
{
    HelmDevice* device = BoundDevice("A binding that no action holds has no control label.");
    return device != nullptr ? HandleOrName(device, m_Code) : nullptr;
}

pravix::String* HelmControlBinding::DeviceLabel()
{
    HelmDevice* device = BoundDevice("A binding that no action holds has no device label.");
    if (device == nullptr)
        return nullptr;
    return device == HelmDevice::Null() ? pravix::Literal<"Controller">() : device->Name();
}

bool HelmControlBinding::IsUsable()
{
    HelmDevice* device = BoundDevice("A binding that no action holds cannot be tested for use.");
    if (device == nullptr)
        return false;
    return device->HasControl(m_Code) || HelmUtility::IsStandardType(m_Code);
}

void HelmControlBinding::Write(pravix::BinaryWriter* writer)
{
    writer->WriteInt32(m_Code);
}

void HelmControlBinding::Read(pravix::BinaryReader* reader)
{
    m_Code = ReadInRange(reader, "The control code", 0, kHelmControlTypeCount - 1);
}
} // namespace Game
