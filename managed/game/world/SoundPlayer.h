#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Plays one sound effect by name when it starts, as its scene sets it up.
class SoundPlayer : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SoundPlayer, TessalyEngine::PravixBehaviour)
public:
    SoundPlayer() = default;

    PRAVIX_MESSAGE(void, Start) { Play(); }
    void Play();

    PRAVIX_FIELD(clipName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(delay, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(volume, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
