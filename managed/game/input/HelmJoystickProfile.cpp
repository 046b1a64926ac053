#include "managed/game/input/HelmJoystickProfile.h"

#include <regex>
#include <string_view>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/StringView.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmControlType.h"
#include "managed/game/input/HelmText.h"

GAME_CLASS(HelmJoystickProfile, Game::HelmProfile) {}

namespace Game
{
namespace
{
constexpr int32_t kSharedSourceCount = 20;

struct SharedJoystickSources
{
    pravix::Array<pravix::Ref<HelmJoystickButtonSource>>* buttons;
    pravix::Array<pravix::Ref<HelmJoystickAnalogSource>>* analogs;
    HelmKeySource* menuKey;
    HelmKeySource* escapeKey;
};

template <class T> T* Pinned(T* object)
{
    pravix::NewHandle(object, pravix::HandleKind::kStrong);
    return object;
}

const SharedJoystickSources& Shared()
{
    static const SharedJoystickSources s_Sources = []
    {
        SharedJoystickSources sources{};
        sources.buttons = Pinned(pravix::Array<pravix::Ref<HelmJoystickButtonSource>>::New(kSharedSourceCount));
        for (int32_t i = 0; i < kSharedSourceCount; i++)
            (*sources.buttons)[i] = HelmJoystickProfile::Button(i);
        sources.analogs = Pinned(pravix::Array<pravix::Ref<HelmJoystickAnalogSource>>::New(kSharedSourceCount));
        for (int32_t i = 0; i < kSharedSourceCount; i++)
            (*sources.analogs)[i] = HelmJoystickProfile::Analog(i);
        sources.menuKey = Pinned(pravix::NewObject<HelmKeySource>(pravix::Array<int32_t>::From({319})));
        sources.escapeKey = Pinned(pravix::NewObject<HelmKeySource>(pravix::Array<int32_t>::From({27})));
        return sources;
    }();
    return s_Sources;
}

// An unanchored search ignoring case; a malformed pattern raises ArgumentException, as the platform's
// regular expressions do.
bool PatternFinds(pravix::String* pattern, pravix::String* name)
{
    try
    {
        const std::regex expression(pravix::Ref<pravix::String>(pattern)->ToUTF8(),
                                    std::regex::ECMAScript | std::regex::icase);
        return std::regex_search(pravix::Ref<pravix::String>(name)->ToUTF8(), expression);
    }
    catch (const std::regex_error& error)
    {
        pravix::Throw(pravix::NewObject<pravix::ArgumentException>(pravix::Str(error.what())));
    }
}

bool HasEntries(HelmProfile::TextArray* texts)
{
    return texts != nullptr && texts->Length() > 0;
}

HelmMapping* Factory(HelmInputSource* source, const char* handle, HelmControlType target, HelmRangeKind from,
                     HelmRangeKind to)
{
    HelmMapping* mapping = pravix::NewObject<HelmMapping>();
    mapping->SetSource(source);
    mapping->SetHandle(pravix::Str(handle));
    mapping->SetTargetCode(static_cast<int32_t>(target));
    mapping->SetFromRange(HelmRange::ForKind(static_cast<int32_t>(from)));
    mapping->SetToRange(HelmRange::ForKind(static_cast<int32_t>(to)));
    return mapping;
}

HelmMapping* Trigger(HelmInputSource* source, const char* handle, HelmControlType target)
{
    HelmMapping* mapping = Factory(source, handle, target, HelmRangeKind::Symmetric, HelmRangeKind::Positive);
    mapping->SetIgnoreZeroUntilMoved(true);
    return mapping;
}

using C = HelmControlType;
using R = HelmRangeKind;
} // namespace

HelmJoystickProfile::HelmJoystickProfile()
{
    SetSensitivity(1.0f);
    SetLowerDeadZone(0.2f);
    SetUpperDeadZone(0.9f);
}

bool HelmJoystickProfile::IsJoystick()
{
    return m_FallbackNamePattern.Get() != nullptr || HasEntries(m_JoystickNameList) ||
           HasEntries(m_JoystickNamePatterns);
}

bool HelmJoystickProfile::MatchesJoystickName(pravix::String* joystickName)
{
    if (!IsJoystick())
        return false;
    if (m_JoystickNameList.Get() != nullptr)
    {
        const std::u16string_view wanted = HelmUpperCase(pravix::Ref<pravix::String>(joystickName))->View();
        for (pravix::String* name : *m_JoystickNameList)
            if (name != nullptr && HelmUpperCase(name)->View() == wanted)
                return true;
    }
    if (m_JoystickNamePatterns.Get() != nullptr)
        for (pravix::String* pattern : *m_JoystickNamePatterns)
            if (PatternFinds(pattern, joystickName))
                return true;
    return false;
}

bool HelmJoystickProfile::MatchesFallbackPattern(pravix::String* joystickName)
{
    return IsJoystick() && m_FallbackNamePattern.Get() != nullptr && PatternFinds(m_FallbackNamePattern, joystickName);
}

bool HelmJoystickProfile::MatchesNameOrFallback(pravix::String* joystickName)
{
    return MatchesJoystickName(joystickName) || MatchesFallbackPattern(joystickName);
}

HelmJoystickButtonSource* HelmJoystickProfile::Button(int32_t index)
{
    return pravix::NewObject<HelmJoystickButtonSource>(index);
}

HelmJoystickAnalogSource* HelmJoystickProfile::Analog(int32_t index)
{
    return pravix::NewObject<HelmJoystickAnalogSource>(index);
}

HelmJoystickButtonSource* HelmJoystickProfile::SharedButton(int32_t index)
{
    return (*Shared().buttons)[index];
}

HelmJoystickAnalogSource* HelmJoystickProfile::SharedAnalog(int32_t index)
{
    return (*Shared().analogs)[index];
}

HelmKeySource* HelmJoystickProfile::MenuKeySource()
{
    return Shared().menuKey;
}

HelmKeySource* HelmJoystickProfile::EscapeKeySource()
{
    return Shared().escapeKey;
}

HelmMapping* HelmJoystickProfile::MapLeftStickUp(HelmInputSource* source)
{
    return Factory(source, "Left Stick Up", C::LeftStickUp, R::Negative, R::Positive);
}
HelmMapping* HelmJoystickProfile::MapLeftStickDown(HelmInputSource* source)
{
    return Factory(source, "Left Stick Down", C::LeftStickDown, R::Positive, R::Positive);
}
HelmMapping* HelmJoystickProfile::MapLeftStickLeft(HelmInputSource* source)
{
    return Factory(source, "Left Stick Left", C::LeftStickLeft, R::Negative, R::Positive);
}
HelmMapping* HelmJoystickProfile::MapLeftStickRight(HelmInputSource* source)
{
    return Factory(source, "Left Stick Right", C::LeftStickRight, R::Positive, R::Positive);
}
HelmMapping* HelmJoystickProfile::MapRightStickUp(HelmInputSource* source)
{
    return Factory(source, "Right Stick Up", C::RightStickUp, R::Negative, R::Positive);
}
HelmMapping* HelmJoystickProfile::MapRightStickDown(HelmInputSource* source)
{
    return Factory(source, "Right Stick Down", C::RightStickDown, R::Positive, R::Positive);
}
HelmMapping* HelmJoystickProfile::MapRightStickLeft(HelmInputSource* source)
{
    return Factory(source, "Right Stick Left", C::RightStickLeft, R::Negative, R::Positive);
}
HelmMapping* HelmJoystickProfile::MapRightStickRight(HelmInputSource* source)
{
    return Factory(source, "Right Stick Right", C::RightStickRight, R::Positive, R::Positive);
}
HelmMapping* HelmJoystickProfile::MapDPadUp(HelmInputSource* source)
{
    return Factory(source, "Pad Up", C::DPadUp, R::Negative, R::Positive);
}
HelmMapping* HelmJoystickProfile::MapDPadDown(HelmInputSource* source)
{
    return Factory(source, "Pad Down", C::DPadDown, R::Positive, R::Positive);
}
HelmMapping* HelmJoystickProfile::MapDPadLeft(HelmInputSource* source)
{
    return Factory(source, "Pad Left", C::DPadLeft, R::Negative, R::Positive);
}
HelmMapping* HelmJoystickProfile::MapDPadRight(HelmInputSource* source)
{
    return Factory(source, "Pad Right", C::DPadRight, R::Positive, R::Positive);
}
HelmMapping* HelmJoystickProfile::MapDPadUpFlipped(HelmInputSource* source)
{
    return Factory(source, "Pad Up", C::DPadUp, R::Positive, R::Positive);
}
HelmMapping* HelmJoystickProfile::MapDPadDownFlipped(HelmInputSource* source)
{
    return Factory(source, "Pad Down", C::DPadDown, R::Negative, R::Positive);
}
HelmMapping* HelmJoystickProfile::MapLeftTrigger(HelmInputSource* source)
{
    return Trigger(source, "Left Trigger", C::LeftTrigger);
}
HelmMapping* HelmJoystickProfile::MapRightTrigger(HelmInputSource* source)
{
    return Trigger(source, "Right Trigger", C::RightTrigger);
}
} // namespace Game
