#include "managed/engine/AnimationPlayableKinds.h"

namespace director = TessalyEngine::Experimental::Director;

PRAVIX_DEFINE_VALUE_TYPE(director::AnimationClipPlayable, "TessalyEngine.dll", "TessalyEngine.Experimental.Director",
                         "AnimationClipPlayable")
{
    c.Field("handle", &director::AnimationClipPlayable::handle, pravix::kFieldPrivate);
}
PRAVIX_DEFINE_VALUE_TYPE(director::AnimationMixerPlayable, "TessalyEngine.dll", "TessalyEngine.Experimental.Director",
                         "AnimationMixerPlayable")
{
    c.Field("handle", &director::AnimationMixerPlayable::handle, pravix::kFieldPrivate);
}
PRAVIX_DEFINE_VALUE_TYPE(director::AnimationLayerMixerPlayable, "TessalyEngine.dll",
                         "TessalyEngine.Experimental.Director", "AnimationLayerMixerPlayable")
{
    c.Field("handle", &director::AnimationLayerMixerPlayable::handle, pravix::kFieldPrivate);
}
PRAVIX_DEFINE_VALUE_TYPE(director::AnimationOffsetPlayable, "TessalyEngine.dll", "TessalyEngine.Experimental.Director",
                         "AnimationOffsetPlayable")
{
    c.Field("handle", &director::AnimationOffsetPlayable::handle, pravix::kFieldPrivate);
}
