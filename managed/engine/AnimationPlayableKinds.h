#pragma once
#include "managed/engine/AnimationPlayable.h"

// The animation node kinds an animator's graph is built of, as scripts see them: each carries the node's
// handle, which the director's casts hand over, and converts to the handle and to the animation node it is.
namespace TessalyEngine::Experimental::Director
{
// TessalyEngine.Experimental.Director.AnimationClipPlayable: a node that samples one clip.
struct AnimationClipPlayable
{
    PRAVIX_VALUE_TYPE(AnimationClipPlayable)

    PRAVIX_FIELD(handle, pravix::kFieldPrivate, Playable);

    Playable GetHandle() const { return handle; }
    operator Playable() const { return handle; }
    operator AnimationPlayable() const { return AnimationPlayable{handle}; }
};

// TessalyEngine.Experimental.Director.AnimationMixerPlayable: a node that blends its inputs by weight.
struct AnimationMixerPlayable
{
    PRAVIX_VALUE_TYPE(AnimationMixerPlayable)

    PRAVIX_FIELD(handle, pravix::kFieldPrivate, Playable);

    Playable GetHandle() const { return handle; }
    operator Playable() const { return handle; }
    operator AnimationPlayable() const { return AnimationPlayable{handle}; }
};

// TessalyEngine.Experimental.Director.AnimationLayerMixerPlayable: a node that stacks its inputs as layers.
struct AnimationLayerMixerPlayable
{
    PRAVIX_VALUE_TYPE(AnimationLayerMixerPlayable)

    PRAVIX_FIELD(handle, pravix::kFieldPrivate, Playable);

    Playable GetHandle() const { return handle; }
    operator Playable() const { return handle; }
    operator AnimationPlayable() const { return AnimationPlayable{handle}; }
};

// TessalyEngine.Experimental.Director.AnimationOffsetPlayable: no native node is of this kind, so no cast
// produces one; the animation table still finds the class.
struct AnimationOffsetPlayable
{
    PRAVIX_VALUE_TYPE(AnimationOffsetPlayable)

    PRAVIX_FIELD(handle, pravix::kFieldPrivate, Playable);

    Playable GetHandle() const { return handle; }
    operator Playable() const { return handle; }
    operator AnimationPlayable() const { return AnimationPlayable{handle}; }
};
} // namespace TessalyEngine::Experimental::Director
