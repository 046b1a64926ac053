#pragma once

#include "managed/game/world/MessageButton.h"

namespace Game
{
// A button the pointer picker clicks and highlights: a message button whose argument is a number, sent
// when its text argument is empty. Highlighting is the button's hold: with repeatWhileHeld set it repeats
// the press while highlighted. Main thread only.
class PickTarget : public MessageButton
{
    PRAVIX_OBJECT(PickTarget, MessageButton)
public:
    PickTarget() = default;

    virtual void Click() { OnClick(); }
    virtual void SetHighlighted(bool highlighted) { SetHeld(highlighted); }

    float numberArgument = 0;

protected:
    void SendClickMessage() override;
};
} // namespace Game
