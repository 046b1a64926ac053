#include "Runtime/Animation/Motion.h"

#include <cmath>

#include "Runtime/BaseClasses/TypeRegistry.h"

ClassTypeRecord Motion::s_TypeRecord;

void Motion::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<Motion>(&NamedObject::s_TypeRecord, kClassID, "Motion", "", true));
}

Motion::Motion(MemLabel label, ObjectCreationMode creationMode) : NamedObject(label, creationMode) {}

Motion::~Motion() = default;

void Motion::CleanupBeforeDestroy()
{
    m_Dependents.Clear();
    NamedObject::CleanupBeforeDestroy();
}

float Motion::GetApparentSpeed() const
{
    const kinetra::math::float3 speed = GetAverageSpeed();
    const float turning = GetAverageAngularSpeed() * 0.5f;
    return std::sqrt(speed.x * speed.x + speed.y * speed.y + speed.z * speed.z) * (1 + turning * turning);
}
