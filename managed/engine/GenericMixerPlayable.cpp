#include "managed/engine/GenericMixerPlayable.h"

#include "managed/engine/InternalCalls/GenericMixerPlayableCalls.h"

PRAVIX_DEFINE_VALUE_TYPE(TessalyEngine::Experimental::Director::GenericMixerPlayable, "TessalyEngine.dll",
                         "TessalyEngine.Experimental.Director", "GenericMixerPlayable")
{
    c.Field("handle", &TessalyEngine::Experimental::Director::GenericMixerPlayable::handle, pravix::kFieldPrivate);
}
PRAVIX_DEFINE_CLASS(TessalyEngine::Experimental::Director::ScriptPlayable, pravix::Object, "TessalyEngine.dll",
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
