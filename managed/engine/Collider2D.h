#pragma once
#include "managed/engine/Behaviour.h"
#include "managed/engine/Vector2.h"

namespace TessalyEngine
{
// TessalyEngine.Collider2D: the 2D collision shape of a game object, as far as scripts set it.
class Collider2D : public Behaviour
{
    PRAVIX_OBJECT(Collider2D, Behaviour)
public:
    Collider2D() = default;

    void SetIsTrigger(bool isTrigger);
    void SetOffset(Vector2 offset);
};

// TessalyEngine.BoxCollider2D: a box given by its size around the collider's offset.
class BoxCollider2D : public Collider2D
{
    PRAVIX_OBJECT(BoxCollider2D, Collider2D)
public:
    BoxCollider2D() = default;

    void SetSize(Vector2 size);
};
} // namespace TessalyEngine
