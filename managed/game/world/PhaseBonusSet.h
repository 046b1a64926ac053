#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/world/PhaseBonusEntry.h"

namespace Game
{
// An extra scene's bonus entries, summed value by value over those active in the current phase.
class PhaseBonusSet : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(PhaseBonusSet, TessalyEngine::PravixBehaviour)
public:
    PhaseBonusSet();

    int32_t SumA();
    float SumB();
    float SumC();
    int32_t SumD();
    int32_t SumE();
    float SumF();
    int32_t SumG();
    int32_t SumH();

    PRAVIX_FIELD(textA, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(textB, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(bonusEntries, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<PhaseBonusEntry>>>);

private:
    // The sum in list order, from 0 of the value's own type.
    template <class T> T Sum(T PhaseBonusEntry::*value);
};
} // namespace Game
