#pragma once
#include <string>
#include <vector>

#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector2.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"

namespace Game
{
// Notes every UI event its object receives as "<object> <message>[ <argument>]", in delivery order across
// all receivers.
class EventLog : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(EventLog, TessalyEngine::PravixBehaviour)
public:
    EventLog() = default;

    static std::vector<std::string>& Lines();
    void Note(const char* message, const std::string& argument = "");

    PRAVIX_MESSAGE(void, OnHover, bool value) { Note("OnHover", value ? "true" : "false"); }
    PRAVIX_MESSAGE(void, OnPress, bool value) { Note("OnPress", value ? "true" : "false"); }
    PRAVIX_MESSAGE(void, OnSelect, bool value) { Note("OnSelect", value ? "true" : "false"); }
    PRAVIX_MESSAGE(void, OnTooltip, bool value) { Note("OnTooltip", value ? "true" : "false"); }
    PRAVIX_MESSAGE(void, OnClick) { Note("OnClick"); }
    PRAVIX_MESSAGE(void, OnDoubleClick) { Note("OnDoubleClick"); }
    PRAVIX_MESSAGE(void, OnDragStart) { Note("OnDragStart"); }
    PRAVIX_MESSAGE(void, OnDrag, TessalyEngine::Vector2) { Note("OnDrag"); }
    PRAVIX_MESSAGE(void, OnDragOver, TessalyEngine::GameObject* dragged) { Note("OnDragOver", Name(dragged)); }
    PRAVIX_MESSAGE(void, OnDragOut, TessalyEngine::GameObject* dragged) { Note("OnDragOut", Name(dragged)); }
    PRAVIX_MESSAGE(void, OnDragEnd) { Note("OnDragEnd"); }
    PRAVIX_MESSAGE(void, OnDrop, TessalyEngine::GameObject* dragged) { Note("OnDrop", Name(dragged)); }
    PRAVIX_MESSAGE(void, OnLongPress) { Note("OnLongPress"); }
    PRAVIX_MESSAGE(void, OnKey, int32_t key) { Note("OnKey", std::to_string(key)); }
    PRAVIX_MESSAGE(void, OnNavigate, int32_t key) { Note("OnNavigate", std::to_string(key)); }
    PRAVIX_MESSAGE(void, OnPan, TessalyEngine::Vector2 delta);
    PRAVIX_MESSAGE(void, UpdateAnchors) { Note("UpdateAnchors"); }
    PRAVIX_MESSAGE(void, OnLanguageChanged) { Note("OnLanguageChanged"); }
    // Sends itself again from inside its own handler.
    PRAVIX_MESSAGE(void, OnNest);

private:
    static std::string Name(TessalyEngine::GameObject* object);
};

// A scene of UI cameras and widgets built in code, driven frame by frame: the mouse through the engine's
// input manager, touches through the event system's replaceable queries, time through a stepped clock.
class UICameraTest : public UiToolkitTest
{
protected:
    UICameraTest();
    ~UICameraTest() override;

    UICamera* MakeEventCamera(const char* name, float depth, int width = 200, int height = 100);
    // A widget over the screen rectangle [x0, x1] × [y0, y1] of a 200 × 100 camera, with a box collider
    // and an event log.
    TessalyEngine::GameObject* MakeButton(const char* name, float x0, float x1, float y0, float y1, int32_t depth = 0,
                                          TessalyEngine::GameObject* parent = nullptr);
    // One frame at the time (1 s or later, less than a third of a second after the last): every event camera's update
    // and late update, then the input's end of frame.
    void Frame(double seconds);
    void SetLeftButton(bool held);

    std::vector<std::string>& Log() { return EventLog::Lines(); }
};
} // namespace Game
