#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/game/input/actions/HelmAction.h"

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

    static pravix::String* MakeGreenName() { return pravix::Literal<"Make Green">(); }
    static pravix::String* MakeRedName() { return pravix::Literal<"Make Red">(); }
    static pravix::String* MakeBlueName() { return pravix::Literal<"Make Blue">(); }
    static pravix::String* MakeYellowName() { return pravix::Literal<"Make Yellow">(); }
    static pravix::String* TurnLeftName() { return pravix::Literal<"Turn Left">(); }
    static pravix::String* TurnRightName() { return pravix::Literal<"Turn Right">(); }
    static pravix::String* TurnUpName() { return pravix::Literal<"Turn Up">(); }
    static pravix::String* TurnDownName() { return pravix::Literal<"Turn Down">(); }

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
