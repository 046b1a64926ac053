#pragma once
#include <cstdint>

#include "managed/engine/Component.h"

namespace TessalyEngine
{
// TessalyEngine.RigidbodyType2D: the 2D body's type; other values pass through to the physics module.
enum RigidbodyType2D : int32_t
{
    kRigidbodyType2DDynamic = 0,
    kRigidbodyType2DKinematic = 1,
};

// TessalyEngine.Rigidbody2D: the members of the 2D physics body that scripts set.
class Rigidbody2D : public Component
{
    PRAVIX_OBJECT(Rigidbody2D, Component)
public:
    Rigidbody2D() = default;

    void SetBodyType(RigidbodyType2D bodyType);
    // Kinematic or dynamic.
    void SetKinematic(bool isKinematic);
};
} // namespace TessalyEngine
