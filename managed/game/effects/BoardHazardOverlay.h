#pragma once

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
// An overlay on the board that fades in, then pulses its alpha and wobbles its six pieces until it is
// disabled. Starting it burns every party unit with a permanent damage-over-time effect.
// Main thread only.
class BoardHazardOverlay : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(BoardHazardOverlay, TessalyEngine::PravixBehaviour)
public:
    BoardHazardOverlay() = default;

    static constexpr int32_t kBurnPerTurn = 25;

    static constexpr pravix::TextConstant<"MakePulseRoutine"> PulseRoutineName{};
    static constexpr pravix::TextConstant<"MakeWobbleRoutine"> WobbleRoutineName{};

    // Begin runs at the start message and Stop when the overlay is disabled.
    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, OnDisable);
    void Begin();
    void Stop();

    pravix::Routine MakeFadeInRoutine();
    pravix::Routine MakeDimRoutine();
    PRAVIX_MESSAGE(pravix::Routine, MakePulseRoutine);
    PRAVIX_MESSAGE(pravix::Routine, MakeWobbleRoutine);

    PRAVIX_FIELD(piece1, pravix::kFieldPublic, pravix::Ref<KiteWidget>);
    PRAVIX_FIELD(piece2, pravix::kFieldPublic, pravix::Ref<KiteWidget>);
    PRAVIX_FIELD(piece3, pravix::kFieldPublic, pravix::Ref<KiteWidget>);
    PRAVIX_FIELD(piece4, pravix::kFieldPublic, pravix::Ref<KiteWidget>);
    PRAVIX_FIELD(piece5, pravix::kFieldPublic, pravix::Ref<KiteWidget>);
    PRAVIX_FIELD(piece6, pravix::kFieldPublic, pravix::Ref<KiteWidget>);
    PRAVIX_FIELD(hiddenOnStop, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);

private:
    // One half of a wobble cycle: pieces 1, 5, 3 move by sign × amount along x, pieces 4, 2, 6 the other way.
    void Swing(float sign, float seconds);
};
} // namespace Game
