// Start-up of the particle tests: the player's start-up of the modules the binary links and their
// classes, with the rigid-body stand-in the emitter-velocity tests find by class ID.
#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"
#include "Runtime/ParticleSystem/tests/ParticleTestPhysics.h"

ClassTypeRecord particletests::ParticleTestRigidbody::s_TypeRecord;
void particletests::ParticleTestRigidbody::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<ParticleTestRigidbody>(&Tessaly::Component::s_TypeRecord, 54, "Rigidbody", "", false));
}

ClassTypeRecord particletests::ParticleTestCollider::s_TypeRecord;
ClassTypeRecord particletests::ParticleTestMessageLog::s_TypeRecord;
void (*particletests::ParticleTestMessageLog::s_OnTrigger)() = nullptr;

std::vector<std::string>& particletests::ParticleTestMessageLog::Lines()
{
    static std::vector<std::string> lines;
    return lines;
}

namespace
{
using particletests::ParticleTestMessageLog;

void RecordCollision(Object* receiver, int32_t, MessageData* data)
{
    const auto& log = *static_cast<ParticleTestMessageLog*>(receiver);
    ParticleTestMessageLog::Lines().push_back(std::string(log.GetGameObject().GetName()) + " <- " +
                                              data->GetObject<GameObject>()->GetName());
}

void RecordTrigger(Object* receiver, int32_t, MessageData*)
{
    ParticleTestMessageLog::Lines().push_back(
        static_cast<ParticleTestMessageLog*>(receiver)->GetGameObject().GetName());
    if (void (*hook)() = ParticleTestMessageLog::s_OnTrigger)
    {
        ParticleTestMessageLog::s_OnTrigger = nullptr;
        hook();
    }
}

void RegisterMessageLog()
{
    ClassRegistration registration = MakeClassRegistration<ParticleTestMessageLog>(
        &Tessaly::Component::s_TypeRecord, 362, "ParticleTestMessageLog", "", false);
    registration.staticInitialize = []
    {
        MessageRegistry& messages = GetMessageRegistry();
        const ClassTypeRecord& type = *ParticleTestMessageLog::GetStaticTypeRecord();
        messages.RegisterHandler(type, kOnParticleCollision, &RecordCollision, GameObject::GetStaticTypeRecord());
        messages.RegisterHandler(type, kOnParticleTrigger, &RecordTrigger, nullptr);
    };
    GetTypeRegistry().RegisterClass(registration);
}

void RegisterCollider()
{
    GetTypeRegistry().RegisterClass(MakeClassRegistration<particletests::ParticleTestCollider>(
        &Tessaly::Component::s_TypeRecord, 56, "Collider", "", false));
}

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new RegisteredClassesEnvironment(
    {&particletests::ParticleTestRigidbody::RegisterObjectClass, &RegisterMessageLog, &RegisterCollider}));
} // namespace
