#pragma once
#include <cstdint>

#include "managed/game/input/HelmJoystickAnalogSource.h"
#include "managed/game/input/HelmJoystickButtonSource.h"
#include "managed/game/input/HelmKeySource.h"
#include "managed/game/input/HelmProfile.h"

namespace Game
{
// A profile of a joystick or gamepad read through the engine's joystick input, recognised by exact names,
// name patterns or a fallback pattern (regular expressions searched in the name, ignoring case). Its
// mappings use the shared joystick sources and the standard mapping factories.
class HelmJoystickProfile : public HelmProfile
{
    PRAVIX_OBJECT(HelmJoystickProfile, HelmProfile)
public:
    HelmJoystickProfile();

    bool IsKnown() override { return true; }
    // Any name, any pattern, or a fallback pattern (even an empty one) makes the profile a joystick's.
    bool IsJoystick() override;
    bool MatchesJoystickName(pravix::String* joystickName) override;
    bool MatchesFallbackPattern(pravix::String* joystickName) override;
    bool MatchesNameOrFallback(pravix::String* joystickName) override;

    TextArray* JoystickNameList() const { return m_JoystickNameList; }
    void SetJoystickNameList(TextArray* names) { m_JoystickNameList = names; }
    TextArray* JoystickNamePatterns() const { return m_JoystickNamePatterns; }
    void SetJoystickNamePatterns(TextArray* patterns) { m_JoystickNamePatterns = patterns; }
    pravix::String* FallbackNamePattern() const { return m_FallbackNamePattern; }
    void SetFallbackNamePattern(pravix::String* pattern) { m_FallbackNamePattern = pattern; }

    static HelmJoystickButtonSource* Button(int32_t index);
    static HelmJoystickAnalogSource* Analog(int32_t index);
    // The sources every built-in profile shares: buttons and analogs 0 to 19 (IndexOutOfRangeException
    // outside), the menu key and the escape key.
    static HelmJoystickButtonSource* SharedButton(int32_t index);
    static HelmJoystickAnalogSource* SharedAnalog(int32_t index);
    static HelmKeySource* MenuKeySource();
    static HelmKeySource* EscapeKeySource();

    // Each stick or pad axis is split into its two halves, each stretched onto 0..1; the flipped pair
    // reverses the pad's vertical axis and a trigger's whole axis is stretched onto 0..1.
    static HelmMapping* MapLeftStickUp(HelmInputSource* source);
    static HelmMapping* MapLeftStickDown(HelmInputSource* source);
    static HelmMapping* MapLeftStickLeft(HelmInputSource* source);
    static HelmMapping* MapLeftStickRight(HelmInputSource* source);
    static HelmMapping* MapRightStickUp(HelmInputSource* source);
    static HelmMapping* MapRightStickDown(HelmInputSource* source);
    static HelmMapping* MapRightStickLeft(HelmInputSource* source);
    static HelmMapping* MapRightStickRight(HelmInputSource* source);
    static HelmMapping* MapDPadUp(HelmInputSource* source);
    static HelmMapping* MapDPadDown(HelmInputSource* source);
    static HelmMapping* MapDPadLeft(HelmInputSource* source);
    static HelmMapping* MapDPadRight(HelmInputSource* source);
    static HelmMapping* MapDPadUpFlipped(HelmInputSource* source);
    static HelmMapping* MapDPadDownFlipped(HelmInputSource* source);
    static HelmMapping* MapLeftTrigger(HelmInputSource* source);
    static HelmMapping* MapRightTrigger(HelmInputSource* source);

private:
    pravix::Ref<TextArray> m_JoystickNameList;
    pravix::Ref<TextArray> m_JoystickNamePatterns;
    pravix::Ref<pravix::String> m_FallbackNamePattern;
};
} // namespace Game
