#pragma once
#include "managed/engine/Component.h"

namespace TessalyEngine
{
// TessalyEngine.Transform: every game object's first component. Its own members join with the transform
// API; until then it is what game objects, components and cloning hand out and take as a parent.
class Transform : public Component
{
    PRAVIX_OBJECT(Transform, Component)
public:
    Transform() = default;
};
} // namespace TessalyEngine
