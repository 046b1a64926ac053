#pragma once
#include "managed/engine/Component.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Vector3.h"

namespace TessalyEngine
{
// TessalyEngine.Rigidbody: the members of the 3D physics body that scripts set.
class Rigidbody : public Component
{
    PRAVIX_OBJECT(Rigidbody, Component)
public:
    Rigidbody() = default;

    void SetUseGravity(bool useGravity);
    void SetIsKinematic(bool isKinematic);
    // Places the body at once, keeping its rotation.
    void SetPosition(Vector3 position);
    // A kinematic body is moved there by the next simulation step; another one is placed there.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
};
} // namespace TessalyEngine
