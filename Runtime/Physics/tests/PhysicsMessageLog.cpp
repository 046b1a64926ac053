#include "Runtime/Physics/tests/PhysicsMessageLog.h"

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsReports.h"

namespace
{
template <const MessageDef& message> void RecordCollider(Object* receiver, int32_t, MessageData* data)
{
    auto* log = static_cast<PhysicsMessageLog*>(receiver);
    PhysicsMessageLog::Entry entry;
    entry.message = message.name;
    entry.receiver = log->GetGameObject().GetName();
    entry.other = data->GetObject<Collider>()->GetGameObject().GetName();
    PhysicsMessageLog::Entries().push_back(entry);
}

template <const MessageDef& message> void RecordCollision(Object* receiver, int32_t, MessageData* data)
{
    auto* log = static_cast<PhysicsMessageLog*>(receiver);
    Collision& collision = *data->GetObject<Collision>();
    PhysicsMessageLog::Entry entry;
    entry.message = message.name;
    entry.receiver = log->GetGameObject().GetName();
    entry.flipped = collision.flipped;
    Tessaly::Component* other = collision.flipped ? collision.colliderA : collision.colliderB;
    entry.other = other != nullptr ? other->GetGameObject().GetName() : "";
    entry.relativeVelocity = collision.relativeVelocity;
    if (!collision.contacts.empty())
        entry.firstNormal = collision.contacts.front().normal;
    PhysicsMessageLog::Entries().push_back(entry);
    if (void (*hook)(Collision&) = PhysicsMessageLog::s_OnCollision)
    {
        PhysicsMessageLog::s_OnCollision = nullptr;
        hook(collision);
    }
}

// A character controller's hits are collected for the game objects that handle the message; the
// log claims the handler and records nothing, since no controller component sends it.
void IgnoreControllerHit(Object*, int32_t, MessageData*) {}

void StaticInitialize()
{
    MessageRegistry& messages = GetMessageRegistry();
    const ClassTypeRecord& type = *PhysicsMessageLog::GetStaticTypeRecord();
    const ClassTypeRecord* collider = FindTypeByName("Collider");
    const ClassTypeRecord* collision = FindTypeByName("Collision");
    messages.RegisterHandler(type, kOnTriggerEnter, &RecordCollider<kOnTriggerEnter>, collider);
    messages.RegisterHandler(type, kOnTriggerStay, &RecordCollider<kOnTriggerStay>, collider);
    messages.RegisterHandler(type, kOnTriggerExit, &RecordCollider<kOnTriggerExit>, collider);
    messages.RegisterHandler(type, kOnCollisionEnter, &RecordCollision<kOnCollisionEnter>, collision);
    messages.RegisterHandler(type, kOnCollisionStay, &RecordCollision<kOnCollisionStay>, collision);
    messages.RegisterHandler(type, kOnCollisionExit, &RecordCollision<kOnCollisionExit>, collision);
    messages.RegisterHandler(type, kOnControllerColliderHit, &IgnoreControllerHit, nullptr);
}
} // namespace

ClassTypeRecord PhysicsMessageLog::s_TypeRecord;
void (*PhysicsMessageLog::s_OnCollision)(Collision&) = nullptr;

void PhysicsMessageLog::RegisterObjectClass()
{
    ClassRegistration registration = MakeClassRegistration<PhysicsMessageLog>(&Tessaly::Component::s_TypeRecord, 345,
                                                                              "PhysicsMessageLog", "", false);
    registration.staticInitialize = &StaticInitialize;
    GetTypeRegistry().RegisterClass(registration);
}

void PhysicsMessageLog::SetMask(int32_t value)
{
    mask = value;
    GetGameObject().UpdateSupportedMessages();
}

std::vector<PhysicsMessageLog::Entry>& PhysicsMessageLog::Entries()
{
    static std::vector<Entry> entries;
    return entries;
}

std::vector<std::string> PhysicsMessageLog::Lines()
{
    std::vector<std::string> lines;
    for (const Entry& entry : Entries())
        lines.push_back(entry.message + " " + entry.receiver + " " + entry.other);
    return lines;
}
