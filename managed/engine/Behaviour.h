#pragma once
#include "managed/engine/Component.h"

namespace TessalyEngine
{
// TessalyEngine.Behaviour: a component that can be switched on and off.
class Behaviour : public Component
{
    PRAVIX_OBJECT(Behaviour, Component)
public:
    Behaviour() = default;

    bool GetEnabled();
    void SetEnabled(bool enabled);
    // Enabled inside an active game object.
    bool GetIsActiveAndEnabled();
};
} // namespace TessalyEngine
