#include "Runtime/Audio/source/AudioMotion.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Time/TimeManager.h"
#include "Runtime/Transform/Transform.h"

const Transform& GetComponentTransform(const Tessaly::Component& component)
{
    return *static_cast<const Transform*>(component.GetGameObject().FindTransform());
}

Vector3f MotionVelocity(const Vector3f& lastPosition, const Vector3f& position)
{
    const TimeManager* time = GetTimeManager();
    const float inverseDelta = time != nullptr ? time->GetInvDeltaTime() : 1.0f;
    return (position - lastPosition) * inverseDelta;
}
