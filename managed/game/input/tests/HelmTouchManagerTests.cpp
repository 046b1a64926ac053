#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/tests/HelmTestWorld.h"
#include "managed/game/input/touch/HelmTouchManager.h"
#include "managed/game/input/touch/HelmTouchSprite.h"
#include "managed/game/input/touch/HelmTouchStick.h"

namespace Game
{
namespace
{
// Writes down every call the touch manager makes, as "<name> <what> <finger>".
class RecordingControl : public HelmTouchControl
{
    PRAVIX_OBJECT(RecordingControl, HelmTouchControl)
public:
    RecordingControl() = default;
    void CreateControl() override {}
    void DestroyControl() override {}
    void ConfigureControl() override { Note("configure", -1); }
    void SubmitControlState(uint64_t, float) override { Note("submit", -1); }
    void CommitControlState(uint64_t, float) override { Note("commit", -1); }
    void TouchBegan(HelmTouch* touch) override { Note("began", touch->FingerId()); }
    void TouchMoved(HelmTouch* touch) override { Note("moved", touch->FingerId()); }
    void TouchEnded(HelmTouch* touch) override { Note("ended", touch->FingerId()); }
    void DrawGizmos() override {}

    static inline std::vector<std::string> calls;

private:
    void Note(const char* what, int32_t finger)
    {
        std::string line = std::string(GetGameObject()->GetName()->ToUTF8().c_str()) + " " + what;
        if (finger >= 0)
            line += " " + std::to_string(finger);
        calls.push_back(line);
    }
};
} // namespace
} // namespace Game

GAME_CLASS(RecordingControl, Game::HelmTouchControl) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

TessalyEngine::Touch Finger(int32_t id, int32_t phase, float x, float y)
{
    TessalyEngine::Touch touch;
    touch.m_FingerId = id;
    touch.m_Phase = phase;
    touch.m_Position = Vector2(x, y);
    touch.m_TapCount = 1;
    return touch;
}

// A 1280 x 720 screen, an orthographic camera of size 5 looking at the origin, and a manager with two
// recording controls below it.
class HelmTouchManagerTest : public HelmInputTest
{
protected:
    HelmTouchManagerTest()
    {
        RecordingControl::calls.clear();
        world.SetScreenSize(1280, 720);
        viewer = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("viewer"));
        camera = viewer->AddComponent<TessalyEngine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5.0f);
        viewer->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, -10.0f));
        root = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("touch"));
        first = Child("first");
        second = Child("second");
        auto* stickObject = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("stick"));
        stickObject->GetTransform()->SetParent(root->GetTransform());
        stick = stickObject->AddComponent<HelmTouchStick>();
        manager = root->AddComponent<HelmTouchManager>();
        manager->viewCamera = camera;
    }
    ~HelmTouchManagerTest() override
    {
        TessalyEngine::Object::DestroyImmediate(root.Get());
        TessalyEngine::Object::DestroyImmediate(viewer.Get());
        world.SetTouches(nullptr, 0);
    }

    RecordingControl* Child(const char* name)
    {
        auto* child = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str(name));
        child->GetTransform()->SetParent(root->GetTransform());
        return child->AddComponent<RecordingControl>();
    }

    // The input manager's set-up runs the manager's; a tick is what the input manager runs around the
    // devices' update and commit.
    void SetUp() override
    {
        HelmInputManager::RunSetup();
        ASSERT_NE(HelmTouchManager::Device(), nullptr);
        setupCalls = RecordingControl::calls;
        RecordingControl::calls.clear();
    }
    void TickWith(std::vector<TessalyEngine::Touch> touches)
    {
        world.SetTouches(touches.data(), touches.size());
        tick++;
        manager->OnDevicesUpdated(tick, 0.02f);
        manager->OnDevicesCommitted(tick, 0.02f);
    }
    std::vector<std::string> Calls(const char* name)
    {
        std::vector<std::string> mine;
        for (const std::string& call : RecordingControl::calls)
        {
            if (call.rfind(std::string(name) + " ", 0) == 0 && call.find("submit") == std::string::npos &&
                call.find("commit") == std::string::npos)
                mine.push_back(call.substr(call.find(' ') + 1));
        }
        RecordingControl::calls.clear();
        return mine;
    }

    pravix::Ref<TessalyEngine::GameObject> viewer, root;
    pravix::Ref<TessalyEngine::Camera> camera;
    pravix::Ref<HelmTouchManager> manager;
    RecordingControl* first = nullptr;
    RecordingControl* second = nullptr;
    pravix::Ref<HelmTouchStick> stick;
    uint64_t tick = 0;
    std::vector<std::string> setupCalls;
};

TEST_F(HelmTouchManagerTest, TheControlsAreSetUpWithTheManager)
{
    // The screen size is taken first, then the controls waiting for the manager are created and placed.
    EXPECT_EQ(setupCalls,
              (std::vector<std::string>{"first configure", "second configure", "first configure", "second configure"}));
}

TEST_F(HelmTouchManagerTest, UnitsFollowTheCameraAndTheScreen)
{
    EXPECT_NEAR(HelmTouchManager::PixelToWorldUnits(), 0.013889f, 1e-6f);
    EXPECT_NEAR(HelmTouchManager::HalfPixelToWorld(), 0.0069444f, 1e-6f);
    EXPECT_NEAR(HelmTouchManager::PercentToWorldUnits(), 0.1f, 1e-6f);
    EXPECT_NEAR(HelmTouchManager::HalfPercentToWorld(), 0.05f, 1e-6f);
    EXPECT_NEAR(HelmTouchManager::PercentVectorToWorld().x, 0.17778f, 1e-5f);
    EXPECT_NEAR(HelmTouchManager::PercentVectorToWorld().y, 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(HelmTouchManager::HalfScreenSize().x, 640.0f);
    EXPECT_NEAR(HelmTouchManager::ValueToWorld(10.0f, HelmTouchUnit::Pixels), 0.13889f, 1e-5f);
    EXPECT_NEAR(HelmTouchManager::ValueToWorld(10.0f, static_cast<HelmTouchUnit>(7)), 1.0f, 1e-6f);

    const Vector3 corner = HelmTouchManager::ViewPointToWorld(Vector2(1.0f, 0.0f));
    EXPECT_NEAR(corner.x, 8.8889f, 1e-3f);
    EXPECT_NEAR(corner.y, -5.0f, 1e-4f);
    EXPECT_NEAR(corner.z, 0.0f, 1e-4f);
    const Vector3 centre = HelmTouchManager::ScreenPointToWorld(Vector2(640.0f, 360.0f));
    EXPECT_NEAR(centre.x, 0.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-4f);

    const TessalyEngine::Rect percent =
        HelmTouchManager::RectToWorld(TessalyEngine::Rect(50, 60, 10, 20), HelmTouchUnit::Percent);
    EXPECT_NEAR(percent.x, 0.0f, 1e-5f);
    EXPECT_NEAR(percent.y, 1.0f, 1e-5f);
    EXPECT_NEAR(percent.width, 1.7778f, 1e-4f);
    const TessalyEngine::Rect pixels =
        HelmTouchManager::RectToWorld(TessalyEngine::Rect(650.5f, 360, 10.5f, 11.5f), HelmTouchUnit::Pixels);
    EXPECT_NEAR(pixels.x, 10.0f * 0.0138889f, 1e-5f);
    EXPECT_NEAR(pixels.width, 10.0f * 0.0138889f, 1e-5f);
    EXPECT_NEAR(pixels.height, 12.0f * 0.0138889f, 1e-5f);
}

TEST_F(HelmTouchManagerTest, ACameraOfNoSizeGivesZeroesAndAScreenOfNoHeightKeepsThePixelUnits)
{
    manager->UpdateScreenSize(Vector2(1280.0f, 0.0f));
    EXPECT_NEAR(HelmTouchManager::PixelToWorldUnits(), 0.013889f, 1e-6f) << "a screen of no height";
    camera->SetOrthographicSize(0.0f);
    manager->UpdateScreenSize(Vector2(1280.0f, 720.0f));
    const Vector3 point = HelmTouchManager::ViewPointToWorld(Vector2(1.0f, 1.0f));
    EXPECT_EQ(point.x, 0.0f);
    EXPECT_EQ(point.y, 0.0f);
    EXPECT_EQ(HelmTouchManager::PercentToWorldUnits(), 0.0f);
    EXPECT_EQ(HelmTouchManager::PercentVectorToWorld().x, 0.0f);
    EXPECT_EQ(HelmTouchManager::PixelToWorldUnits(), 0.0f) << "a camera is set, of size 0";
}

TEST_F(HelmTouchManagerTest, EveryControlIsReconfiguredOnAResizeEnabledOrNot)
{
    second->SetEnabled(false);
    manager->UpdateScreenSize(Vector2(800.0f, 600.0f));
    EXPECT_EQ(RecordingControl::calls, (std::vector<std::string>{"first configure", "second configure"}));
}

TEST_F(HelmTouchManagerTest, TheManagerFollowsTheScreenOnlyOnceTheFirstFrameHasEnded)
{
    static int readyRuns = 0;
    readyRuns = 0;
    HelmTouchManager::AddWhenReady(HelmTouchManager::ReadyCallback::Create([] { readyRuns++; }));
    world.EnableDelayedCalls();
    manager->Start();
    world.SetScreenSize(800, 600);
    manager->Update();
    EXPECT_TRUE(RecordingControl::calls.empty()) << "not ready before the frame's end";
    EXPECT_EQ(readyRuns, 0);

    world.RunEndOfFrame();
    EXPECT_EQ(RecordingControl::calls, (std::vector<std::string>{"first configure", "second configure"}));
    EXPECT_FLOAT_EQ(HelmTouchManager::HalfScreenSize().x, 400.0f);
    RecordingControl::calls.clear();
    manager->Update();
    EXPECT_TRUE(RecordingControl::calls.empty()) << "the same size";
    EXPECT_EQ(readyRuns, 1) << "a callback added after the set-up runs at the first update once ready";

    world.SetScreenSize(1024, 768);
    manager->Update();
    EXPECT_EQ(RecordingControl::calls, (std::vector<std::string>{"first configure", "second configure"}));
    EXPECT_FLOAT_EQ(HelmTouchManager::HalfScreenSize().y, 384.0f);
    EXPECT_EQ(readyRuns, 1) << "each callback runs once";
}

TEST_F(HelmTouchManagerTest, TouchesReachTheControlsByPhase)
{
    using namespace TessalyEngine;
    TickWith({Finger(2, kTouchPhaseBegan, 10, 10)});
    EXPECT_EQ(Calls("first"), (std::vector<std::string>{"began 2"}));
    TickWith({Finger(2, kTouchPhaseStationary, 10, 10)});
    EXPECT_EQ(Calls("first"), (std::vector<std::string>{"moved 2"})) << "a held finger moves";
    // The engine stops reporting the finger: the manager ends it, once.
    TickWith({});
    EXPECT_EQ(Calls("first"), (std::vector<std::string>{"ended 2"}));
    TickWith({});
    EXPECT_EQ(Calls("first"), (std::vector<std::string>{}));
    // A cancelled touch ends in its tick and again at the next.
    TickWith({Finger(4, kTouchPhaseBegan, 10, 10)});
    TickWith({Finger(4, kTouchPhaseCancelled, 10, 10)});
    TickWith({});
    EXPECT_EQ(Calls("second"), (std::vector<std::string>{"began 4", "ended 4", "ended 4"}));
}

TEST_F(HelmTouchManagerTest, FingersBeyondTheRecordsAreIgnored)
{
    using namespace TessalyEngine;
    TickWith({Finger(16, kTouchPhaseBegan, 10, 10), Finger(-1, kTouchPhaseBegan, 10, 10),
              Finger(15, kTouchPhaseBegan, 10, 10)});
    EXPECT_EQ(Calls("first"), (std::vector<std::string>{"began 15"}));
    EXPECT_EQ(HelmTouchManager::ActiveTouchCount(), 1);
    EXPECT_EQ(HelmTouchManager::GetTouch(0), HelmTouchManager::GetTouchByFingerId(15));
}

TEST_F(HelmTouchManagerTest, DisabledControlsGetNoTouchesSubmitsOrCommits)
{
    using namespace TessalyEngine;
    second->SetEnabled(false);
    TickWith({Finger(1, kTouchPhaseBegan, 10, 10)});
    EXPECT_EQ(RecordingControl::calls, (std::vector<std::string>{"first began 1", "first submit", "first commit"}));
}

TEST_F(HelmTouchManagerTest, TheFirstTouchCanEnableTheControls)
{
    using namespace TessalyEngine;
    manager->enableControlsOnFirstTouch = true;
    HelmTouchManager::SetWidgetsEnabled(false);
    EXPECT_FALSE(first->GetEnabled());
    TickWith({});
    EXPECT_FALSE(HelmTouchManager::WidgetsEnabled());
    TickWith({Finger(0, kTouchPhaseBegan, 10, 10)});
    EXPECT_TRUE(HelmTouchManager::WidgetsEnabled());
    EXPECT_TRUE(second->GetEnabled());
    EXPECT_EQ(Calls("second"), (std::vector<std::string>{"began 0"})) << "in the same tick";
}

TEST_F(HelmTouchManagerTest, TheTouchDeviceHoldsTheControlsTheControlsFeed)
{
    HelmDevice* device = HelmTouchManager::Device();
    ASSERT_NE(device, nullptr);
    for (int32_t code : {1, 4, 6, 9, 11, 15, 18, 19, 21, 22, 23, 30, 62, 81})
        EXPECT_TRUE(device->HasControl(code)) << code;
    EXPECT_FALSE(device->HasControl(5));
    EXPECT_FALSE(device->HasControl(24));
}

TEST_F(HelmTouchManagerTest, DestroyingTheManagerDetachesItsDevice)
{
    HelmDevice* device = HelmTouchManager::Device();
    const int32_t attached = HelmInputManager::Devices()->Count();
    TessalyEngine::Object::DestroyImmediate(manager.Get());
    EXPECT_EQ(HelmInputManager::Devices()->Count(), attached - 1);
    for (int32_t i = 0; i < HelmInputManager::Devices()->Count(); i++)
        EXPECT_NE((*HelmInputManager::Devices())[i].Get(), device);

    // At quit the input manager's component may go first: its reset has dropped the device already.
    HelmInputManager::RunReset();
    auto* late = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("late"))->AddComponent<HelmTouchManager>();
    late->viewCamera = camera;
    HelmInputManager::RunSetup();
    ASSERT_NE(HelmTouchManager::Device(), nullptr);
    HelmInputManager::RunReset();
    LogCapture log;
    TessalyEngine::Object::DestroyImmediate(late->GetGameObject());
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
}
TEST_F(HelmTouchManagerTest, OffsetsAreTakenFromTheAnchorInTheirUnit)
{
    const struct
    {
        const char* name;
        HelmTouchUnit unit;
        bool locked;
        Vector2 offset;
        float x, y;
    } cases[] = {
        {"pixels, rounded to (10, 12)", HelmTouchUnit::Pixels, false, Vector2(10.5f, 11.5f), 8.8889f + 0.13889f,
         -5.0f + 0.16667f},
        {"percent of the shorter side", HelmTouchUnit::Percent, true, Vector2(-10.0f, 10.0f), 7.8889f, -4.0f},
        {"percent of each side", HelmTouchUnit::Percent, false, Vector2(-10.0f, 10.0f), 8.8889f - 1.7778f, -4.0f},
    };
    for (const auto& c : cases)
    {
        const Vector3 point =
            HelmTouchControl::OffsetToWorldPosition(HelmTouchAnchor::BottomRight, c.offset, c.unit, c.locked);
        EXPECT_NEAR(point.x, c.x, 1e-3f) << c.name;
        EXPECT_NEAR(point.y, c.y, 1e-3f) << c.name;
    }
}

TEST_F(HelmTouchManagerTest, ButtonsFeedOnlyControlsTheDeviceHolds)
{
    HelmDevice* device = HelmTouchManager::Device();
    HelmTouchControl::SubmitButtonState(15, true, 1, 0.02f);
    HelmTouchControl::SubmitButtonState(15, false, 1, 0.02f);
    HelmTouchControl::SubmitButtonState(5, true, 1, 0.02f);
    HelmTouchControl::CommitButton(15);
    HelmTouchControl::CommitButton(5);
    EXPECT_TRUE(device->ControlByType(15)->IsPressed()) << "submits in one tick combine";
    EXPECT_FALSE(HelmDeviceControl::Null()->IsPressed());
    EXPECT_FALSE(device->ControlByType(5)->IsPressed());
}

TEST_F(HelmTouchManagerTest, SticksTakeTheValueThroughACircularDeadZone)
{
    HelmDevice* device = HelmTouchManager::Device();
    HelmTouchControl::SubmitAnalogValue(HelmTouchStickTarget::Both, Vector2(0.6f, 0.0f), 0.2f, 1.0f, 1, 0.02f);
    HelmTouchControl::CommitAnalog(HelmTouchStickTarget::Both);
    EXPECT_NEAR(device->ControlByType(4)->Value(), 0.5f, 1e-5f) << "left stick right";
    EXPECT_NEAR(device->ControlByType(9)->Value(), 0.5f, 1e-5f) << "right stick right";
    HelmTouchControl::SubmitRawAnalogValue(HelmTouchStickTarget::RightStick, Vector2(0.0f, 0.3f), 2, 0.02f);
    HelmTouchControl::CommitAnalog(HelmTouchStickTarget::RightStick);
    EXPECT_NEAR(device->ControlByType(6)->Value(), 0.3f, 1e-5f) << "right stick up";
    EXPECT_NEAR(device->ControlByType(4)->Value(), 0.5f, 1e-5f) << "the left stick kept";
}
using HelmTouchSpriteTest = HelmTouchManagerTest;

TEST_F(HelmTouchSpriteTest, TheWorldSizeFollowsTheUnit)
{
    const struct
    {
        const char* name;
        HelmTouchUnit unit;
        bool keepAspect;
        Vector2 size;
        float x, y;
    } cases[] = {
        {"pixels, rounded to (10, 12)", HelmTouchUnit::Pixels, true, Vector2(10.5f, 11.5f), 10.0f * 0.0138889f,
         12.0f * 0.0138889f},
        {"percent of the shorter side", HelmTouchUnit::Percent, true, Vector2(10.0f, 10.0f), 1.0f, 1.0f},
        {"percent of each side", HelmTouchUnit::Percent, false, Vector2(10.0f, 10.0f), 1.7778f, 1.0f},
    };
    for (const auto& c : cases)
    {
        auto* sprite = pravix::NewObject<HelmTouchSprite>();
        sprite->keepAspect = c.keepAspect;
        sprite->SetSizeUnit(c.unit);
        sprite->SetSize(c.size);
        sprite->Refresh(true);
        EXPECT_FALSE(sprite->Dirty()) << c.name;
        EXPECT_NEAR(sprite->WorldSize().x, c.x, 1e-4f) << c.name;
        EXPECT_NEAR(sprite->WorldSize().y, c.y, 1e-4f) << c.name;
    }
}

TEST_F(HelmTouchSpriteTest, ARectanglesEdgeIsInsideAndACirclesOutside)
{
    auto* sprite = pravix::NewObject<HelmTouchSprite>(10.0f);
    sprite->Refresh(true);
    const Vector2 half = Vector2::MulScalar(sprite->WorldSize(), 0.5f);
    ASSERT_NEAR(half.x, 0.5f, 1e-5f);
    EXPECT_FALSE(sprite->ContainsPoint(Vector2(half.x, 0.0f))) << "circle edge";
    EXPECT_TRUE(sprite->ContainsPoint(Vector2(0.3f, 0.3f)));
    EXPECT_FALSE(sprite->ContainsPoint(Vector2(0.4f, 0.4f))) << "circle, inside the square";
    sprite->SetShape(HelmTouchSpriteShape::Rectangle);
    EXPECT_TRUE(sprite->ContainsPoint(half)) << "rectangle corner";
    EXPECT_FALSE(sprite->ContainsPoint(Vector2(0.51f, 0.0f)));
}

TEST_F(HelmTouchSpriteTest, OnlyAChangedLookMarksTheSpriteDirty)
{
    auto* sprite = pravix::NewObject<HelmTouchSprite>();
    sprite->SetPressed(false);
    sprite->SetSize(Vector2(10.0f, 10.0f));
    sprite->SetReleasedColor(TessalyEngine::Color(1.0f, 1.0f, 1.0f, 0.5f));
    sprite->SetShape(HelmTouchSpriteShape::Circle);
    EXPECT_FALSE(sprite->Dirty());
    sprite->SetPressed(true);
    EXPECT_TRUE(sprite->Dirty());
}
TEST_F(HelmTouchSpriteTest, ACreatedSpriteSitsUnderItsOwnerEvenWithoutItsShader)
{
    root->SetLayer(8);
    auto* sprite = pravix::NewObject<HelmTouchSprite>();
    // These tests build no shaders: the renderer keeps its own material.
    sprite->Create(pravix::Str("look"), root->GetTransform(), 2);
    EXPECT_TRUE(sprite->Created());
    TessalyEngine::Transform* look = root->GetTransform()->Find(pravix::Str("look"));
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->GetGameObject()->GetLayer(), 8);
    auto* renderer = look->GetGameObject()->GetComponent<TessalyEngine::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetSortingOrder(), 2);
    EXPECT_FLOAT_EQ(renderer->GetColor().a, 0.5f);
}
TEST_F(HelmTouchSpriteTest, TheColourFadesFivePerSecondSoTheAlphaTurnsInATenthOfASecond)
{
    auto* sprite = pravix::NewObject<HelmTouchSprite>();
    sprite->SetPressedColor(TessalyEngine::Color(0.0f, 1.0f, 1.0f, 1.0f));
    sprite->Create(pravix::Str("look"), root->GetTransform(), 0);
    auto* renderer =
        root->GetTransform()->Find(pravix::Str("look"))->GetGameObject()->GetComponent<TessalyEngine::SpriteRenderer>();
    sprite->SetPressed(true);
    for (int frame = 1; frame <= 10; frame++)
    {
        world.AdvanceFrame(0.02);
        sprite->Refresh();
        EXPECT_NEAR(renderer->GetColor().a, frame < 5 ? 0.5f + 0.1f * frame : 1.0f, 1e-5f) << "frame " << frame;
        EXPECT_NEAR(renderer->GetColor().r, frame < 10 ? 1.0f - 0.1f * frame : 0.0f, 1e-5f) << "frame " << frame;
    }
    sprite->SetPressed(false);
    for (int frame = 1; frame <= 5; frame++)
    {
        world.AdvanceFrame(0.02);
        sprite->Refresh();
    }
    EXPECT_NEAR(renderer->GetColor().a, 0.5f, 1e-5f) << "released again in a tenth of a second";
}
using HelmTouchStickTest = HelmTouchManagerTest;

// The default stick's rest, (-6.889, -3) in the world, in screen pixels from the lower left.
constexpr float kRestX = 640.0f - 6.8889f * 72.0f, kRestY = 360.0f - 3.0f * 72.0f;

TEST_F(HelmTouchStickTest, TheKnobFollowsTheFingerWithinItsReach)
{
    using namespace TessalyEngine;
    EXPECT_NEAR(stick->RestPosition().x, -6.8889f, 1e-3f);
    EXPECT_NEAR(stick->RestPosition().y, -3.0f, 1e-3f);
    TickWith({Finger(0, kTouchPhaseBegan, kRestX, kRestY)});
    EXPECT_TRUE(stick->HasTouch());
    TickWith({Finger(0, kTouchPhaseMoved, kRestX + 27.0f, kRestY)});
    EXPECT_NEAR(stick->Value().x, 0.5f, 1e-4f);
    EXPECT_NEAR(HelmTouchManager::Device()->ControlByType(4)->Value(), 0.5f, 1e-4f) << "through the dead zone";
    EXPECT_NEAR(stick->KnobPosition().x - stick->RingPosition().x, 27.0f / 72.0f, 1e-4f);
    TickWith({Finger(0, kTouchPhaseMoved, kRestX + 400.0f, kRestY + 300.0f)});
    EXPECT_NEAR(Vector3::Length(stick->Value()), 1.0f, 1e-4f) << "far outside the reach";
    EXPECT_NEAR(Vector3::DistanceBetween(stick->KnobPosition(), stick->RingPosition()), 0.75f, 1e-4f);
    TickWith({Finger(0, kTouchPhaseEnded, kRestX + 400.0f, kRestY + 300.0f)});
    EXPECT_TRUE(stick->HasNoTouch());
    EXPECT_EQ(stick->Value().x, 0.0f);
}

TEST_F(HelmTouchStickTest, WithoutMovingTheRingOnlyATouchOnItTakesTheStick)
{
    using namespace TessalyEngine;
    stick->moveRingToTouch = false;
    TickWith({Finger(0, kTouchPhaseBegan, kRestX + 200.0f, kRestY + 200.0f)});
    EXPECT_TRUE(stick->HasNoTouch()) << "in the area, off the ring";
    TickWith({});
    TickWith({Finger(1, kTouchPhaseBegan, kRestX + 36.0f, kRestY)});
    ASSERT_TRUE(stick->HasTouch());
    EXPECT_NEAR(stick->RingPosition().x, -6.8889f, 1e-3f) << "the ring stays";
    EXPECT_NEAR(stick->Value().x, 0.5f * 36.0f / 27.0f, 1e-3f) << "the origin is the ring's centre";
}

TEST_F(HelmTouchStickTest, AKnobReachOfNoWorldUnitsKeepsTheStickCentred)
{
    using namespace TessalyEngine;
    stick->knobReach = 0.0f;
    manager->UpdateScreenSize(Vector2(1280.0f, 720.0f));
    TickWith({Finger(0, kTouchPhaseBegan, kRestX, kRestY)});
    TickWith({Finger(0, kTouchPhaseMoved, kRestX + 27.0f, kRestY)});
    EXPECT_EQ(stick->Value().x, 0.0f);
    EXPECT_EQ(stick->Value().y, 0.0f);
}

TEST_F(HelmTouchStickTest, AfterReleaseTheKnobAndRingGlideHomeInTheReturnTime)
{
    using namespace TessalyEngine;
    const struct
    {
        const char* name;
        float returnDuration;
        bool returnRingToRest;
        int framesHome;
    } cases[] = {
        {"a tenth of a second", 0.1f, true, 5},
        {"the ring staying", 0.1f, false, 5},
        {"a negative time, at once", -1.0f, true, 1},
    };
    for (const auto& c : cases)
    {
        stick->returnDuration = c.returnDuration;
        stick->returnRingToRest = c.returnRingToRest;
        // On the ring, 36 pixels right of its rest: the ring moves to the finger, the knob follows 27 further.
        TickWith({Finger(0, kTouchPhaseBegan, kRestX + 36.0f, kRestY)});
        TickWith({Finger(0, kTouchPhaseMoved, kRestX + 63.0f, kRestY)});
        TickWith({Finger(0, kTouchPhaseEnded, kRestX + 63.0f, kRestY)});
        const Vector3 ringLeft = stick->RingPosition();
        ASSERT_NEAR(ringLeft.x - stick->RestPosition().x, 0.5f, 1e-4f) << c.name;
        ASSERT_NEAR(stick->KnobPosition().x - ringLeft.x, 0.375f, 1e-4f) << c.name;
        for (int frame = 1; frame <= c.framesHome; frame++)
        {
            world.AdvanceFrame(0.02);
            stick->Update();
            if (frame + 1 == c.framesHome)
            {
                EXPECT_GT(Vector3::DistanceBetween(stick->KnobPosition(), stick->RingPosition()), 0.05f)
                    << c.name << ": on its way a frame before";
            }
        }
        const Vector3 ringHome = c.returnRingToRest ? stick->RestPosition() : ringLeft;
        EXPECT_NEAR(Vector3::DistanceBetween(stick->RingPosition(), ringHome), 0.0f, 1e-4f) << c.name;
        EXPECT_NEAR(Vector3::DistanceBetween(stick->KnobPosition(), stick->RingPosition()), 0.0f, 1e-4f) << c.name;
        // The next case starts from the rest.
        stick->SetRingPosition(stick->RestPosition());
        stick->SetKnobPosition(stick->RestPosition());
    }
}
} // namespace
} // namespace Game
