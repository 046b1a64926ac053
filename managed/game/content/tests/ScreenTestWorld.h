#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/input/HelmControlType.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/HelmManager.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
// A pad with the confirm button and the second face button, held by the test.
class ConfirmPad : public HelmDevice
{
    PRAVIX_OBJECT(ConfirmPad, HelmDevice)
public:
    ConfirmPad() : HelmDevice(pravix::Str("Confirm Pad"))
    {
        AddControl(15, HelmControlTypeName(15));
        AddControl(16, HelmControlTypeName(16));
    }
    void Update(uint64_t tick, float) override
    {
        FeedValue(15, held ? 1.0f : 0.0f, tick);
        FeedValue(16, backHeld ? 1.0f : 0.0f, tick);
    }
    bool held = false;
    bool backHeld = false;
};

// The game test world with the result screens' surroundings: the panel registry over the named panels,
// the input manager with the confirm pad current, and an empty focus list.
class ScreenTestWorld
{
public:
    ScreenTestWorld() : root(pravix::NewObject<TessalyEngine::GameObject>(PanelRegistry::RootName()))
    {
        PointerPicker::FocusList = nullptr;
        PointerPicker::FocusClaimed = false;
        New("Input")->AddComponent<HelmManager>();
        pad = pravix::NewObject<ConfirmPad>();
        HelmInputManager::AttachDevice(pad);
        HelmInputManager::SetCurrentDevice(pad);
    }
    ~ScreenTestWorld()
    {
        // A scene the test loaded took the input manager with it, and its devices.
        if (HelmInputManager::IsSetUp())
            HelmInputManager::DetachDevice(pad);
        PointerPicker::FocusList = nullptr;
    }
    ScreenTestWorld(const ScreenTestWorld&) = delete;
    ScreenTestWorld& operator=(const ScreenTestWorld&) = delete;

    // The main camera with the interface root under which dialogs open, as the game's scenes have them.
    static void AddDialogCamera()
    {
        TessalyEngine::GameObject* camera = New("Main Camera");
        camera->AddComponent<TessalyEngine::Camera>();
        camera->SetTag(pravix::Str("MainCamera"));
        New(PopupDialog::InterfaceRootPath()->ToUTF8().c_str(), camera);
    }
    static UILabel* Label(const char* name, TessalyEngine::GameObject* parent = nullptr)
    {
        return New(name, parent)->AddComponent<UILabel>();
    }
    static std::string Text(UILabel* label)
    {
        return label->GetText() != nullptr ? label->GetText()->ToUTF8() : std::string();
    }

    // The panels under the root, the visible ones active, and the registry over them.
    void Panels(std::initializer_list<const char*> names, std::initializer_list<const char*> visible)
    {
        for (const char* name : names)
            New(name, root)->AddComponent<KitePanel>();
        auto* holder = New("Registry");
        holder->SetActive(false);
        PanelRegistry* registry = holder->AddComponent<PanelRegistry>();
        registry->initiallyVisible = pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>();
        for (const char* name : visible)
            registry->initiallyVisible->Add(pravix::Str(name));
        holder->SetActive(true);
    }
    bool PanelShown(const char* name) const
    {
        return PanelRegistry::Instance()->panels->Get(pravix::Str(name))->GetActiveSelf();
    }
    void PressConfirm() { Press(pad->held); }
    void PressBack() { Press(pad->backHeld); }
    void Press(bool& button)
    {
        button = true;
        world.Step();
        button = false;
        world.Step();
    }
    static int32_t Frames(float seconds) { return static_cast<int32_t>(seconds * GameTestWorld::kFramesPerSecond); }

    GameTestWorld world;
    LogCapture log;
    pravix::Ref<TessalyEngine::GameObject> root;
    pravix::Ref<ConfirmPad> pad;
};
} // namespace Game
