#include "managed/game/screens/ColorSpinActions.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmControlType.h"
#include "managed/game/input/actions/HelmKeyChord.h"
#include "managed/game/input/actions/HelmKeyId.h"

GAME_CLASS(ColorSpinActions, Game::HelmActionSet) {}

namespace Game
{
ColorSpinActions::ColorSpinActions()
{
    MakeGreen = AddNamedAction(MakeGreenName());
    MakeRed = AddNamedAction(MakeRedName());
    MakeBlue = AddNamedAction(MakeBlueName());
    MakeYellow = AddNamedAction(MakeYellowName());
    TurnLeft = AddNamedAction(TurnLeftName());
    TurnRight = AddNamedAction(TurnRightName());
    TurnUp = AddNamedAction(TurnUpName());
    TurnDown = AddNamedAction(TurnDownName());
    TurnAxes = AddStickAction(TurnLeft, TurnRight, TurnDown, TurnUp);
}

ColorSpinActions* ColorSpinActions::NewForKeyboard()
{
    auto* set = pravix::NewObject<ColorSpinActions>();
    const auto bind = [](HelmAction* action, HelmKeyId key)
    { action->AddStandardBinding(HelmKeyChord::FromKeys({key})); };
    bind(set->MakeGreen, HelmKeyId::A);
    bind(set->MakeRed, HelmKeyId::S);
    bind(set->MakeBlue, HelmKeyId::D);
    bind(set->MakeYellow, HelmKeyId::F);
    bind(set->TurnUp, HelmKeyId::UpArrow);
    bind(set->TurnDown, HelmKeyId::DownArrow);
    bind(set->TurnLeft, HelmKeyId::LeftArrow);
    bind(set->TurnRight, HelmKeyId::RightArrow);
    return set;
}

ColorSpinActions* ColorSpinActions::NewForController()
{
    auto* set = pravix::NewObject<ColorSpinActions>();
    const auto bind = [](HelmAction* action, HelmControlType control)
    { action->AddStandardBinding(static_cast<int32_t>(control)); };
    bind(set->MakeGreen, HelmControlType::FaceButton1);
    bind(set->MakeRed, HelmControlType::FaceButton2);
    bind(set->MakeBlue, HelmControlType::FaceButton3);
    bind(set->MakeYellow, HelmControlType::FaceButton4);
    bind(set->TurnUp, HelmControlType::LeftStickUp);
    bind(set->TurnDown, HelmControlType::LeftStickDown);
    bind(set->TurnLeft, HelmControlType::LeftStickLeft);
    bind(set->TurnRight, HelmControlType::LeftStickRight);
    bind(set->TurnUp, HelmControlType::DPadUp);
    bind(set->TurnDown, HelmControlType::DPadDown);
    bind(set->TurnLeft, HelmControlType::DPadLeft);
    bind(set->TurnRight, HelmControlType::DPadRight);
    return set;
}
} // namespace Game
