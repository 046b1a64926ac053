#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class ActionResolver;

// Beside a unit's or board object's resolver: once its health falls to 0 it explodes, a single time. The
// other side's units within two cells are defeated outright, the party's units next to it take damage, and
// when the other side was hit the stage's area-effect goals are completed. Main thread only.
class DeathBlast : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(DeathBlast, TessalyEngine::PravixBehaviour)
public:
    DeathBlast() = default;

    static constexpr pravix::TextConstant<"death_blast"> EffectName{};
    static constexpr pravix::TextConstant<"death_blast"> SoundName{};
    static constexpr int32_t kEffectFrames = 13;
    static constexpr int32_t kEffectFramesPerSecond = 10;
    static constexpr float kEffectRise = 0.04f;
    static constexpr float kSoundVolume = 0.6f;
    static constexpr int32_t kOtherSideRadius = 2;
    static constexpr int32_t kPartyRadius = 1;

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, Update);
    pravix::Routine MakeBlastRoutine();

    PRAVIX_FIELD(cellX, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(cellY, pravix::kFieldPublic, float) = 0;
    // What each party unit in reach takes.
    PRAVIX_FIELD(damage, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(info, pravix::kFieldPublic, pravix::Ref<ActionResolver>);
    PRAVIX_FIELD(started, pravix::kFieldPublic, bool) = false;
};
} // namespace Game
