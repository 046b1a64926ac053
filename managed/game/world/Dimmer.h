#pragma once
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Game.Dimmer: at Start, when `dim` is set, creates the tween library's screen fader and fades its tint
// to `alpha` at once, so a run's frame shows the fader over the scene. The screen texture's shader doubles
// the tint, so 0.25 lays the black fader over the view at half.
class Dimmer : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(Dimmer, TessalyEngine::PravixBehaviour)
public:
    Dimmer() = default;

    PRAVIX_MESSAGE(void, Start);

    PRAVIX_FIELD(dim, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(alpha, pravix::kFieldPublic, float) = 0.25f;
};
} // namespace Game
