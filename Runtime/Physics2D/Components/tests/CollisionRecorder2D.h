#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/Physics2D/Common/b2Math.h"

class Collider2D;

// A component that hears the 2D collision and trigger messages of its game object and keeps what each
// told it: for a collision the collider on the other side as this side sees it, the normal and the
// relative velocity; for a trigger the other collider.
class CollisionRecorder2D final : public Tessaly::Component
{
    TESSALY_DECLARE_OBJECT_CLASS(CollisionRecorder2D)

public:
    struct Heard
    {
        std::string message;
        const Collider2D* other = nullptr;
        b2Vector2 normal;
        b2Vector2 relativeVelocity;
    };

    CollisionRecorder2D(MemLabel label, ObjectCreationMode creationMode) : Tessaly::Component(label, creationMode) {}

    int Count(const char* message) const;

    std::vector<Heard> heard;
    // Runs after each message is recorded.
    std::function<void(CollisionRecorder2D&)> onMessage;
};
