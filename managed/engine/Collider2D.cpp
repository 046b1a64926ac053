#include "managed/engine/Collider2D.h"

#include "managed/engine/InternalCalls/BoxCollider2DCalls.h"
#include "managed/engine/InternalCalls/Collider2DCalls.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::Collider2D, TessalyEngine::Behaviour, "TessalyEngine.dll", "TessalyEngine",
                    "Collider2D")
{
}
PRAVIX_DEFINE_CLASS(TessalyEngine::BoxCollider2D, TessalyEngine::Collider2D, "TessalyEngine.dll", "TessalyEngine",
                    "BoxCollider2D")
{
}

namespace TessalyEngine
{
void Collider2D::SetIsTrigger(bool isTrigger)
{
    InternalCalls::Collider2DSetIsTrigger(this, isTrigger);
}

void Collider2D::SetOffset(Vector2 offset)
{
    InternalCalls::Collider2DSetOffset(this, &offset);
}

void BoxCollider2D::SetSize(Vector2 size)
{
    InternalCalls::BoxCollider2DSetSize(this, &size);
}
} // namespace TessalyEngine
