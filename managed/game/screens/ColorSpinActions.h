#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/game/input/actions/HelmAction.h"
#include "managed/game/input/actions/HelmActionSet.h"
#include "managed/game/input/actions/HelmStickAction.h"

namespace Game
{
// The named actions of a colour-spin player: four colour buttons and a stick of four turn actions, bound to
// the keyboard or to a controller's controls. Like every action set it ticks with the input manager until
// detached.
class ColorSpinActions : public HelmActionSet
{
    PRAVIX_OBJECT(ColorSpinActions, HelmActionSet)
public:
    ColorSpinActions();

    // a, s, d and f colour; the arrow keys turn.
    static ColorSpinActions* NewForKeyboard();
    // The four action buttons colour; the first and third sticks turn. Without a device of its own the set
    // reads the input manager's current device.
    static ColorSpinActions* NewForController();

    static constexpr pravix::TextConstant<"Make Green"> MakeGreenName{};
    static constexpr pravix::TextConstant<"Make Red"> MakeRedName{};
    static constexpr pravix::TextConstant<"Make Blue"> MakeBlueName{};
    static constexpr pravix::TextConstant<"Make Yellow"> MakeYellowName{};
    static constexpr pravix::TextConstant<"Turn Left"> TurnLeftName{};
    static constexpr pravix::TextConstant<"Turn Right"> TurnRightName{};
    static constexpr pravix::TextConstant<"Turn Up"> TurnUpName{};
    static constexpr pravix::TextConstant<"Turn Down"> TurnDownName{};

    PRAVIX_FIELD(MakeGreen, pravix::kFieldPublic, pravix::Ref<HelmAction>);
    PRAVIX_FIELD(MakeRed, pravix::kFieldPublic, pravix::Ref<HelmAction>);
    PRAVIX_FIELD(MakeBlue, pravix::kFieldPublic, pravix::Ref<HelmAction>);
    PRAVIX_FIELD(MakeYellow, pravix::kFieldPublic, pravix::Ref<HelmAction>);
    PRAVIX_FIELD(TurnLeft, pravix::kFieldPublic, pravix::Ref<HelmAction>);
    PRAVIX_FIELD(TurnRight, pravix::kFieldPublic, pravix::Ref<HelmAction>);
    PRAVIX_FIELD(TurnUp, pravix::kFieldPublic, pravix::Ref<HelmAction>);
    PRAVIX_FIELD(TurnDown, pravix::kFieldPublic, pravix::Ref<HelmAction>);
    PRAVIX_FIELD(TurnAxes, pravix::kFieldPublic, pravix::Ref<HelmStickAction>);
};
} // namespace Game
