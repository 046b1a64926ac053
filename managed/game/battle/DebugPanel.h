#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Rect.h"

namespace Game
{
// Game.DebugPanel: a developer's row of immediate-mode buttons, with pad shortcuts for the same actions,
// that raise the profile's coins and counter and send test messages to the scene's controller: the battle
// hub (mode 0) or, where there is none, the flow controller (mode 1). The shortcuts act whether or not the
// panel is shown.
class DebugPanel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(DebugPanel, TessalyEngine::PravixBehaviour)
public:
    DebugPanel() = default;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, OnGUI);

    void HandlePadShortcuts();

    // Held together, they arm the action controls.
    static constexpr int32_t kArmControlA = 19;
    static constexpr int32_t kArmControlB = 20;
    static constexpr int32_t kCoinsGain = 2000;
    static constexpr int32_t kCounterGain = 500;

    // Mode 0's three messages, then mode 1's two (the second sent with the value 1).
    static pravix::String* HubMessage(int32_t button);
    static pravix::String* FlowMessage(int32_t button);

    // Button k's place on a screen of the given width.
    static TessalyEngine::Rect ButtonRect(int32_t k, int32_t screenWidth);

    PRAVIX_FIELD(shown, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(modeOneTarget, pravix::kFieldPrivate, TessalyEngine::PravixBehaviour*) = nullptr;
    PRAVIX_FIELD(modeZeroTarget, pravix::kFieldPrivate, TessalyEngine::PravixBehaviour*) = nullptr;
    static inline int32_t mode = 0;

private:
    void AddCoins();
    void AddCounter();
    void SendModeZero(int32_t button);
    void SendModeOne(int32_t button);
};
} // namespace Game
