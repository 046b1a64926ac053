#include "managed/game/input/actions/HelmBinding.h"

#include <string>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Input.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmControlType.h"
#include "managed/game/input/HelmProfile.h"
#include "managed/game/input/HelmRange.h"
#include "managed/game/input/actions/HelmAction.h"
#include "managed/game/input/ui/HelmUtility.h"

GAME_CLASS(HelmBinding, pravix::Object) {}
GAME_CLASS(HelmControlBinding, Game::HelmBinding) {}
GAME_CLASS(HelmKeyBinding, Game::HelmBinding) {}
GAME_CLASS(HelmMouseBinding, Game::HelmBinding) {}
GAME_CLASS(HelmUnmappedBinding, Game::HelmBinding) {}

namespace Game
{
namespace
{
bool IsRealControl(HelmDevice* device, int32_t code)
{
    return device->HasControl(code);
}

pravix::String* HandleOrName(HelmDevice* device, int32_t code)
{
    return IsRealControl(device, code) ? device->ControlByType(code)->Handle() : HelmControlTypeName(code);
}

constexpr const char* kMouseControlNames[HelmMouseBinding::kControlCount] = {
    "None",      "LeftButton", "RightButton", "MiddleButton", "XLeft",   "XRight",  "YDown",   "YUp",      "WheelUp",
    "WheelDown", "Button4",    "Button5",     "Button6",      "Button7", "Button8", "Button9", "Button10",
};

// Engine mouse buttons go up to 6: the further codes past them are no buttons.
constexpr int32_t kMouseButtons[HelmMouseBinding::kControlCount] = {-1, 0, 1, 2, -1, -1, -1, -1, -1,
                                                                    -1, 3, 4, 5, 6,  -1, -1, -1};
} // namespace

bool HelmBinding::Equals(pravix::Object* other)
{
    auto* binding = pravix::As<HelmBinding>(other);
    return binding != nullptr && binding->Kind() == Kind() && SameAs(binding);
}

bool HelmBinding::AreEqual(HelmBinding* a, HelmBinding* b)
{
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr || a->Kind() != b->Kind())
        return false;
    return a->SameAs(b);
}

HelmAction* HelmBinding::Action() const
{
    return static_cast<HelmAction*>(m_Action.Get());
}

void HelmBinding::SetAction(HelmAction* action)
{
    m_Action = action;
}

HelmDevice* HelmBinding::BoundDevice(const char* what)
{
    if (Action() == nullptr)
    {
        TessalyEngine::Debug::WriteError(pravix::Str(what));
        return nullptr;
    }
    return Action()->Device();
}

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

bool HelmKeyBinding::SameAs(HelmBinding* other)
{
    auto* key = pravix::As<HelmKeyBinding>(other);
    return key != nullptr && key->m_Chord == m_Chord;
}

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
} // namespace Game

namespace Game
{
namespace
{
[[noreturn]] void Refuse(const char* what, int64_t value)
{
    pravix::Throw(pravix::NewObject<pravix::FormatException>(
        pravix::Str((std::string(what) + " " + std::to_string(value) + " is out of range.").c_str())));
}

int32_t ReadInRange(pravix::BinaryReader* reader, const char* what, int32_t lowest, int32_t highest)
{
    const int32_t value = reader->ReadInt32();
    if (value < lowest || value > highest)
        Refuse(what, value);
    return value;
}
} // namespace

void HelmControlBinding::Write(pravix::BinaryWriter* writer)
{
    writer->WriteInt32(m_Code);
}

void HelmControlBinding::Read(pravix::BinaryReader* reader)
{
    m_Code = ReadInRange(reader, "The control code", 0, kHelmControlTypeCount - 1);
}

void HelmKeyBinding::Write(pravix::BinaryWriter* writer)
{
    writer->WriteInt32(m_Chord.Count);
    writer->WriteUInt64(m_Chord.Packed);
}

void HelmKeyBinding::Read(pravix::BinaryReader* reader)
{
    const int32_t count = ReadInRange(reader, "The key count", 0, HelmKeyChord::kMaxKeys);
    const uint64_t packed = reader->ReadUInt64();
    for (int32_t i = 0; i < HelmKeyChord::kMaxKeys; i++)
    {
        const int64_t key = static_cast<int64_t>((packed >> (8 * i)) & 0xFFu);
        if (i < count ? key >= kHelmKeyCount : key != 0)
            Refuse(i < count ? "The key id" : "The unused key byte", key);
    }
    m_Chord.Count = count;
    m_Chord.Packed = packed;
}

void HelmMouseBinding::Write(pravix::BinaryWriter* writer)
{
    writer->WriteInt32(m_MouseControl);
}

void HelmMouseBinding::Read(pravix::BinaryReader* reader)
{
    m_MouseControl = ReadInRange(reader, "The mouse control", 0, kControlCount - 1);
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
