#include "managed/engine/Rigidbody2D.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/Rigidbody2DCalls.h"

ENGINE_CLASS(Rigidbody2D, TessalyEngine::Component) {}

namespace TessalyEngine
{
void Rigidbody2D::SetBodyType(RigidbodyType2D bodyType)
{
    InternalCalls::Rigidbody2DSetBodyType(this, bodyType);
}

void Rigidbody2D::SetKinematic(bool isKinematic)
{
    SetBodyType(isKinematic ? kRigidbodyType2DKinematic : kRigidbodyType2DDynamic);
}
} // namespace TessalyEngine
