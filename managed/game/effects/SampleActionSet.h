#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/game/input/actions/HelmAction.h"
#include "managed/game/input/actions/HelmActionSet.h"
#include "managed/game/input/actions/HelmStickAction.h"

namespace Game
{
// The bindings sample's actions: two buttons and four directions that also make one stick.
class SampleActionSet : public HelmActionSet
{
    PRAVIX_OBJECT(SampleActionSet, HelmActionSet)
public:
    SampleActionSet();

    // The set with its standard bindings on keys, pad controls and the mouse; captures take unrecognised
    // controllers, at most three bindings an action, and Escape ends a capture rather than binding.
    static SampleActionSet* CreateWithDefaultBindings();

    // The capture handlers: Escape cancels the capture and is refused, anything else is taken; what is
    // added and what is refused is logged.
    bool AcceptFound(HelmAction* action, HelmBinding* binding);
    void LogAdded(HelmAction* action, HelmBinding* binding);
    void LogRejected(HelmAction* action, HelmBinding* binding, HelmCaptureRejection rejection);

    static constexpr int32_t kBindingLimit = 3;
    static constexpr pravix::TextConstant<"SampleActionSet: bound "> AddedText{};
    static constexpr pravix::TextConstant<"SampleActionSet: refused a binding, code "> RejectedText{};

    pravix::Ref<HelmAction> actionA;
    pravix::Ref<HelmAction> actionB;
    pravix::Ref<HelmAction> actionC;
    pravix::Ref<HelmAction> actionD;
    pravix::Ref<HelmAction> actionE;
    pravix::Ref<HelmAction> actionF;
    pravix::Ref<HelmStickAction> move;
};
} // namespace Game
