#pragma once
#include <string>
#include <vector>

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/Core/Math/Vector3.h"

struct Collision;

// Records the physics messages its game object receives, as a script would, with the game object's
// name, so tests read who got what in which order. The mask says which handlers it claims to have.
class PhysicsMessageLog : public Tessaly::Component
{
    TESSALY_DECLARE_OBJECT_CLASS(PhysicsMessageLog)

public:
    static constexpr int32_t kHandlesCollisionStay = 0x1;
    static constexpr int32_t kHandlesCollisionEnterExit = 0x2;
    static constexpr int32_t kHandlesTriggerStay = 0x200;

    struct Entry
    {
        std::string message;
        std::string receiver;
        // The other collider's game object's name.
        std::string other;
        // What the receiving side reads of a collision.
        Vector3f relativeVelocity;
        Vector3f firstNormal;
        bool flipped = false;
    };

    PhysicsMessageLog(MemLabel label, ObjectCreationMode creationMode) : Tessaly::Component(label, creationMode) {}

    int32_t GetSupportedMessageMask() const override { return mask; }
    void SetMask(int32_t value);

    // Every entry of every log, in delivery order.
    static std::vector<Entry>& Entries();
    static std::vector<std::string> Lines();
    // Runs inside the next collision message, once.
    static void (*s_OnCollision)(Collision& collision);

    int32_t mask = kHandlesCollisionStay | kHandlesCollisionEnterExit | kHandlesTriggerStay;
};
