#include "managed/game/world/DuelOpponent.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(DuelAttack, pravix::Object)
{
    c.Flags(pravix::kTypeSerializable);
    c.Field("name", &Game::DuelAttack::name);
    c.Field("animationSuffix", &Game::DuelAttack::animationSuffix);
    c.Field("chargeAnimation", &Game::DuelAttack::chargeAnimation);
    c.Field("sound", &Game::DuelAttack::sound);
    c.Field("hitShare", &Game::DuelAttack::hitShare);
    c.Field("chanceWeight", &Game::DuelAttack::chanceWeight);
    c.Field("cooldown", &Game::DuelAttack::cooldown);
    c.Field("baseDamage", &Game::DuelAttack::baseDamage);
    c.Field("healOpponent", &Game::DuelAttack::healOpponent);
    c.Field("cooldownAllParts", &Game::DuelAttack::cooldownAllParts);
    c.Field("cooldownRandomPart", &Game::DuelAttack::cooldownRandomPart);
    c.Field("detonationDamage", &Game::DuelAttack::detonationDamage);
    c.Field("modifierDuration", &Game::DuelAttack::modifierDuration);
    c.Field("opponentEffectName", &Game::DuelAttack::opponentEffectName);
    c.Field("hiddenFlag", &Game::DuelAttack::hiddenFlag);
    c.Field("fighterDefence", &Game::DuelAttack::fighterDefence);
    c.Field("fighterHitChance", &Game::DuelAttack::fighterHitChance);
    c.Field("fighterHealPerTurn", &Game::DuelAttack::fighterHealPerTurn);
    c.Field("fighterDamageFactor", &Game::DuelAttack::fighterDamageFactor);
    c.Field("fighterDamagePerTurn", &Game::DuelAttack::fighterDamagePerTurn);
    c.Field("fighterDetonates", &Game::DuelAttack::fighterDetonates);
    c.Field("opponentDefence", &Game::DuelAttack::opponentDefence);
    c.Field("opponentHealPerTurn", &Game::DuelAttack::opponentHealPerTurn);
}

GAME_CLASS(DuelOpponent, TessalyEngine::PravixBehaviour)
{
    c.Field("animationPrefix", &Game::DuelOpponent::animationPrefix);
    c.Field("introAnimation", &Game::DuelOpponent::introAnimation);
    c.Field("baseHp", &Game::DuelOpponent::baseHp);
    c.Field("armour", &Game::DuelOpponent::armour);
    c.Field("defaultAttack", &Game::DuelOpponent::defaultAttack);
    c.Field("specialAttacks", &Game::DuelOpponent::specialAttacks);
    c.Field("counterAttack", &Game::DuelOpponent::counterAttack);
    c.Field("pieces", &Game::DuelOpponent::pieces);
}

namespace Game
{
using pravix::String;

DuelAttack::DuelAttack()
    : name(String::Empty()), animationSuffix(String::Empty()), chargeAnimation(String::Empty()), sound(String::Empty()),
      opponentEffectName(String::Empty())
{
}

DuelOpponent::DuelOpponent()
    : animationPrefix(String::Empty()), introAnimation(String::Empty()), defaultAttack(pravix::NewObject<DuelAttack>()),
      specialAttacks(pravix::NewObject<pravix::List<pravix::Ref<DuelAttack>>>())
{
}

bool DuelOpponent::HasCounterAttack() const
{
    return counterAttack.Get() != nullptr && !String::IsNullOrEmpty(counterAttack->name);
}

int32_t DuelOpponent::PieceSumA()
{
    return pieces.Get() != nullptr ? pieces->SumA() : 0;
}

float DuelOpponent::PieceSumB()
{
    return pieces.Get() != nullptr ? pieces->SumB() : 0;
}

float DuelOpponent::PieceSumC()
{
    return pieces.Get() != nullptr ? pieces->SumC() : 0;
}

int32_t DuelOpponent::PieceSumD()
{
    return pieces.Get() != nullptr ? pieces->SumD() : 0;
}

int32_t DuelOpponent::PieceSumE()
{
    return pieces.Get() != nullptr ? pieces->SumE() : 0;
}

float DuelOpponent::PieceSumF()
{
    return pieces.Get() != nullptr ? pieces->SumF() : 0;
}

int32_t DuelOpponent::PieceSumG()
{
    return pieces.Get() != nullptr ? pieces->SumG() : 0;
}

int32_t DuelOpponent::PieceSumH()
{
    return pieces.Get() != nullptr ? pieces->SumH() : 0;
}
} // namespace Game
