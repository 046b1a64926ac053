#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Vector2.h"

namespace TessalyEngine
{
// TessalyEngine.GUIEventKind: the kinds of GUI event. The native side produces further values that pass
// through unchanged.
enum GUIEventKind : int32_t
{
    kGUIEventMouseDown = 0,
    kGUIEventMouseUp = 1,
    kGUIEventMouseMove = 2,
    kGUIEventMouseDrag = 3,
    kGUIEventKeyDown = 4,
    kGUIEventKeyUp = 5,
    kGUIEventScrollWheel = 6,
    kGUIEventRepaint = 7,
    kGUIEventLayout = 8,
    kGUIEventIgnore = 11,
    kGUIEventUsed = 12,
    kGUIEventValidateCommand = 13,
    kGUIEventExecuteCommand = 14,
};

// TessalyEngine.Event: a managed handle on a native GUI event record, created with the object and
// released by its finaliser. Every property is read from the record; nothing is cached here.
class Event : public pravix::Object
{
    PRAVIX_OBJECT(Event, pravix::Object)
public:
    // An event of display 0, or of the given display, that no control is to see yet.
    Event();
    explicit Event(int32_t displayIndex);
    void Finalize() override;

    // The event GUI code reads; null until the first GUI event.
    static Event* GetCurrent() { return s_CurrentEvent.Get(); }
    // Called by the native GUI module by this name as each GUI event starts, before any script's GUI code
    // runs for it: the one master event, made on first use, becomes current and points at that event.
    PRAVIX_STATIC_MESSAGE(void, Internal_MakeMasterEventCurrent, int32_t displayIndex);

    // The kind as the GUI sees it, as it arrived, and as it applies to one control.
    GUIEventKind GetType();
    GUIEventKind GetRawType();
    GUIEventKind GetTypeForControl(int32_t controlID);
    Vector2 GetMousePosition();
    Vector2 GetMouseDelta();
    int32_t GetModifiers();
    char16_t GetCharacter();
    int32_t GetKeyCode();
    pravix::String* GetCommandName();
    void SetDisplayIndex(int32_t displayIndex);
    // Marks the event used; using a repaint or a layout logs a warning first.
    void Use();
    bool IsKey();
    bool IsMouse();
    // Copies the oldest queued GUI event into the target; false, changing nothing, on an empty queue.
    static bool PopEvent(Event* target);

    int32_t GetHashCode() override;
    // Key events by key code, mouse events by position, modifiers blind to the bit of value 32; events
    // of any other kind are never equal.
    bool Equals(pravix::Object* other) override;
    pravix::String* ToString() override;

    // The native record's address, zero when there is none.
    PRAVIX_FIELD(m_NativeRecord, pravix::kFieldPublic, intptr_t) = 0;

private:
    static inline pravix::Ref<Event> s_CurrentEvent;
    static inline pravix::Ref<Event> s_MasterEvent;
};
} // namespace TessalyEngine

PRAVIX_ENUM(TessalyEngine::GUIEventKind)
