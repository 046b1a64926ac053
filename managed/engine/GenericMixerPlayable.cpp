#include "managed/engine/GenericMixerPlayable.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/GenericMixerPlayableCalls.h"

ENGINE_VALUE_TYPE_NAMED(TessalyEngine::Experimental::Director::GenericMixerPlayable,
                        "TessalyEngine.Experimental.Director", "GenericMixerPlayable")
{
}
ENGINE_CLASS_NAMED(TessalyEngine::Experimental::Director::ScriptPlayable, pravix::Object,
                   "TessalyEngine.Experimental.Director", "ScriptPlayable")
{
}

namespace TessalyEngine::Experimental::Director
{
GenericMixerPlayable GenericMixerPlayable::Create()
{
    GenericMixerPlayable mixer;
    InternalCalls::GenericMixerPlayableInternalCreate(&mixer);
    return mixer;
}
} // namespace TessalyEngine::Experimental::Director
