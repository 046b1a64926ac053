#include "managed/engine/Rigidbody.h"

#include "managed/engine/InternalCalls/RigidbodyCalls.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::Rigidbody, TessalyEngine::Component, "TessalyEngine.dll", "TessalyEngine",
                    "Rigidbody")
{
}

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
