#pragma once

#include "managed/game/services/MessageButton.h"

namespace Game
{
// A message button whose argument is a number, sent when its text argument is empty. The picker's click
// and highlight are the button's OnClick and SetHeld. Main thread only.
class PickTarget : public MessageButton
{
    PRAVIX_OBJECT(PickTarget, MessageButton)
public:
    PickTarget() = default;

    PRAVIX_FIELD(numberArgument, pravix::kFieldPublic, float) = 0;

protected:
    void SendClickMessage() override;
};
} // namespace Game
