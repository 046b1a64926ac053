#include "managed/engine/Rigidbody.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/RigidbodyCalls.h"

ENGINE_CLASS(Rigidbody, TessalyEngine::Component) {}

namespace TessalyEngine
{
void Rigidbody::SetUseGravity(bool useGravity)
{
    InternalCalls::RigidbodySetUseGravity(this, useGravity);
}

void Rigidbody::SetIsKinematic(bool isKinematic)
{
    InternalCalls::RigidbodySetIsKinematic(this, isKinematic);
}

void Rigidbody::SetPosition(Vector3 position)
{
    InternalCalls::RigidbodySetPosition(this, &position);
}

void Rigidbody::MovePosition(Vector3 position)
{
    InternalCalls::RigidbodyMovePosition(this, &position);
}

void Rigidbody::MoveRotation(Quaternion rotation)
{
    InternalCalls::RigidbodyMoveRotation(this, &rotation);
}
} // namespace TessalyEngine
