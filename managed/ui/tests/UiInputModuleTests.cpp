#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/modules/StandaloneInputModule.h"
#include "managed/ui/raycasters/PhysicsRaycaster.h"
#include "managed/ui/system/EventSystem.h"
#include "managed/ui/tests/Recorder.h"
#include "managed/ui/tests/UiTestWorld.h"

namespace TessalyEngine::UI::testing
{
// An input source of another kind, which modules do not take for the engine's own.
class OtherSource : public UiInputSource
{
    PRAVIX_OBJECT(OtherSource, UiInputSource)
public:
    OtherSource() = default;
};
} // namespace TessalyEngine::UI::testing

PRAVIX_DEFINE_CLASS(TessalyEngine::UI::testing::OtherSource, TessalyEngine::UI::UiInputSource, TESSALY_UI_IMAGE,
                    TESSALY_UI_NAMESPACE, "TestOtherSource")
{
}

namespace TessalyEngine::UI::testing
{
namespace
{
using Strings = std::vector<std::string>;

// The engine's key table names joystick buttons only, so they stand for the arrows and the return key.
constexpr const char* kLeftButton = "joystick button 1";
constexpr const char* kRightButton = "joystick button 0";
constexpr const char* kSubmitButton = "joystick button 2";

// An event system with a standalone module and a physics raycaster on a camera over a 200 x 100 screen,
// where screen pixel (x, y) lies over world (x - 100, y - 50).
class UiInputModuleTest : public UiTest
{
protected:
    UiInputModuleTest()
    {
        StepClock(1.0);
        MakeCamera("camera", 0.0f)->GetGameObject()->AddComponent<PhysicsRaycaster>();
        system = MakeWith<EventSystem>("events");
        module = system->GetGameObject()->AddComponent<StandaloneInputModule>();
    }

    // A box of 10 x 10 pixels around the screen point.
    GameObject* BoxAt(const char* name, float x, float y, GameObject* parent = nullptr)
    {
        return MakeBox(name, Vector3(x - 100.0f, y - 50.0f, 0.0f), Vector3(5.0f, 5.0f, 1.0f), parent);
    }

    // One frame of the mouse at (x, y) with the left button held or not.
    void MouseFrame(float x, float y, bool held)
    {
        MoveMouse(x, y);
        SetMouseButton(0, held);
        module->ProcessMouseEvent();
        EndInputFrame();
    }

    PointerEventRecord* Left() { return module->GetLastPointerRecord(PointerInputModuleBase::kMouseLeftId); }

    EventSystem* system = nullptr;
    StandaloneInputModule* module = nullptr;
};

TEST_F(UiInputModuleTest, MoveDirectionsUseTheDeadZoneAndCountEqualPartsAsVertical)
{
    struct Case
    {
        float x, y;
        MoveDirection direction;
    };
    const Case cases[] = {{0.4f, 0.4f, MoveDirection::None},
                          {0.5f, 0.5f, MoveDirection::Up},
                          {-0.7f, 0.2f, MoveDirection::Left},
                          {0.6f, 0.0f, MoveDirection::Right},
                          {0.0f, -0.9f, MoveDirection::Down}};
    for (const Case& c : cases)
        EXPECT_EQ(InputModuleBase::DetermineMoveDirection(c.x, c.y), c.direction) << c.x << ", " << c.y;
}

TEST_F(UiInputModuleTest, MovingTheHoverToASiblingLeavesTheCommonParentAlone)
{
    GameObject* parent = Make("parent");
    parent->AddComponent<Recorder>();
    GameObject* child = Make("child", parent);
    child->AddComponent<Recorder>();
    GameObject* sibling = Make("sibling", parent);
    sibling->AddComponent<Recorder>();
    auto* record = pravix::NewObject<PointerEventRecord>(system);
    module->HandlePointerExitAndEnter(record, child);
    Received().clear();
    module->HandlePointerExitAndEnter(record, sibling);
    EXPECT_EQ(Received(), (Strings{"child.PointerExit", "sibling.PointerEnter"}));
    Received().clear();
    module->HandlePointerExitAndEnter(record, nullptr);
    EXPECT_EQ(Received(), (Strings{"parent.PointerExit", "sibling.PointerExit"}));
    EXPECT_EQ(record->GetHovered()->Count(), 0);
}

TEST_F(UiInputModuleTest, TheFirstMousePassHasNoMovementAndALockedCursorDropsTheHover)
{
    BoxAt("box", 50.0f, 50.0f)->AddComponent<Recorder>();
    MouseFrame(50.0f, 50.0f, false);
    EXPECT_EQ(Left()->GetMoveDelta().GetSquaredLength(), 0.0f);
    EXPECT_EQ(Received(), Strings{"box.PointerEnter"});

    LockCursor();
    MouseFrame(52.0f, 50.0f, false);
    EXPECT_EQ(Left()->GetScreenPosition().x, -1.0f);
    EXPECT_EQ(Left()->GetScreenPosition().y, -1.0f);
    EXPECT_EQ(Received(), (Strings{"box.PointerEnter", "box.PointerExit"}));
}

TEST_F(UiInputModuleTest, APressAndReleaseInOneFrameCountsAsBoth)
{
    MoveMouse(10.0f, 10.0f);
    SetMouseButton(0, true);
    SetMouseButton(0, false);
    MouseState* state = module->GetMousePointerState();
    MouseButtonEventData* left = state->GetButtonState(PointerButton::Left)->GetEventData();
    EXPECT_EQ(left->frameState, ButtonFrameState::PressedAndReleased);
    EXPECT_TRUE(state->AnyPressesThisFrame());
    EXPECT_TRUE(state->AnyReleasesThisFrame());
}

TEST_F(UiInputModuleTest, DragsStartAtTheThreshold)
{
    const Vector2 press(10.0f, 10.0f);
    EXPECT_TRUE(PointerInputModuleBase::ShouldStartDrag(press, Vector2(15.0f, 10.0f), 5.0f, true));
    EXPECT_FALSE(PointerInputModuleBase::ShouldStartDrag(press, Vector2(14.9f, 10.0f), 5.0f, true));
    EXPECT_TRUE(PointerInputModuleBase::ShouldStartDrag(press, Vector2(10.1f, 10.0f), 5.0f, false));
}

TEST_F(UiInputModuleTest, AClickFollowsDownAndUpAndQuickPressesCountUp)
{
    BoxAt("button", 50.0f, 50.0f)->AddComponent<Pressable>();
    MouseFrame(50.0f, 50.0f, true);
    MouseFrame(50.0f, 50.0f, false);
    EXPECT_EQ(Received(), (Strings{"button.PointerDown", "button.PointerUp", "button.PointerClick"}));
    EXPECT_EQ(Left()->GetClickCount(), 1);

    StepClock(1.25);
    MouseFrame(50.0f, 50.0f, true);
    EXPECT_EQ(Left()->GetClickCount(), 2);
    MouseFrame(50.0f, 50.0f, false);
    StepClock(1.60);
    MouseFrame(50.0f, 50.0f, true);
    EXPECT_EQ(Left()->GetClickCount(), 1);
}

TEST_F(UiInputModuleTest, ADragFromOneObjectToAnotherDropsThereWithoutAClick)
{
    BoxAt("a", 50.0f, 50.0f)->AddComponent<Recorder>();
    BoxAt("b", 150.0f, 50.0f)->AddComponent<Recorder>();
    MouseFrame(50.0f, 50.0f, true);
    MouseFrame(100.0f, 50.0f, true);
    MouseFrame(150.0f, 50.0f, true);
    MouseFrame(150.0f, 50.0f, false);
    EXPECT_EQ(Received(), (Strings{"a.PointerDown", "a.InitDrag", "a.PointerEnter", "a.PointerExit", "a.BeginDrag",
                                   "a.Drag", "b.PointerEnter", "a.Drag", "a.PointerUp", "b.Drop", "a.EndDrag"}));
}

TEST_F(UiInputModuleTest, ADragBeginningOnAScrollHandlerReleasesTheButtonBeneathWithoutAClick)
{
    GameObject* scroll = Make("scroll");
    scroll->AddComponent<Recorder>();
    BoxAt("button", 50.0f, 50.0f, scroll)->AddComponent<Pressable>();
    MouseFrame(50.0f, 50.0f, true);
    Received().clear();
    MouseFrame(56.0f, 50.0f, true);
    MouseFrame(56.0f, 50.0f, false);
    EXPECT_EQ(Received(),
              (Strings{"scroll.PointerExit", "scroll.BeginDrag", "button.PointerUp", "scroll.Drag", "scroll.EndDrag"}));
}

TEST_F(UiInputModuleTest, ANewTouchFirstSeenMovingIsAPress)
{
    BoxAt("box", 50.0f, 50.0f)->AddComponent<Pressable>();
    SetTouch(0, 50.0f, 50.0f, kTouchPhaseMoved);
    EXPECT_TRUE(module->ProcessTouchEvents());
    EXPECT_EQ(Received(), Strings{"box.PointerDown"});
    SetTouch(0, 50.0f, 50.0f, kTouchPhaseEnded);
    module->ProcessTouchEvents();
    EXPECT_EQ(Received(), (Strings{"box.PointerDown", "box.PointerUp", "box.PointerClick"}));
    EXPECT_EQ(module->GetLastPointerRecord(0), nullptr);
}

TEST_F(UiInputModuleTest, AFrameWithTouchesProcessesNoMouse)
{
    AttachMouse(true);
    BoxAt("touched", 50.0f, 50.0f)->AddComponent<Recorder>();
    BoxAt("clicked", 150.0f, 50.0f)->AddComponent<Recorder>();
    MoveMouse(150.0f, 50.0f);
    SetMouseButton(0, true);
    SetTouch(0, 50.0f, 50.0f, kTouchPhaseBegan);
    module->Process();
    EXPECT_EQ(Received(), (Strings{"touched.PointerEnter", "touched.PointerDown", "touched.InitDrag"}));

    // Without touches a press of the mouse is read, so the frame above skipped one.
    SetTouch(0, 50.0f, 50.0f, kTouchPhaseEnded);
    SetMouseButton(0, false);
    module->Process();
    ClearTouches();
    EndInputFrame();
    Received().clear();
    SetMouseButton(0, true);
    module->Process();
    // The mouse's press comes before its move, which enters.
    EXPECT_EQ(Received(), (Strings{"clicked.PointerDown", "clicked.InitDrag", "clicked.PointerEnter"}));
}

// The touch held still on a box, after the frames that make its records and the raycaster's hits.
TEST_F(UiInputModuleTest, ASteadyFrameAllocatesNothingManaged)
{
    BoxAt("held", 50.0f, 50.0f)->AddComponent<Recorder>();
    BoxAt("behind", 50.0f, 50.0f);
    SetTouch(0, 50.0f, 50.0f, kTouchPhaseBegan);
    system->Update();
    SetTouch(0, 50.0f, 50.0f, kTouchPhaseStationary);
    for (int warm = 0; warm < 3; warm++)
        system->Update();
    const uint64_t before = pravix::ThreadAllocationCount();
    system->Update();
    EXPECT_EQ(pravix::ThreadAllocationCount() - before, 0u);
    // The frames did reach the box: the touch pressed it and still holds it.
    EXPECT_EQ(Received(), (Strings{"held.PointerEnter", "held.PointerDown", "held.InitDrag"}));
}

TEST_F(UiInputModuleTest, AHeldArrowMovesAtOnceAfterTheDelayThenAtTheRate)
{
    DefineKeyAxis("Horizontal", kLeftButton, kRightButton);
    GameObject* selected = Make("selected");
    selected->AddComponent<Recorder>();
    system->SetSelected(selected);
    Received().clear();
    std::vector<double> moves;
    HoldKey(kRightButton, true);
    for (int frame = 0; frame <= 80; frame++)
    {
        const double now = 1.0 + frame * 0.01;
        StepClock(now);
        const size_t before = Received().size();
        module->SendMoveToSelected();
        if (Received().size() > before)
            moves.push_back(now - 1.0);
        EndInputFrame();
    }
    ASSERT_EQ(moves.size(), 4u);
    EXPECT_NEAR(moves[0], 0.0, 1e-6);
    EXPECT_NEAR(moves[1], 0.51, 1e-6);
    EXPECT_NEAR(moves[2], 0.62, 1e-6);
    EXPECT_NEAR(moves[3], 0.73, 1e-6);
}

TEST_F(UiInputModuleTest, AMoveInsideTheDeadZoneSendsNothingAndResetsTheCount)
{
    world.DefineJoystickAxis("stick x", 1, 0);
    world.DefineJoystickAxis("stick y", 1, 1);
    module->SetHorizontalAxis(pravix::Str("stick x"));
    module->SetVerticalAxis(pravix::Str("stick y"));
    GameObject* selected = Make("selected");
    selected->AddComponent<Recorder>();
    system->SetSelected(selected);
    Received().clear();
    world.MoveJoystickAxis(1, 0, 0.3f);
    world.MoveJoystickAxis(1, 1, 0.3f);
    EXPECT_FALSE(module->SendMoveToSelected());
    EXPECT_TRUE(Received().empty());
    // The count was reset, so the next move in the same direction waits for the rate, not the delay.
    world.MoveJoystickAxis(1, 0, 1.0f);
    world.MoveJoystickAxis(1, 1, 0.0f);
    StepClock(1.2);
    module->SendMoveToSelected();
    EXPECT_EQ(Received(), Strings{"selected.Move"});
}

TEST_F(UiInputModuleTest, WithNavigationOffOnlyTheSelectionUpdateIsSent)
{
    DefineKeyAxis("Horizontal", kLeftButton, kRightButton);
    DefineKeyAxis("Submit", "", kSubmitButton);
    GameObject* selected = Make("selected");
    selected->AddComponent<Recorder>();
    system->SetSelected(selected);
    system->SetSendNavigationEvents(false);
    Received().clear();
    HoldKey(kRightButton, true);
    HoldKey(kSubmitButton, true);
    module->Process();
    EXPECT_EQ(Received(), Strings{"selected.UpdateSelected"});
    system->SetSendNavigationEvents(true);
    module->Process();
    EXPECT_EQ(Received(),
              (Strings{"selected.UpdateSelected", "selected.UpdateSelected", "selected.Move", "selected.Submit"}));
}

TEST_F(UiInputModuleTest, TheTouchModuleTakesTouchesAndTellsWhichPointerIsOverAnObject)
{
    auto* touchModule = system->GetGameObject()->AddComponent<TouchInputModule>();
    BoxAt("box", 50.0f, 50.0f)->AddComponent<Recorder>();
    EXPECT_FALSE(touchModule->UseFakeInput());
    EXPECT_FALSE(touchModule->ShouldActivate());
    SetTouch(3, 50.0f, 50.0f, kTouchPhaseBegan);
    EXPECT_TRUE(touchModule->ShouldActivate());
    touchModule->Process();
    EXPECT_TRUE(touchModule->IsPointerOverObject(3));
    EXPECT_FALSE(touchModule->IsPointerOverObject(4));
    SetTouch(3, 50.0f, 50.0f, kTouchPhaseEnded);
    touchModule->Process();
    EXPECT_EQ(Received(), (Strings{"box.PointerEnter", "box.PointerDown", "box.InitDrag", "box.PointerUp",
                                   "box.PointerClick", "box.PointerExit"}));
    EXPECT_FALSE(touchModule->IsPointerOverObject(3));
}

TEST_F(UiInputModuleTest, AModuleReadsAnExactInputSourceAndTheFirstLiveHit)
{
    GameObject* object = system->GetGameObject();
    auto* other = object->AddComponent<OtherSource>();
    UiInputSource* source = module->GetInput();
    EXPECT_NE(source, other);
    EXPECT_EQ(source->GetClass(), UiInputSource::StaticClass());
    EXPECT_EQ(module->GetInput(), source);

    GameObject* gone = Make("gone");
    GameObject* kept = Make("kept");
    auto* hits = pravix::NewObject<InputModuleBase::ResultList>();
    for (GameObject* hit : {gone, kept})
    {
        RaycastResult result;
        result.m_GameObject = hit;
        hits->Add(result);
    }
    Object::DestroyImmediate(gone);
    EXPECT_EQ(InputModuleBase::FindFirstRaycast(hits).GetGameObject(), kept);
    hits->RemoveAt(1);
    EXPECT_EQ(InputModuleBase::FindFirstRaycast(hits).GetGameObject(), nullptr);
}

TEST_F(UiInputModuleTest, AForcedModuleWantsActivationWithoutAnyInput)
{
    module->UpdateModule();
    module->UpdateModule();
    EXPECT_FALSE(module->ShouldActivate());
    module->SetForceModuleActive(true);
    EXPECT_TRUE(module->IsModuleSupported());
    EXPECT_TRUE(module->ShouldActivate());
}
} // namespace
} // namespace TessalyEngine::UI::testing
