#pragma once
#include <cstdint>

#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/Font.h"
#include "managed/engine/GUIStyle.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Rect.h"
#include "managed/game/input/HelmLog.h"

namespace Game
{
class HelmAxis;
class HelmDevice;

// The input library's test behaviour: pauses and resumes game time on P or any device's menu button,
// reloads a scene on R, lists every device with its controls, the library log and the engine's raw
// joysticks in an immediate-mode panel, draws the current device's sticks as gizmos and logs devices
// as they come, go and become current. Main thread.
class HelmTestPanel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(HelmTestPanel, TessalyEngine::PravixBehaviour)
public:
    static constexpr int32_t kPauseKey = 112;
    static constexpr int32_t kRestartKey = 114;
    static constexpr float kLineHeight = 15.0f;
    static constexpr float kColumnWidth = 200.0f;
    static constexpr float kJoystickAxisThreshold = 0.2f;
    static constexpr pravix::TextConstant<"HelmTest"> RestartScene{};

    HelmTestPanel();

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, OnGUI);
    PRAVIX_MESSAGE(void, OnDrawGizmos);
    PRAVIX_MESSAGE(void, OnDestroy);

    void RunPauseCheck() { CheckForPauseKey(); }
    void CheckForPauseKey();
    void CheckForRestartKey();
    void SetTextColor(TessalyEngine::Color color);
    void DrawJoystickPanel();
    void OnLogMessage(HelmLogMessage message);
    void LogDeviceAttached(HelmDevice* device);
    void LogDeviceDetached(HelmDevice* device);
    void LogCurrentDeviceChanged(HelmDevice* device);

    PRAVIX_FIELD(font, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Font>);
    pravix::Ref<TessalyEngine::GUIStyle> textStyle;
    pravix::Ref<pravix::List<HelmLogMessage>> logMessages;
    PRAVIX_FIELD(isPaused, pravix::kFieldPublic, bool) = false;

private:
    using DeviceCallback = pravix::Delegate<void(HelmDevice*)>;
    using TickCallback = pravix::Delegate<void(uint64_t, float)>;

    void Label(float x, float y, pravix::String* text);
    void Label(TessalyEngine::Rect rect, pravix::String* text);
    // The lines of one device's column from y = 35.
    void DrawDevice(HelmDevice* device, float x, bool current);
    // "value part" of a control line: empty while it is not pressed.
    static pravix::String* ValuePart(bool pressed, float value);
    void DrawLog();
    void OnFrameUpdated(uint64_t tick, float deltaTime);
    void Unsubscribe();

    pravix::Ref<HelmLogCallback> m_OnLog;
    pravix::Ref<DeviceCallback> m_OnAttached;
    pravix::Ref<DeviceCallback> m_OnDetached;
    pravix::Ref<DeviceCallback> m_OnCurrentChanged;
    pravix::Ref<TickCallback> m_OnFrame;
};
} // namespace Game
