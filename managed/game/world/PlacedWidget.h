#pragma once
#include "managed/engine/Color.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Game.PlacedWidget: a widget the speech-line routines place; it keeps its widget's colour from the start.
class PlacedWidget : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(PlacedWidget, TessalyEngine::PravixBehaviour)
public:
    PlacedWidget() = default;

    PRAVIX_MESSAGE(void, Start);

    // The local position becomes (x, y, the local scale's z): the depth the placers keep is the scale's.
    void SetXY(float x, float y);

    PRAVIX_FIELD(baseColor, pravix::kFieldPublic, TessalyEngine::Color){0, 0, 0, 0};
};
} // namespace Game
