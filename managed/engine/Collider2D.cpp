#include "managed/engine/Collider2D.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/BoxCollider2DCalls.h"
#include "managed/engine/InternalCalls/Collider2DCalls.h"

ENGINE_CLASS(Collider2D, TessalyEngine::Behaviour) {}
ENGINE_CLASS(BoxCollider2D, TessalyEngine::Collider2D) {}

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
