#include "Runtime/Bindings/EventBindings.h"

#include "Runtime/Bindings/BindingStrings.h"
#include "Runtime/IMGUI/Events/IMGUIEventsModule.h"
#include "Runtime/Pravix/ManagedExceptions.h"

namespace
{
InputEvent& RecordOf(TessalyEngine::Event* self)
{
    if (self == nullptr || self->m_NativeRecord == 0)
        RaiseManagedNullReferenceException("GetRef");
    return *reinterpret_cast<InputEvent*>(self->m_NativeRecord);
}

GUIState& StateOf(const InputEvent& event)
{
    return GetGUIEventProcessor().GetGUIState(event.displayIndex);
}
} // namespace

void EventInit(TessalyEngine::Event* self, int32_t displayIndex)
{
    self->m_NativeRecord = reinterpret_cast<intptr_t>(new InputEvent(displayIndex));
}

void EventCleanup(TessalyEngine::Event* self)
{
    if (self == nullptr || self->m_NativeRecord == 0)
        return;
    delete reinterpret_cast<InputEvent*>(self->m_NativeRecord);
    self->m_NativeRecord = 0;
}

int32_t EventGetRawType(TessalyEngine::Event* self)
{
    return RecordOf(self).type;
}

int32_t EventGetType(TessalyEngine::Event* self)
{
    const InputEvent& event = RecordOf(self);
    return StateOf(event).GetEventType(event);
}

int32_t EventGetTypeForControl(TessalyEngine::Event* self, int32_t controlID)
{
    const InputEvent& event = RecordOf(self);
    return StateOf(event).GetEventType(event, controlID);
}

void EventGetMousePosition(TessalyEngine::Event* self, TessalyEngine::Vector2* position)
{
    const Vector2f& stored = RecordOf(self).mousePosition;
    *position = TessalyEngine::Vector2(stored.x, stored.y);
}

void EventGetMouseDelta(TessalyEngine::Event* self, TessalyEngine::Vector2* delta)
{
    const Vector2f& stored = RecordOf(self).delta;
    *delta = TessalyEngine::Vector2(stored.x, stored.y);
}

int32_t EventGetModifiers(TessalyEngine::Event* self)
{
    return RecordOf(self).modifiers;
}

char16_t EventGetCharacter(TessalyEngine::Event* self)
{
    return RecordOf(self).character;
}

pravix::String* EventGetCommandName(TessalyEngine::Event* self)
{
    const char* name = RecordOf(self).GetCommandName();
    return NewManagedString(name != nullptr ? name : "");
}

int32_t EventGetKeyCode(TessalyEngine::Event* self)
{
    return RecordOf(self).keyCode;
}

void EventSetNativeEvent(intptr_t record)
{
    auto* event = reinterpret_cast<InputEvent*>(record);
    if (event == nullptr)
        RaiseManagedNullReferenceException("GetRef");
    StateOf(*event).SetCurrentEvent(event);
}

void EventSetDisplayIndex(TessalyEngine::Event* self, int32_t displayIndex)
{
    RecordOf(self).displayIndex = displayIndex;
}

void EventUse(TessalyEngine::Event* self)
{
    RecordOf(self).type = kEventUsed;
}

bool EventPopEvent(TessalyEngine::Event* event)
{
    return GetGUIEventProcessor().GetQueue().Pop(RecordOf(event));
}
