#include "managed/engine/Event.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Enum.h"
#include "managed/engine/Debug.h"
#include "managed/engine/InternalCalls/EventCalls.h"
#include "managed/engine/ValueTypeSupport.h"

ENGINE_ENUM(GUIEventKind)
{
    using namespace TessalyEngine;
    c.Literal("MouseDown", kGUIEventMouseDown);
    c.Literal("MouseUp", kGUIEventMouseUp);
    c.Literal("MouseMove", kGUIEventMouseMove);
    c.Literal("MouseDrag", kGUIEventMouseDrag);
    c.Literal("KeyDown", kGUIEventKeyDown);
    c.Literal("KeyUp", kGUIEventKeyUp);
    c.Literal("ScrollWheel", kGUIEventScrollWheel);
    c.Literal("Repaint", kGUIEventRepaint);
    c.Literal("Layout", kGUIEventLayout);
    c.Literal("Ignore", kGUIEventIgnore);
    c.Literal("Used", kGUIEventUsed);
    c.Literal("ValidateCommand", kGUIEventValidateCommand);
    c.Literal("ExecuteCommand", kGUIEventExecuteCommand);
}

ENGINE_CLASS(Event, pravix::Object) {}

namespace TessalyEngine
{
namespace
{
// The modifier bit that equality ignores.
constexpr int32_t kIgnoredModifier = 32;

bool SamePosition(Vector2 a, Vector2 b)
{
    return Vector2::Sub(a, b).SquaredLength() < 9.99999944e-11f;
}

// The kind's name; a native kind without one as its number.
pravix::Object* Boxed(GUIEventKind kind)
{
    if (pravix::String* name = pravix::Enum::GetName(pravix::ClassOf<GUIEventKind>(), kind))
        return name;
    return pravix::BoxValue(static_cast<int32_t>(kind));
}

pravix::Array<pravix::Ref<pravix::Object>>* OneArgument(pravix::Object* argument)
{
    auto* arguments = pravix::Array<pravix::Ref<pravix::Object>>::New(1);
    arguments->Data()[0] = argument;
    return arguments;
}

pravix::Object* Boxed(int32_t value)
{
    return pravix::BoxValue(value);
}
} // namespace

Event::Event() : Event(0) {}

Event::Event(int32_t displayIndex)
{
    InternalCalls::EventInit(this, displayIndex);
}

void Event::Finalize()
{
    // The base finaliser runs whether or not Cleanup raised; the exception then goes on.
    try
    {
        InternalCalls::EventCleanup(this);
    }
    catch (...)
    {
        pravix::Object::Finalize();
        throw;
    }
    pravix::Object::Finalize();
}

void Event::Internal_MakeMasterEventCurrent(int32_t displayIndex)
{
    if (s_MasterEvent.Get() == nullptr)
        s_MasterEvent = pravix::New<Event>(displayIndex);
    s_MasterEvent->SetDisplayIndex(displayIndex);
    s_CurrentEvent = s_MasterEvent;
    InternalCalls::EventSetNativeEvent(s_MasterEvent->m_NativeRecord);
}

GUIEventKind Event::GetType()
{
    return static_cast<GUIEventKind>(InternalCalls::EventGetType(this));
}

GUIEventKind Event::GetRawType()
{
    return static_cast<GUIEventKind>(InternalCalls::EventGetRawType(this));
}

GUIEventKind Event::GetTypeForControl(int32_t controlID)
{
    return static_cast<GUIEventKind>(InternalCalls::EventGetTypeForControl(this, controlID));
}

Vector2 Event::GetMousePosition()
{
    Vector2 position;
    InternalCalls::EventGetMousePosition(this, &position);
    return position;
}

Vector2 Event::GetMouseDelta()
{
    Vector2 delta;
    InternalCalls::EventGetMouseDelta(this, &delta);
    return delta;
}

int32_t Event::GetModifiers()
{
    return InternalCalls::EventGetModifiers(this);
}

char16_t Event::GetCharacter()
{
    return InternalCalls::EventGetCharacter(this);
}

int32_t Event::GetKeyCode()
{
    return InternalCalls::EventGetKeyCode(this);
}

pravix::String* Event::GetCommandName()
{
    return InternalCalls::EventGetCommandName(this);
}

void Event::SetDisplayIndex(int32_t displayIndex)
{
    InternalCalls::EventSetDisplayIndex(this, displayIndex);
}

void Event::Use()
{
    const GUIEventKind kind = GetType();
    if (kind == kGUIEventRepaint || kind == kGUIEventLayout)
        Debug::WriteWarningFormat(nullptr, pravix::Str("Event.Use() should not be called for events of type {0}"),
                                  OneArgument(Boxed(kind)));
    InternalCalls::EventUse(this);
}

bool Event::IsKey()
{
    const GUIEventKind kind = GetType();
    return kind == kGUIEventKeyDown || kind == kGUIEventKeyUp;
}

bool Event::IsMouse()
{
    const GUIEventKind kind = GetType();
    return kind >= kGUIEventMouseDown && kind <= kGUIEventMouseDrag;
}

bool Event::PopEvent(Event* target)
{
    return InternalCalls::EventPopEvent(target);
}

int32_t Event::GetHashCode()
{
    int32_t value = 1;
    if (IsKey())
        value = GetKeyCode() & 0xffff;
    else if (IsMouse())
        value = GetMousePosition().GetHashCode();
    return static_cast<int32_t>(static_cast<uint32_t>(value) * 37u) | GetModifiers();
}

bool Event::Equals(pravix::Object* other)
{
    if (other == nullptr)
        return false;
    if (other == this)
        return true;
    if (other->GetClass() != GetClass())
        return false;
    auto* event = static_cast<Event*>(other);
    if (GetType() != event->GetType() || ((GetModifiers() ^ event->GetModifiers()) & ~kIgnoredModifier) != 0)
        return false;
    if (IsKey())
        return GetKeyCode() == event->GetKeyCode();
    if (IsMouse())
        return SamePosition(GetMousePosition(), event->GetMousePosition());
    return false;
}

pravix::String* Event::ToString()
{
    const GUIEventKind kind = GetType();
    if (IsKey())
    {
        if (GetCharacter() == 0)
            return valuetypes::FormatObjects("Event:{0}   Modifiers:{1}   KeyCode:{2}",
                                             {Boxed(kind), Boxed(GetModifiers()), Boxed(GetKeyCode())});
        return valuetypes::FormatObjects(
            "Event:{0}   Character:{1}   Modifiers:{2}   KeyCode:{3}",
            {Boxed(kind), Boxed(static_cast<int32_t>(GetCharacter())), Boxed(GetModifiers()), Boxed(GetKeyCode())});
    }
    if (IsMouse())
        return valuetypes::FormatObjects("Event:{0}   Position:{1} Modifiers:{2}",
                                         {Boxed(kind), pravix::BoxValue(GetMousePosition()), Boxed(GetModifiers())});
    if (kind == kGUIEventValidateCommand || kind == kGUIEventExecuteCommand)
        return valuetypes::FormatObjects("Event:{0}  \"{1}\"", {Boxed(kind), GetCommandName()});
    return pravix::String::Concat(pravix::Str("Event: "), Boxed(kind)->ToString());
}
} // namespace TessalyEngine
