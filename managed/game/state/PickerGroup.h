#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/state/PickTarget.h"

namespace Game
{
// A named group of the board's pick targets: its focus list holds the targets below it, rebuilt when units
// arriving by a scene script have changed what stands there.
class PickerGroup : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(PickerGroup, TessalyEngine::PravixBehaviour)
public:
    PickerGroup() = default;

    // The pick targets under the group's object, inactive ones too, in hierarchy order.
    void RebuildFocusList();

    PRAVIX_FIELD(focusList, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<PickTarget>>>);
};
} // namespace Game
