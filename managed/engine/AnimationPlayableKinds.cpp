#include "managed/engine/AnimationPlayableKinds.h"
#include "managed/engine/EngineClass.h"

namespace director = TessalyEngine::Experimental::Director;

ENGINE_VALUE_TYPE_NAMED(director::AnimationClipPlayable, "TessalyEngine.Experimental.Director", "AnimationClipPlayable")
{
}
ENGINE_VALUE_TYPE_NAMED(director::AnimationMixerPlayable, "TessalyEngine.Experimental.Director",
                        "AnimationMixerPlayable")
{
}
ENGINE_VALUE_TYPE_NAMED(director::AnimationLayerMixerPlayable, "TessalyEngine.Experimental.Director",
                        "AnimationLayerMixerPlayable")
{
}
ENGINE_VALUE_TYPE_NAMED(director::AnimationOffsetPlayable, "TessalyEngine.Experimental.Director",
                        "AnimationOffsetPlayable")
{
}
