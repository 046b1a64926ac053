// Start-up of the particle tests: the player's start-up of the modules the binary links and their
// classes, with the rigid-body stand-in the emitter-velocity tests find by class ID.
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"
#include "Runtime/ParticleSystem/tests/ParticleTestPhysics.h"

ClassTypeRecord particletests::ParticleTestRigidbody::s_TypeRecord;
void particletests::ParticleTestRigidbody::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<ParticleTestRigidbody>(&Tessaly::Component::s_TypeRecord, 54, "Rigidbody", "", false));
}

namespace
{
testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(
    new RegisteredClassesEnvironment({&particletests::ParticleTestRigidbody::RegisterObjectClass}));
} // namespace
