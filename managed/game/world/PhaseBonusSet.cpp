#include "managed/game/world/PhaseBonusSet.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(PhaseBonusSet, TessalyEngine::PravixBehaviour) {}

namespace Game
{
PhaseBonusSet::PhaseBonusSet()
    : textA(pravix::Literal<"Phase bonus">()), textB(pravix::Literal<"Lasting for the phase">()),
      bonusEntries(pravix::NewObject<pravix::List<pravix::Ref<PhaseBonusEntry>>>())
{
}

template <class T> T PhaseBonusSet::Sum(T PhaseBonusEntry::*value)
{
    T total = 0;
    for (int32_t i = 0; i < bonusEntries->Count(); i++)
    {
        PhaseBonusEntry* entry = (*bonusEntries)[i];
        if (PhaseBonusEntry::IsActiveInPhase(entry))
            total += entry->*value;
    }
    return total;
}

int32_t PhaseBonusSet::SumA()
{
    return Sum(&PhaseBonusEntry::valueA);
}
float PhaseBonusSet::SumB()
{
    return Sum(&PhaseBonusEntry::valueB);
}
float PhaseBonusSet::SumC()
{
    return Sum(&PhaseBonusEntry::valueC);
}
int32_t PhaseBonusSet::SumD()
{
    return Sum(&PhaseBonusEntry::valueD);
}
int32_t PhaseBonusSet::SumE()
{
    return Sum(&PhaseBonusEntry::valueE);
}
float PhaseBonusSet::SumF()
{
    return Sum(&PhaseBonusEntry::valueF);
}
int32_t PhaseBonusSet::SumG()
{
    return Sum(&PhaseBonusEntry::valueG);
}
int32_t PhaseBonusSet::SumH()
{
    return Sum(&PhaseBonusEntry::valueH);
}
} // namespace Game
