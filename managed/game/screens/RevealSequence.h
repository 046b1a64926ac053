#pragma once

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// A timed reveal played from the start: after a pause a flash shows for a second, then the animated
// object's sprite animation takes its revealed frames and restarts every three seconds of scaled time
// for as long as the object lives.
class RevealSequence : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(RevealSequence, TessalyEngine::PravixBehaviour)
public:
    RevealSequence() = default;

    static constexpr float kFlashDelay = 2.3f;
    static constexpr float kFlashSeconds = 1.0f;
    static constexpr float kAfterFlash = 0.7f;
    static constexpr float kRestartInterval = 3.0f;
    static constexpr pravix::TextConstant<"Revealed"> RevealedPrefix{};

    PRAVIX_MESSAGE(void, Start);
    pravix::Routine Run();

    PRAVIX_FIELD(AnimatedObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(FlashObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
};
} // namespace Game
