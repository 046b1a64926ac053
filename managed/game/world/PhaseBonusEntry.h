#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Eight bonus values of an extra scene and the first three phases they count in.
class PhaseBonusEntry : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(PhaseBonusEntry, TessalyEngine::PravixBehaviour)
public:
    PhaseBonusEntry() = default;

    // Whether the entry counts in the scene player's current phase; never from phase 3 on.
    static bool IsActiveInPhase(PhaseBonusEntry* entry);

    int32_t valueA = 0;
    float valueB = 0;
    float valueC = 0;
    int32_t valueD = 0;
    int32_t valueE = 0;
    float valueF = 0;
    int32_t valueG = 0;
    int32_t valueH = 0;
    bool inPhase0 = true;
    bool inPhase1 = true;
    bool inPhase2 = true;
};
} // namespace Game
