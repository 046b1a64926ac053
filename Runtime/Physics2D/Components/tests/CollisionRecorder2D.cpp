#include "Runtime/Physics2D/Components/tests/CollisionRecorder2D.h"

#include <algorithm>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Physics2D/Components/CollisionListener2D.h"

ClassTypeRecord CollisionRecorder2D::s_TypeRecord;

namespace
{
// What a script's Collision2D would carry: the side the report is sent to sees the other collider, and
// from A's side the normal and the relative velocity turn round.
void RecordCollision(Object* receiver, int32_t messageID, MessageData* data)
{
    auto& recorder = *static_cast<CollisionRecorder2D*>(receiver);
    const auto& report = *data->GetObject<const ColliderPairRecord>();
    const float sign = report.perspective == 1 ? -1.0f : 1.0f;
    recorder.heard.push_back({GetMessageRegistry().MessageName(messageID),
                              report.perspective == 1 ? report.colliderB : report.colliderA,
                              sign * report.worldManifold.normal, sign * report.relativeVelocity});
    if (recorder.onMessage)
        recorder.onMessage(recorder);
}

void RecordTrigger(Object* receiver, int32_t messageID, MessageData* data)
{
    auto& recorder = *static_cast<CollisionRecorder2D*>(receiver);
    recorder.heard.push_back(
        {GetMessageRegistry().MessageName(messageID), data->GetObject<const Collider2D>(), {}, {}});
    if (recorder.onMessage)
        recorder.onMessage(recorder);
}

void RegisterHandlers()
{
    MessageRegistry& registry = GetMessageRegistry();
    const ClassTypeRecord& type = *CollisionRecorder2D::GetStaticTypeRecord();
    for (const MessageDef* message : {&kOnCollisionEnter2D, &kOnCollisionStay2D, &kOnCollisionExit2D})
        registry.RegisterHandler(type, *message, &RecordCollision, FindTypeByName("Collision2D"));
    for (const MessageDef* message : {&kOnTriggerEnter2D, &kOnTriggerStay2D, &kOnTriggerExit2D})
        registry.RegisterHandler(type, *message, &RecordTrigger, FindTypeByName("Collider2D"));
}
} // namespace

void CollisionRecorder2D::RegisterObjectClass()
{
    ClassRegistration registration = MakeClassRegistration<CollisionRecorder2D>(&Tessaly::Component::s_TypeRecord, 1102,
                                                                                "CollisionRecorder2D", "", false);
    registration.staticInitialize = &RegisterHandlers;
    GetTypeRegistry().RegisterClass(registration);
}

int CollisionRecorder2D::Count(const char* message) const
{
    return static_cast<int>(
        std::count_if(heard.begin(), heard.end(), [&](const Heard& h) { return h.message == message; }));
}
