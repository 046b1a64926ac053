#include "managed/game/input/actions/HelmMouseBinding.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Input.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmProfile.h"
#include "managed/game/input/actions/HelmBindingSteps.h"
#include "managed/game/input/ui/HelmUtility.h"

GAME_CLASS(HelmMouseBinding, Game::HelmBinding) {}

namespace Game
{
namespace
{
constexpr const char* kMouseControlNames[HelmMouseBinding::kControlCount] = {
    "None",      "LeftButton", "RightButton", "MiddleButton", "XLeft",   "XRight",  "YDown",   "YUp",      "WheelUp",
    "WheelDown", "Button4",    "Button5",     "Button6",      "Button7", "Button8", "Button9", "Button10",
};

// Engine mouse buttons go up to 6: the further codes past them are no buttons.
constexpr int32_t kMouseButtons[HelmMouseBinding::kControlCount] = {-1, 0, 1, 2, -1, -1, -1, -1, -1,
                                                                    -1, 3, 4, 5, 6,  -1, -1, -1};
} // namespace

using HelmBindingSteps::ReadInRange;

int32_t HelmMouseBinding::ButtonOf(int32_t mouseControl)
{
    if (mouseControl < 0 || mouseControl >= kControlCount)
        pravix::Throw(pravix::NewObject<pravix::IndexOutOfRangeException>());
    return kMouseButtons[mouseControl];
}

bool HelmMouseBinding::IsButtonHeld(int32_t mouseControl)
{
    const int32_t button = ButtonOf(mouseControl);
    return button >= 0 && TessalyEngine::Input::GetMouseButton(button);
}

float HelmMouseBinding::ValueOn(HelmDevice*)
{
    const int32_t button = ButtonOf(m_MouseControl);
    if (button >= 0)
        return TessalyEngine::Input::GetMouseButton(button) ? 1.0f : 0.0f;
    auto side = [](HelmMouseAxisSource* axis, float sign)
    { return std::max(0.0f, sign * 0.2f * axis->GetValue(nullptr)); };
    switch (m_MouseControl)
    {
    case 4:
        return side(HelmProfile::MouseAxisX(), -1.0f);
    case 5:
        return side(HelmProfile::MouseAxisX(), 1.0f);
    case 6:
        return side(HelmProfile::MouseAxisY(), -1.0f);
    case 7:
        return side(HelmProfile::MouseAxisY(), 1.0f);
    case 8:
        return side(HelmProfile::MouseWheelAxis(), 1.0f);
    case 9:
        return side(HelmProfile::MouseWheelAxis(), -1.0f);
    default:
        return 0.0f;
    }
}

bool HelmMouseBinding::IsActiveOn(HelmDevice* device)
{
    return HelmUtility::NotNearZero(ValueOn(device));
}

bool HelmMouseBinding::SameAs(HelmBinding* other)
{
    auto* mouse = pravix::As<HelmMouseBinding>(other);
    return mouse != nullptr && mouse->m_MouseControl == m_MouseControl;
}

pravix::String* HelmMouseBinding::ControlLabel()
{
    return m_MouseControl >= 0 && m_MouseControl < kControlCount ? pravix::Str(kMouseControlNames[m_MouseControl])
                                                                 : pravix::String::Empty();
}

void HelmMouseBinding::Write(pravix::BinaryWriter* writer)
{
    writer->WriteInt32(m_MouseControl);
}

void HelmMouseBinding::Read(pravix::BinaryReader* reader)
{
    m_MouseControl = ReadInRange(reader, "The mouse control", 0, kControlCount - 1);
}
} // namespace Game
