#pragma once
#include "managed/engine/Color.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"

namespace Game
{
// Receives the marker tweens' values on the widget's object.
class CellMarkerSize : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(CellMarkerSize, TessalyEngine::PravixBehaviour)
public:
    CellMarkerSize() = default;
    // Sets the widget's width and height, truncated.
    PRAVIX_MESSAGE(void, ApplyMarkerSize, TessalyEngine::Vector2 size);
    PRAVIX_MESSAGE(void, ApplyMarkerAlpha, float alpha);
};
} // namespace Game
