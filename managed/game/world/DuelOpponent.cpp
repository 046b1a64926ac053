#include "managed/game/world/DuelOpponent.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(DuelOpponent, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;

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
