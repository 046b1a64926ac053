#include "managed/game/battle/DebugPanel.h"

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Object.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GUI.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Object.h"
#include "managed/engine/Screen.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmDeviceControl.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/state/GameStateHub.h"

GAME_CLASS(DebugPanel, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::Literal;
using pravix::String;

namespace
{
constexpr float kTop = 10.0f;
constexpr float kHeight = 60.0f;
constexpr float kGap = 10.0f;

// The action controls in the order they are tried.
constexpr int32_t kSendFirst = 11;
constexpr int32_t kCoins = 14;
constexpr int32_t kSendSecond = 12;
constexpr int32_t kCounter = 13;

bool Pressed(HelmDevice* device, int32_t code)
{
    HelmDeviceControl* control = device->ControlByType(code);
    return control != nullptr && control->WasPressedThisTick();
}

bool Held(HelmDevice* device, int32_t code)
{
    HelmDeviceControl* control = device->ControlByType(code);
    return control != nullptr && control->IsPressed();
}
} // namespace

String* DebugPanel::HubMessage(int32_t button)
{
    if (button == 0)
        return Literal<"TestWinBattle">();
    if (button == 1)
        return Literal<"TestLoseBattle">();
    return Literal<"TestEndRound">();
}

String* DebugPanel::FlowMessage(int32_t button)
{
    return button == 2 ? Literal<"TestUnlockStages">() : Literal<"TestSetEpisode">();
}

TessalyEngine::Rect DebugPanel::ButtonRect(int32_t k, int32_t screenWidth)
{
    const float w = static_cast<float>(TessalyEngine::Mathf::RoundToInteger(static_cast<float>(screenWidth) * 0.25f));
    return TessalyEngine::Rect(static_cast<float>(k) * (w + kGap), kTop, w, kHeight);
}

void DebugPanel::Start()
{
    if (auto* hub = TessalyEngine::Object::FindOneOfType<GameStateHub>())
    {
        mode = 0;
        modeZeroTarget = hub;
    }
    else if (auto* flow = TessalyEngine::Object::FindOneOfType<FlowController>())
    {
        mode = 1;
        modeOneTarget = flow;
    }
}

void DebugPanel::Update()
{
    HandlePadShortcuts();
}

void DebugPanel::AddCoins()
{
    PlayerProfile* profile = PlayerProfile::Instance();
    profile->SetMaskedValue(profile->GetMaskedValue() + kCoinsGain);
}

void DebugPanel::AddCounter()
{
    PlayerProfile* profile = PlayerProfile::Instance();
    profile->SetCounter(profile->GetCounter() + kCounterGain);
}

void DebugPanel::SendModeZero(int32_t button)
{
    pravix::Ref<TessalyEngine::PravixBehaviour>(modeZeroTarget)
        ->SendMessage(HubMessage(button), nullptr, TessalyEngine::kRequireReceiver);
}

void DebugPanel::SendModeOne(int32_t button)
{
    pravix::Ref<TessalyEngine::PravixBehaviour> target(modeOneTarget);
    if (button == 2)
        target->SendMessage(FlowMessage(2), nullptr, TessalyEngine::kRequireReceiver);
    else
        target->SendMessage(FlowMessage(3), pravix::BoxValue<int32_t>(1), TessalyEngine::kRequireReceiver);
}

void DebugPanel::OnGUI()
{
    using TessalyEngine::GUI;
    if (!shown)
        return;
    const int32_t width = TessalyEngine::Screen::GetWidth();
    if (mode == 1)
    {
        if (GUI::Button(ButtonRect(0, width), Literal<"Coins +2000">()))
            AddCoins();
        if (GUI::Button(ButtonRect(1, width), Literal<"Counter +500">()))
            AddCounter();
        if (GUI::Button(ButtonRect(2, width), Literal<"Unlock stages">()))
            SendModeOne(2);
        if (GUI::Button(ButtonRect(3, width), Literal<"Episode 1">()))
            SendModeOne(3);
        return;
    }
    if (GUI::Button(ButtonRect(0, width), Literal<"Win">()))
        SendModeZero(0);
    if (GUI::Button(ButtonRect(1, width), Literal<"Lose">()))
        SendModeZero(1);
    if (GUI::Button(ButtonRect(2, width), Literal<"End round">()))
        SendModeZero(2);
}

void DebugPanel::HandlePadShortcuts()
{
    HelmDevice* device = HelmInputManager::CurrentDevice();
    if (device == nullptr || !Held(device, kArmControlA) || !Held(device, kArmControlB))
        return;
    if (Pressed(device, kSendFirst))
    {
        if (mode == 1)
            SendModeOne(2);
        else
            SendModeZero(0);
    }
    else if (Pressed(device, kCoins))
    {
        TessalyEngine::Debug::WriteInfo(Literal<"DebugPanel: coins">());
        if (mode == 1)
            AddCoins();
    }
    else if (Pressed(device, kSendSecond))
    {
        TessalyEngine::Debug::WriteInfo(Literal<"DebugPanel: second message">());
        if (mode == 1)
            SendModeOne(3);
        else
            SendModeZero(1);
    }
    else if (Pressed(device, kCounter))
    {
        TessalyEngine::Debug::WriteInfo(Literal<"DebugPanel: counter">());
        if (mode == 1)
            AddCounter();
    }
}
} // namespace Game
