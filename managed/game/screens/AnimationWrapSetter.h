#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Sets one named state of the animation beside it to loop when it starts; it plays nothing itself.
class AnimationWrapSetter : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(AnimationWrapSetter, TessalyEngine::PravixBehaviour)
public:
    AnimationWrapSetter() = default;

    // Without an animation or a state of that name nothing changes.
    PRAVIX_MESSAGE(void, Start);

    PRAVIX_FIELD(clipName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
};
} // namespace Game
