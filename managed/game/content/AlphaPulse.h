#pragma once

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Swings its object's alpha to alphaB and back to alphaA, each way over period seconds, while enabled.
// Main thread only.
class AlphaPulse : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(AlphaPulse, TessalyEngine::PravixBehaviour)
public:
    AlphaPulse() = default;

    static constexpr pravix::TextConstant<"MakePulseRoutine"> RoutineName{};

    PRAVIX_MESSAGE(void, OnEnable);
    PRAVIX_MESSAGE(void, OnDisable);
    PRAVIX_MESSAGE(pravix::Routine, MakePulseRoutine);

    PRAVIX_FIELD(alphaA, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(alphaB, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(period, pravix::kFieldPublic, float) = 0;
};
} // namespace Game
