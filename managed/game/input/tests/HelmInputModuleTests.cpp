#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managed/engine/GameObject.h"
#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/HelmStick.h"
#include "managed/game/input/tests/HelmTestWorld.h"
#include "managed/game/input/ui/HelmInputModule.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/dispatch/EventHandlers.h"
#include "managed/ui/raycasters/RaycasterBase.h"
#include "managed/ui/system/EventSystem.h"

namespace Game
{
using namespace TessalyEngine::UI;
using TessalyEngine::GameObject;

namespace
{
std::vector<std::string>& Heard()
{
    static std::vector<std::string> heard;
    return heard;
}

const char* DirectionName(MoveDirection direction)
{
    static const char* const names[] = {"Left", "Up", "Right", "Down", "None"};
    return names[static_cast<int32_t>(direction)];
}
} // namespace

// Notes the navigation and pointer events it takes as "object.Kind"; it can use the update-selected event.
class ModuleListener : public TessalyEngine::PravixBehaviour,
                       public UpdateSelectedHandler,
                       public SelectHandler,
                       public MoveHandler,
                       public SubmitHandler,
                       public CancelHandler,
                       public PointerDownHandler,
                       public PointerUpHandler,
                       public PointerClickHandler,
                       public DropHandler
{
    PRAVIX_OBJECT(ModuleListener, TessalyEngine::PravixBehaviour)
public:
    ModuleListener() = default;

    void HandleUpdateSelected(BaseEventRecord* record) override
    {
        if (useUpdate)
            record->Use();
    }
    void HandleSelect(BaseEventRecord*) override { Note("Select"); }
    void HandleMove(MoveEventRecord* record) override
    {
        Note((std::string("Move") + DirectionName(record->GetMoveDirection())).c_str());
    }
    void HandleSubmit(BaseEventRecord*) override { Note("Submit"); }
    void HandleCancel(BaseEventRecord*) override { Note("Cancel"); }
    void HandlePointerDown(PointerEventRecord*) override { Note("Down"); }
    void HandlePointerUp(PointerEventRecord*) override { Note("Up"); }
    void HandlePointerClick(PointerEventRecord* record) override
    {
        Note(("Click" + std::to_string(record->GetClickCount())).c_str());
    }
    void HandleDrop(PointerEventRecord*) override { Note("Drop"); }

    bool useUpdate = false;

private:
    void Note(const char* kind) { Heard().push_back(GetGameObject()->GetName()->ToUTF8() + "." + kind); }
};

// Makes an object draggable: it takes the drag role and nothing else.
class DragOnly : public TessalyEngine::PravixBehaviour, public DragHandler
{
    PRAVIX_OBJECT(DragOnly, TessalyEngine::PravixBehaviour)
public:
    DragOnly() = default;
    void HandleDrag(PointerEventRecord*) override {}
};

// The left half of the screen (x below 100) hits one object, the right half another.
class HalvesRaycaster : public RaycasterBase
{
    PRAVIX_OBJECT(HalvesRaycaster, RaycasterBase)
public:
    HalvesRaycaster() = default;

    void Raycast(PointerEventRecord* record, ResultList* results) override
    {
        GameObject* hit = record->GetScreenPosition().x < 100.0f ? left.Get() : right.Get();
        if (hit == nullptr)
            return;
        RaycastResult result;
        result.SetGameObject(hit);
        result.module = this;
        results->Add(result);
    }
    TessalyEngine::Camera* GetEventCamera() override { return nullptr; }

    pravix::Ref<GameObject> left;
    pravix::Ref<GameObject> right;
};
} // namespace Game

GAME_CLASS(ModuleListener, TessalyEngine::PravixBehaviour)
{
    c.Implements<TessalyEngine::UI::UpdateSelectedHandler>();
    c.Implements<TessalyEngine::UI::SelectHandler>();
    c.Implements<TessalyEngine::UI::MoveHandler>();
    c.Implements<TessalyEngine::UI::SubmitHandler>();
    c.Implements<TessalyEngine::UI::CancelHandler>();
    c.Implements<TessalyEngine::UI::PointerDownHandler>();
    c.Implements<TessalyEngine::UI::PointerUpHandler>();
    c.Implements<TessalyEngine::UI::PointerClickHandler>();
    c.Implements<TessalyEngine::UI::DropHandler>();
}
GAME_CLASS(DragOnly, TessalyEngine::PravixBehaviour)
{
    c.Implements<TessalyEngine::UI::DragHandler>();
}
GAME_CLASS(HalvesRaycaster, TessalyEngine::UI::RaycasterBase) {}

namespace Game
{
namespace
{
using Strings = std::vector<std::string>;

constexpr double kFrame = 1.0 / 32.0;
constexpr int32_t kFirstMouseButtonKey = 323;

// An event system with the module on a real-time clock of 1/32 s per frame, started a second in so that the
// first hold counts as new; the direction and the submit and cancel controls are the test's own.
class HelmInputModuleTest : public ::testing::Test
{
protected:
    HelmInputModuleTest()
    {
        Heard().clear();
        HelmInputManager::RunReset();
        world.AdvanceFrame(1.0);
        events = Make("events");
        system = events->AddComponent<EventSystem>();
        module = events->AddComponent<HelmInputModule>();
        stick = pravix::NewObject<HelmStick>();
        module->SetDirectionOverride(stick);
        submit = AddButton(15);
        cancel = AddButton(16);
        module->SetDeviceOverride(device);
        Frame();
    }

    ~HelmInputModuleTest() override
    {
        TessalyEngine::Time::SetTimeScale(1.0f);
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (TessalyEngine::Object::IsAlive(*it))
                TessalyEngine::Object::DestroyImmediate(*it);
        HelmInputManager::RunReset();
    }

    GameObject* Make(const char* name)
    {
        made.push_back(pravix::NewObject<GameObject>(pravix::Str(name)));
        return made.back();
    }

    ModuleListener* Listener(const char* name) { return Make(name)->AddComponent<ModuleListener>(); }

    int32_t AddButton(int32_t code)
    {
        device->Hold(code, 0.0f);
        return code;
    }

    // One frame: the device's tick, then the event system's step; what went down no longer counts after it.
    void Frame()
    {
        frame++;
        device->Update(static_cast<uint64_t>(frame), 0.0f);
        device->Commit(static_cast<uint64_t>(frame), 0.0f);
        system->Update();
        world.EndFrame();
        world.AdvanceFrame(kFrame);
    }

    void Press(int32_t code, bool held) { device->Hold(code, held ? 1.0f : 0.0f); }

    void Mouse(float x, float y, bool held)
    {
        world.MovePointer(x, y);
        world.HoldKey(kFirstMouseButtonKey, held);
    }

    ManagedEngineWorld world{{TESSALY_UI_IMAGE}};
    std::vector<GameObject*> made;
    GameObject* events = nullptr;
    EventSystem* system = nullptr;
    HelmInputModule* module = nullptr;
    pravix::Ref<HelmStick> stick;
    pravix::Ref<ScriptedDevice> device = pravix::NewObject<ScriptedDevice>("pad", 0);
    int32_t submit = 0;
    int32_t cancel = 0;
    int32_t frame = 0;
};

TEST_F(HelmInputModuleTest, AnAxisMovesOnlyPastTheThresholdAndADiagonalNavigatesUp)
{
    struct Case
    {
        float x, y;
        float moveX, moveY;
    };
    const Case cases[] = {{0.5f, 0.0f, 0, 0},    {0.5001f, 0.0f, 1, 0}, {-0.5f, -0.5f, 0, 0},  {-0.5001f, 0.0f, -1, 0},
                          {0.0f, 0.5001f, 0, 1}, {0.9f, 0.9f, 1, 1},    {-0.9f, -0.9f, -1, -1}};
    for (const Case& c : cases)
    {
        stick->SetX(c.x);
        stick->SetY(c.y);
        module->ShouldActivate();
        EXPECT_EQ(module->GetMoveVector().x, c.moveX) << c.x << ", " << c.y;
        EXPECT_EQ(module->GetMoveVector().y, c.moveY) << c.x << ", " << c.y;
    }

    system->SetSelected(Listener("button")->GetGameObject());
    Heard().clear();
    stick->SetX(0.0f);
    stick->SetY(0.0f);
    Frame();
    stick->SetX(0.9f);
    stick->SetY(0.9f);
    Frame();
    EXPECT_EQ(Heard(), Strings{"button.MoveUp"});
}

TEST_F(HelmInputModuleTest, AHeldDirectionRepeatsAfterTheStartDelayThenAtTheIntervalOnRealTime)
{
    system->SetSelected(Listener("button")->GetGameObject());
    for (float scale : {1.0f, 0.0f})
    {
        TessalyEngine::Time::SetTimeScale(scale);
        stick->SetX(0.0f);
        // Released long enough for the next hold to count as new.
        for (int32_t f = 0; f < 8; f++)
            Frame();
        Heard().clear();
        std::vector<int32_t> moves;
        stick->SetX(1.0f);
        for (int32_t f = 0; f <= 34; f++)
        {
            const size_t before = Heard().size();
            Frame();
            if (Heard().size() > before)
                moves.push_back(f);
        }
        EXPECT_EQ(moves, (std::vector<int32_t>{0, 26, 30, 34})) << "time scale " << scale;
    }
}

TEST_F(HelmInputModuleTest, AHoldResumedWithinATenthOfASecondKeepsTheFastRepeat)
{
    system->SetSelected(Listener("button")->GetGameObject());
    struct Case
    {
        int32_t releasedFrames;
        std::vector<int32_t> moves;
    };
    // Frames counted from the second press; a 0.8 s start delay is 26 frames.
    const Case cases[] = {{1, {0, 4, 8}}, {4, {0}}};
    for (const Case& c : cases)
    {
        stick->SetX(1.0f);
        Frame();
        Frame();
        stick->SetX(0.0f);
        for (int32_t f = 0; f < c.releasedFrames; f++)
            Frame();
        Heard().clear();
        std::vector<int32_t> moves;
        stick->SetX(1.0f);
        for (int32_t f = 0; f <= 8; f++)
        {
            const size_t before = Heard().size();
            Frame();
            if (Heard().size() > before)
                moves.push_back(f);
        }
        EXPECT_EQ(moves, c.moves) << c.releasedFrames << " frames released";
        stick->SetX(0.0f);
        for (int32_t f = 0; f < 8; f++)
            Frame();
    }
}

TEST_F(HelmInputModuleTest, WithoutASelectionTheFirstMoveSelectsTheFirstSelectedObjectAndButtonsDoNothing)
{
    ModuleListener* first = Listener("first");
    system->SetFirstSelected(first->GetGameObject());
    system->SetSelected(nullptr);
    Press(submit, true);
    Frame();
    EXPECT_TRUE(Heard().empty());
    Press(submit, false);
    stick->SetY(-1.0f);
    Frame();
    EXPECT_EQ(Heard(), Strings{"first.Select"});
    EXPECT_EQ(system->GetCurrentSelected(), first->GetGameObject());
}

TEST_F(HelmInputModuleTest, SubmitAndCancelInOneFrameGoSubmitFirstToOneSelection)
{
    ModuleListener* button = Listener("button");
    system->SetSelected(button->GetGameObject());
    Heard().clear();
    Press(submit, true);
    Press(cancel, true);
    Frame();
    EXPECT_EQ(Heard(), (Strings{"button.Submit", "button.Cancel"}));
    Heard().clear();
    Frame();
    EXPECT_TRUE(Heard().empty()) << "a held button goes down once";
}

TEST_F(HelmInputModuleTest, WithoutOverridesTheCurrentDevicesPadAndFirstFaceButtonDrive)
{
    module->SetDirectionOverride(nullptr);
    module->SetDeviceOverride(nullptr);
    system->SetSelected(Listener("button")->GetGameObject());
    HelmInputManager::RunSetup();
    auto* pad = pravix::NewObject<ScriptedDevice>("second pad", 1);
    HelmInputManager::AttachDevice(pad);
    Heard().clear();
    pad->Hold(14, 1.0f);
    pad->Hold(15, 0.0f);
    HelmInputManager::RunUpdate();
    ASSERT_EQ(HelmInputManager::CurrentDevice(), pad);
    module->Update();
    system->Update();
    EXPECT_EQ(Heard(), Strings{"button.MoveRight"});
    pad->Hold(14, 0.0f);
    pad->Hold(15, 1.0f);
    HelmInputManager::RunUpdate();
    module->Update();
    system->Update();
    EXPECT_EQ(Heard(), (Strings{"button.MoveRight", "button.Submit"}));
}

TEST_F(HelmInputModuleTest, AUsedUpdateSelectedStopsThatFramesNavigationButNotTheMouse)
{
    ModuleListener* button = Listener("button");
    button->useUpdate = true;
    system->SetSelected(button->GetGameObject());
    auto* raycaster = Make("raycaster")->AddComponent<HalvesRaycaster>();
    raycaster->left = Listener("target")->GetGameObject();
    Heard().clear();
    Press(submit, true);
    stick->SetX(1.0f);
    Mouse(50.0f, 50.0f, true);
    Frame();
    EXPECT_EQ(Heard(), Strings{"target.Down"});
}

TEST_F(HelmInputModuleTest, WithTheMouseOffMousePressesNeitherActivateNorSend)
{
    auto* raycaster = Make("raycaster")->AddComponent<HalvesRaycaster>();
    raycaster->left = Listener("target")->GetGameObject();
    for (bool enabled : {false, true})
    {
        module->MouseEnabled = enabled;
        Mouse(50.0f + (enabled ? 5.0f : 0.0f), 50.0f, false);
        Frame();
        Heard().clear();
        Mouse(60.0f, 50.0f, true);
        module->UpdateModule();
        EXPECT_EQ(module->ShouldActivate(), enabled);
        Frame();
        EXPECT_EQ(Heard(), enabled ? Strings{"target.Down"} : Strings{}) << enabled;
        Mouse(60.0f, 50.0f, false);
        Frame();
    }
}

TEST_F(HelmInputModuleTest, QuickPressesOnOneObjectCountClicksUnderThreeTenthsOfASecond)
{
    auto* raycaster = Make("raycaster")->AddComponent<HalvesRaycaster>();
    raycaster->left = Listener("button")->GetGameObject();
    struct Case
    {
        double apart;
        const char* second;
    };
    const Case cases[] = {{0.29, "button.Click2"}, {0.31, "button.Click1"}};
    for (const Case& c : cases)
    {
        Mouse(50.0f, 50.0f, true);
        Frame();
        Mouse(50.0f, 50.0f, false);
        Frame();
        world.AdvanceFrame(c.apart - 2 * kFrame);
        Heard().clear();
        Mouse(50.0f, 50.0f, true);
        Frame();
        Mouse(50.0f, 50.0f, false);
        Frame();
        EXPECT_EQ(Heard(), (Strings{"button.Down", "button.Up", c.second})) << c.apart;
        world.AdvanceFrame(1.0);
    }
}

TEST_F(HelmInputModuleTest, AReleaseOverAnotherObjectAfterPressingADraggableOneDropsThere)
{
    GameObject* dragged = Make("dragged");
    dragged->AddComponent<DragOnly>();
    auto* raycaster = Make("raycaster")->AddComponent<HalvesRaycaster>();
    raycaster->left = dragged;
    raycaster->right = Listener("bin")->GetGameObject();
    system->SetDragThreshold(1000);
    Mouse(50.0f, 50.0f, true);
    Frame();
    Mouse(150.0f, 50.0f, true);
    Frame();
    Heard().clear();
    Mouse(150.0f, 50.0f, false);
    Frame();
    EXPECT_EQ(Heard(), Strings{"bin.Drop"}) << "no drag began: the threshold was never passed";
}
} // namespace
} // namespace Game
