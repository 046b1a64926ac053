#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Object.h"
#include "managed/engine/Vector2.h"

namespace TessalyEngine
{
class GameObject;
}

namespace TessalyEngine::UI
{
class EventSystem;

// TessalyEngine.UI.MoveDirection: the direction of a navigation move.
enum class MoveDirection : int32_t
{
    Left = 0,
    Up = 1,
    Right = 2,
    Down = 3,
    None = 4,
};

// TessalyEngine.UI.PointerButton: the mouse button a pointer record stands for.
enum class PointerButton : int32_t
{
    Left = 0,
    Right = 1,
    Middle = 2,
};

// An event record that a handler can mark as consumed; modules reset it before they fill it again.
class UsableEventRecord : public pravix::Object
{
    PRAVIX_OBJECT(UsableEventRecord, pravix::Object)
public:
    UsableEventRecord() = default;

    PRAVIX_MESSAGE(virtual void, Reset) { m_Used = false; }
    PRAVIX_MESSAGE(virtual void, Use) { m_Used = true; }
    PRAVIX_GETTER(virtual bool, used, IsUsed) { return m_Used; }

private:
    bool m_Used = false;
};

// An event record of an event system, which it never leaves.
class BaseEventRecord : public UsableEventRecord
{
    PRAVIX_OBJECT(BaseEventRecord, UsableEventRecord)
public:
    BaseEventRecord() = default;
    explicit BaseEventRecord(EventSystem* eventSystem) : m_EventSystem(eventSystem) {}

    EventSystem* GetEventSystem() const { return m_EventSystem; }
    // The record's event system selects the object with this record as the event data.
    void SetSelectedObject(GameObject* selected);

private:
    pravix::Ref<EventSystem> m_EventSystem;
};

// Keyboard and controller navigation: the raw move and the direction it gives.
class MoveEventRecord : public BaseEventRecord
{
    PRAVIX_OBJECT(MoveEventRecord, BaseEventRecord)
public:
    MoveEventRecord() = default;
    explicit MoveEventRecord(EventSystem* eventSystem) : BaseEventRecord(eventSystem) {}

    Vector2 GetMoveVector() const { return m_MoveVector; }
    void SetMoveVector(Vector2 vector) { m_MoveVector = vector; }
    MoveDirection GetMoveDirection() const { return m_MoveDirection; }
    void SetMoveDirection(MoveDirection direction) { m_MoveDirection = direction; }

private:
    Vector2 m_MoveVector{0.0f, 0.0f};
    MoveDirection m_MoveDirection = MoveDirection::None;
};
} // namespace TessalyEngine::UI

PRAVIX_ENUM(TessalyEngine::UI::MoveDirection)
PRAVIX_ENUM(TessalyEngine::UI::PointerButton)
