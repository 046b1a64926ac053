#include "managed/engine/AnimationPlayableKinds.h"
#include "managed/engine/EngineClass.h"

namespace director = TessalyEngine::Experimental::Director;

ENGINE_VALUE_TYPE_NAMED(director::AnimationClipPlayable, "TessalyEngine.Experimental.Director", "AnimationClipPlayable")
{
}
ENGINE_VALUE_TYPE_NAMED(director::AnimationMixerPlayable, "TessalyEngine.Experimental.Director",
                        "AnimationMixerPlayable")
{
    c.Field("handle", &director::AnimationMixerPlayable::handle, pravix::kFieldPrivate);
}
ENGINE_VALUE_TYPE_NAMED(director::AnimationLayerMixerPlayable, "TessalyEngine.Experimental.Director",
                        "AnimationLayerMixerPlayable")
{
    c.Field("handle", &director::AnimationLayerMixerPlayable::handle, pravix::kFieldPrivate);
}
ENGINE_VALUE_TYPE_NAMED(director::AnimationOffsetPlayable, "TessalyEngine.Experimental.Director",
                        "AnimationOffsetPlayable")
{
    c.Field("handle", &director::AnimationOffsetPlayable::handle, pravix::kFieldPrivate);
}
