#include "managed/game/effects/SampleActionSet.h"

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/actions/HelmKeyBinding.h"

GAME_CLASS(SampleActionSet, Game::HelmActionSet) {}

namespace Game
{
SampleActionSet::SampleActionSet()
{
    actionA = AddNamedAction(pravix::Literal<"Primary">());
    actionB = AddNamedAction(pravix::Literal<"Secondary">());
    actionC = AddNamedAction(pravix::Literal<"Left">());
    actionD = AddNamedAction(pravix::Literal<"Right">());
    actionE = AddNamedAction(pravix::Literal<"Up">());
    actionF = AddNamedAction(pravix::Literal<"Down">());
    move = AddStickAction(actionC, actionD, actionF, actionE);
}

SampleActionSet* SampleActionSet::CreateWithDefaultBindings()
{
    auto* set = pravix::NewObject<SampleActionSet>();
    set->actionA->AddStandardBinding(HelmKeyChord::FromKeys({HelmKeyId::Shift, HelmKeyId::A}));
    set->actionA->AddStandardBinding(15);
    for (int32_t mouse : {1, 8})
        set->actionA->AddStandardMouseBinding(mouse);
    set->actionB->AddStandardBinding(HelmKeyChord::FromKeys({HelmKeyId::Space}));
    for (int32_t control : {17, 24, 27})
        set->actionB->AddStandardBinding(control);
    set->actionB->AddStandardMouseBinding(9);
    struct Direction
    {
        HelmAction* action;
        HelmKeyId key;
        int32_t control;
        int32_t secondControl;
        int32_t mouse;
    };
    const Direction directions[] = {{set->actionC, HelmKeyId::LeftArrow, 3, 13, 4},
                                    {set->actionD, HelmKeyId::RightArrow, 4, 14, 5},
                                    {set->actionE, HelmKeyId::UpArrow, 1, 11, 7},
                                    {set->actionF, HelmKeyId::DownArrow, 2, 12, 6}};
    for (const Direction& d : directions)
    {
        d.action->AddStandardBinding(HelmKeyChord::FromKeys({d.key}));
        d.action->AddStandardBinding(d.control);
        d.action->AddStandardBinding(d.secondControl);
        d.action->AddStandardMouseBinding(d.mouse);
    }
    HelmCaptureOptions* options = set->CaptureOptions();
    options->UnmappedDevices = true;
    options->BindingLimit = kBindingLimit;
    options->FoundFilter = HelmCaptureOptions::Filter::Create(set, &SampleActionSet::AcceptFound);
    options->AddedHandler = HelmCaptureOptions::Added::Create(set, &SampleActionSet::LogAdded);
    options->RejectedHandler = HelmCaptureOptions::Rejected::Create(set, &SampleActionSet::LogRejected);
    return set;
}

bool SampleActionSet::AcceptFound(HelmAction* action, HelmBinding* binding)
{
    auto* key = dynamic_cast<HelmKeyBinding*>(binding);
    if (key != nullptr && key->Chord() == HelmKeyChord::FromKeys({HelmKeyId::Escape}))
    {
        action->CancelCapture();
        return false;
    }
    return true;
}

void SampleActionSet::LogAdded(HelmAction* action, HelmBinding* binding)
{
    pravix::String* parts[] = {AddedText(),
                               action->Name(),
                               pravix::Literal<": ">(),
                               binding->DeviceLabel(),
                               pravix::Literal<" ">(),
                               binding->ControlLabel()};
    pravix::String* text = pravix::String::Empty();
    for (pravix::String* part : parts)
        text = pravix::String::Concat(text, part);
    TessalyEngine::Debug::WriteInfo(text);
}

void SampleActionSet::LogRejected(HelmAction*, HelmBinding*, HelmCaptureRejection rejection)
{
    TessalyEngine::Debug::WriteInfo(
        pravix::String::Concat(RejectedText(), pravix::Int32::ToString(static_cast<int32_t>(rejection))));
}
} // namespace Game
