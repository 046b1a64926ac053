#pragma once
#include "managed/engine/Playable.h"

namespace TessalyEngine::Experimental::Director
{
// TessalyEngine.Experimental.Director.GenericMixerPlayable: a plain node that only mixes its inputs.
struct GenericMixerPlayable
{
    PRAVIX_VALUE_TYPE(GenericMixerPlayable)

    PRAVIX_FIELD(handle, pravix::kFieldPrivate, Playable);

    static GenericMixerPlayable Create();
    Playable GetHandle() const { return handle; }
    void Destroy() const { handle.Destroy(); }
    operator Playable() const { return handle; }
};

// TessalyEngine.Experimental.Director.ScriptPlayable: the base of playables written as scripts.
class ScriptPlayable : public pravix::Object
{
    PRAVIX_OBJECT(ScriptPlayable, pravix::Object)
public:
    ScriptPlayable() = default;
};
} // namespace TessalyEngine::Experimental::Director
