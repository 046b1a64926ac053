#include "managed/game/world/DuelAttack.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(DuelAttack, pravix::Object)
{
    c.Flags(pravix::kTypeSerializable);
}

namespace Game
{
using pravix::String;

DuelAttack::DuelAttack()
    : name(String::Empty()), animationSuffix(String::Empty()), chargeAnimation(String::Empty()), sound(String::Empty()),
      opponentEffectName(String::Empty())
{
}
} // namespace Game
