#pragma once
#include "managed/engine/Behaviour.h"
#include "managed/engine/Color.h"

namespace TessalyEngine
{
// TessalyEngine.Light: the scripts' handle on a light component; its colour is the engine's.
class Light : public Behaviour
{
    PRAVIX_OBJECT(Light, Behaviour)
public:
    Light() = default;

    Color GetColor();
    void SetColor(Color color);
};
} // namespace TessalyEngine
