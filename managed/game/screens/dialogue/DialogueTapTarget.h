#pragma once
#include "managed/game/state/PickTarget.h"

namespace Game
{
// On the dialogue box's root, beside its collider: the pointer picker's click on the box is the box's tap.
class DialogueTapTarget : public PickTarget
{
    PRAVIX_OBJECT(DialogueTapTarget, PickTarget)
public:
    DialogueTapTarget() = default;

    void OnClick() override;
};
} // namespace Game
