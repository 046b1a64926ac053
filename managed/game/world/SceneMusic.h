#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Starts its scene's music when it starts: the track by the second name, or, without a first name, the
// second name's music after a short delay.
class SceneMusic : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SceneMusic, TessalyEngine::PravixBehaviour)
public:
    SceneMusic() = default;

    PRAVIX_MESSAGE(void, Start) { Play(); }
    void Play();

    PRAVIX_FIELD(firstMusic, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(secondMusic, pravix::kFieldPublic, pravix::Ref<pravix::String>);
};
} // namespace Game
