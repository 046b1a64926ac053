#pragma once

#include "managed/game/input/HelmCustomProfile.h"

namespace Game
{
// The game's keyboard-and-mouse profile: WASD or the arrows for the left stick, the pointer's movement for
// the right stick at a tenth of the raw axis, the wheel for the triggers, mouse buttons and a few keys for
// the face buttons. The lifecycle component creates it when its settings name it.
class GameKeyboardProfile : public HelmCustomProfile
{
    PRAVIX_OBJECT(GameKeyboardProfile, HelmCustomProfile)
public:
    GameKeyboardProfile();
};
} // namespace Game
