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

    PRAVIX_FIELD(valueA, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(valueB, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(valueC, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(valueD, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(valueE, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(valueF, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(valueG, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(valueH, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(inPhase0, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(inPhase1, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(inPhase2, pravix::kFieldPublic, bool) = true;
};
} // namespace Game
