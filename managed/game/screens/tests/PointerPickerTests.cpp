#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Collider.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Screen.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/MessageButton.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/services/SwipeTarget.h"
#include "managed/game/state/PickTarget.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
// What the picker told the objects it touched, as "<object> <what>", in order.
std::vector<std::string>& PickEvents()
{
    static std::vector<std::string> events;
    return events;
}

void NotePick(TessalyEngine::Component* on, const std::string& what)
{
    PickEvents().push_back(on->GetGameObject()->GetName()->ToUTF8() + " " + what);
}

class RecordingPickTarget : public PickTarget
{
    PRAVIX_OBJECT(RecordingPickTarget, PickTarget)
public:
    RecordingPickTarget() = default;
    void OnClick() override
    {
        NotePick(this, "Click");
        PickTarget::OnClick();
    }
    void SetHeld(bool held) override
    {
        NotePick(this, held ? "Highlight" : "Unhighlight");
        PickTarget::SetHeld(held);
    }
};

class PickListener : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(PickListener, TessalyEngine::PravixBehaviour)
public:
    PickListener() = default;
    PRAVIX_MESSAGE(void, OnPickOver) { NotePick(this, "Over"); }
    PRAVIX_MESSAGE(void, OnHover, bool over) { NotePick(this, over ? "Hover" : "Hover false"); }
    PRAVIX_MESSAGE(void, OnPress, bool pressed) { NotePick(this, pressed ? "Press" : "Press false"); }
    PRAVIX_MESSAGE(void, OnSwipeRight) { NotePick(this, "Right"); }
    PRAVIX_MESSAGE(void, OnSwipeLeft) { NotePick(this, "Left"); }
    PRAVIX_MESSAGE(void, OnSwipeUp) { NotePick(this, "Up"); }
    PRAVIX_MESSAGE(void, OnSwipeDown) { NotePick(this, "Down"); }
    PRAVIX_MESSAGE(void, OnPicked, float number)
    {
        NotePick(this, "Picked " + std::to_string(static_cast<int>(number)));
    }
    // The receivers of the menus take a whole number.
    PRAVIX_MESSAGE(void, OnChosen, int32_t index) { NotePick(this, "Chosen " + std::to_string(index)); }
};

// A controller-driven menu: while it holds the focus it publishes its selection every frame.
class ControllerMenu : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ControllerMenu, TessalyEngine::PravixBehaviour)
public:
    ControllerMenu() = default;
    PRAVIX_MESSAGE(void, Start) { PointerPicker::PushFocus(this); }
    PRAVIX_MESSAGE(void, Update)
    {
        if (PointerPicker::GetFocus() == this)
            PointerPicker::MenuSelectionActive = true;
    }
    PRAVIX_MESSAGE(void, OnDestroy) { PointerPicker::RemoveFocus(this); }
};
} // namespace Game

GAME_CLASS(RecordingPickTarget, Game::PickTarget) {}
GAME_CLASS(PickListener, TessalyEngine::PravixBehaviour) {}
GAME_CLASS(ControllerMenu, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;
using TessalyEngine::Vector3;

class PointerPickerTest : public ::testing::Test
{
protected:
    PointerPickerTest()
    {
        PointerPicker::FocusList = nullptr;
        previousWidth = TessalyEngine::Screen::GetWidth();
        previousHeight = TessalyEngine::Screen::GetHeight();
        GameTestWorld::SetScreenSize(800, 600);
        width = static_cast<float>(TessalyEngine::Screen::GetWidth());
        height = static_cast<float>(TessalyEngine::Screen::GetHeight());
        eye = MakeCamera("Eye", 0.0f, 5.0f);
        eye->GetGameObject()->SetTag(Str("MainCamera"));
        GameObject* root = New("Pointer Root", eye->GetGameObject());
        GameObject* pointer = New("Pointer", root);
        New("Pointer Sprite", pointer)->AddComponent<KiteSprite>();
        picker = pointer->AddComponent<PointerPicker>();
        picker->PickLayerMask = 1;
        Untouch();
        PickEvents().clear();
    }
    ~PointerPickerTest() override
    {
        Untouch();
        PointerPicker::FocusList = nullptr;
        GameTestWorld::SetScreenSize(previousWidth, previousHeight);
    }

    // An orthographic camera at the origin looking along +z, showing a height of twice the size.
    TessalyEngine::Camera* MakeCamera(const char* name, float depth, float size)
    {
        auto* camera = New(name)->AddComponent<TessalyEngine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(size);
        camera->SetDepth(depth);
        return camera;
    }

    // The world point the camera shows at the screen point, on the plane z = 10.
    Vector3 WorldAt(float x, float y, TessalyEngine::Camera* camera = nullptr) const
    {
        return (camera != nullptr ? camera : eye.Get())->ScreenToWorldPoint(Vector3(x, y, 10.0f));
    }

    // A unit box with a listener, centred at the world point.
    GameObject* Box(const char* name, Vector3 center)
    {
        GameObject* box = New(name);
        box->GetTransform()->SetPosition(center);
        box->AddComponent<TessalyEngine::BoxCollider>();
        box->AddComponent<PickListener>();
        return box;
    }

    RecordingPickTarget* Target(const char* name, Vector3 center, float number = 0.0f)
    {
        auto* target = Box(name, center)->AddComponent<RecordingPickTarget>();
        target->useSelf = true;
        target->messageName = Str("OnPicked");
        target->numberArgument = number;
        return target;
    }

    // Touch 0 in that phase at the screen point for the next frame, which is stepped.
    void Touch(TessalyEngine::TouchPhase phase, float x, float y, float dx = 0.0f, float dy = 0.0f)
    {
        TessalyEngine::Touch touch;
        touch.m_Position = touch.m_RawPosition = TessalyEngine::Vector2(x, y);
        touch.m_PositionDelta = TessalyEngine::Vector2(dx, dy);
        touch.m_Phase = phase;
        GameTestWorld::SetTouches(&touch, 1);
        GameTestWorld::MoveMouse(x, y);
        world.Step();
    }
    static void Untouch() { GameTestWorld::SetTouches(nullptr, 0); }
    void Idle(int32_t frames = 1)
    {
        Untouch();
        world.Step(frames);
    }
    // A press at the point, held for that many frames, released at the second point.
    void Stroke(float x, float y, int32_t heldFrames, float toX, float toY)
    {
        Touch(TessalyEngine::kTouchPhaseBegan, x, y);
        for (int32_t i = 1; i < heldFrames; i++)
            Touch(TessalyEngine::kTouchPhaseStationary, x, y);
        Touch(TessalyEngine::kTouchPhaseEnded, toX, toY);
    }
    static int Count(const std::string& event)
    {
        int n = 0;
        for (const std::string& e : PickEvents())
            n += e == event;
        return n;
    }

    GameTestWorld world;
    int32_t previousWidth = 0;
    int32_t previousHeight = 0;
    float width = 0;
    float height = 0;
    pravix::Ref<TessalyEngine::Camera> eye;
    pravix::Ref<PointerPicker> picker;
};

TEST_F(PointerPickerTest, APressShorterThanSevenTenthsOfASecondClicksWithTheTargetsNumber)
{
    Target("A", WorldAt(width * 0.25f, height * 0.5f), 3.0f);
    world.Step();
    struct Case
    {
        float heldSeconds;
        bool clicks;
    };
    for (const Case c : {Case{0.69f, true}, Case{0.70f, false}})
    {
        PickEvents().clear();
        Touch(TessalyEngine::kTouchPhaseBegan, width * 0.25f, height * 0.5f);
        EXPECT_EQ(Count("A Highlight"), 1) << c.heldSeconds;
        picker->HoldTime = c.heldSeconds;
        Touch(TessalyEngine::kTouchPhaseEnded, width * 0.25f, height * 0.5f);
        Idle(2);
        EXPECT_EQ(Count("A Click"), c.clicks ? 1 : 0) << c.heldSeconds;
        EXPECT_EQ(Count("A Picked 3"), c.clicks ? 1 : 0) << c.heldSeconds;
        EXPECT_EQ(Count("A Unhighlight"), 1) << c.heldSeconds;
        EXPECT_EQ(picker->HoldTime, 0.0f) << "the release ends the press";
        EXPECT_EQ(picker->PressedTarget.Get(), nullptr);
    }
}

// The menus' buttons are plain message buttons sending their whole number; the title's pick targets send
// a decimal one, which a receiver of a whole number takes too. One tap sends once.
TEST_F(PointerPickerTest, ATapOnAnyMessageButtonSendsItsArgumentOnce)
{
    MessageButton* plain = Box("Plain", WorldAt(width * 0.25f, height * 0.5f))->AddComponent<MessageButton>();
    plain->useSelf = true;
    plain->messageName = Str("OnChosen");
    plain->intArgument = 2;
    RecordingPickTarget* pick = Target("Pick", WorldAt(width * 0.75f, height * 0.5f), 3.0f);
    pick->messageName = Str("OnChosen");
    world.Step();
    Stroke(width * 0.25f, height * 0.5f, 2, width * 0.25f, height * 0.5f);
    Stroke(width * 0.75f, height * 0.5f, 2, width * 0.75f, height * 0.5f);
    Idle(3);
    EXPECT_EQ(Count("Plain Chosen 2"), 1);
    EXPECT_EQ(Count("Pick Chosen 3"), 1);
}

TEST_F(PointerPickerTest, ARunOfFramesIsTimedByTheFrameClock)
{
    Target("A", WorldAt(width * 0.25f, height * 0.5f));
    world.Step();
    Stroke(width * 0.25f, height * 0.5f, 30, width * 0.25f, height * 0.5f);
    EXPECT_EQ(Count("A Click"), 1) << "0.6 s";
    PickEvents().clear();
    Stroke(width * 0.25f, height * 0.5f, 40, width * 0.25f, height * 0.5f);
    EXPECT_EQ(Count("A Click"), 0) << "0.8 s";
}

TEST_F(PointerPickerTest, ReleasingOverAnotherTargetClicksNothingAndUnhighlightsThatOne)
{
    Target("A", WorldAt(width * 0.25f, height * 0.5f));
    Target("B", WorldAt(width * 0.75f, height * 0.5f));
    world.Step();
    Stroke(width * 0.25f, height * 0.5f, 3, width * 0.75f, height * 0.5f);
    EXPECT_EQ(Count("A Click") + Count("B Click"), 0);
    EXPECT_EQ(Count("B Unhighlight"), 1);
    EXPECT_EQ(Count("A Unhighlight"), 0);
}

TEST_F(PointerPickerTest, AReleaseOverNothingEndsThePressSoALaterTapStillClicks)
{
    Target("A", WorldAt(width * 0.25f, height * 0.5f));
    world.Step();
    Stroke(width * 0.25f, height * 0.5f, 3, width * 0.5f, height * 0.9f);
    EXPECT_EQ(picker->PressedTarget.Get(), nullptr);
    Idle(50);
    Stroke(width * 0.25f, height * 0.5f, 3, width * 0.25f, height * 0.5f);
    EXPECT_EQ(Count("A Click"), 1);
}

// The system may take a touch back (a gesture, a call): the press ends unclicked, and the next tap, however
// much later, is a tap of its own.
TEST_F(PointerPickerTest, ACancelledTouchClicksNothingAndTheNextTapOnTheTargetClicks)
{
    Target("A", WorldAt(width * 0.25f, height * 0.5f));
    world.Step();
    Touch(TessalyEngine::kTouchPhaseBegan, width * 0.25f, height * 0.5f);
    Touch(TessalyEngine::kTouchPhaseCancelled, width * 0.25f, height * 0.5f);
    Idle(2);
    EXPECT_EQ(Count("A Click"), 0);
    EXPECT_EQ(Count("A Unhighlight"), 1);
    EXPECT_EQ(picker->PressedTarget.Get(), nullptr);
    EXPECT_EQ(picker->HoldTime, 0.0f);
    const TessalyEngine::Vector3 parked = eye->ScreenToWorldPoint(Vector3(-1000.0f, -1000.0f, 0.0f));
    EXPECT_NEAR(picker->LastPointerPosition.x, parked.x, 1e-4f) << "the finger is gone";

    Idle(50);
    Stroke(width * 0.25f, height * 0.5f, 2, width * 0.25f, height * 0.5f);
    Idle(2);
    EXPECT_EQ(Count("A Click"), 1);
}

// The engine's mouse stands at the mean of the fingers, here over nothing; the tap is where the first one is.
TEST_F(PointerPickerTest, ATapWithASecondFingerDownClicksTheTargetUnderTheFirst)
{
    Target("A", WorldAt(width * 0.25f, height * 0.5f));
    world.Step();
    for (const TessalyEngine::TouchPhase phase : {TessalyEngine::kTouchPhaseBegan, TessalyEngine::kTouchPhaseEnded})
    {
        TessalyEngine::Touch touches[2];
        touches[0].m_Position = touches[0].m_RawPosition = TessalyEngine::Vector2(width * 0.25f, height * 0.5f);
        touches[0].m_Phase = phase;
        touches[1].m_FingerId = 1;
        touches[1].m_Position = touches[1].m_RawPosition = TessalyEngine::Vector2(width * 0.75f, height * 0.9f);
        touches[1].m_Phase = TessalyEngine::kTouchPhaseStationary;
        GameTestWorld::SetTouches(touches, 2);
        GameTestWorld::MoveMouse(width * 0.5f, height * 0.7f);
        world.Step();
    }
    Idle(2);
    EXPECT_EQ(Count("A Click"), 1);
}

TEST_F(PointerPickerTest, OverATargetEveryFrameSaysOverAndOffAllTargetsEveryFrameSaysLeave)
{
    Target("A", WorldAt(width * 0.25f, height * 0.5f));
    world.Step();
    for (int i = 0; i < 3; i++)
        Touch(TessalyEngine::kTouchPhaseStationary, width * 0.25f, height * 0.5f);
    EXPECT_TRUE(PointerPicker::PointerOverTarget);
    for (int i = 0; i < 2; i++)
        Touch(TessalyEngine::kTouchPhaseStationary, width * 0.5f, height * 0.9f);
    EXPECT_FALSE(PointerPicker::PointerOverTarget);
    EXPECT_EQ(PickEvents(), (std::vector<std::string>{"A Over", "A Over", "A Over", "A Hover false", "A Press false",
                                                      "A Hover false", "A Press false"}));
}

TEST_F(PointerPickerTest, ADisabledTargetCountsAsNoneButHidesWhatLowerCamerasSee)
{
    // The deeper camera shows ten times as much, so its ray passes the disabled target far beside A.
    TessalyEngine::Camera* high = MakeCamera("High", 1.0f, 50.0f);
    RecordingPickTarget* disabled = Target("D", WorldAt(width * 0.25f, height * 0.5f, high));
    disabled->SetEnabled(false);
    Target("A", WorldAt(width * 0.25f, height * 0.5f));
    world.Step();
    Stroke(width * 0.25f, height * 0.5f, 2, width * 0.25f, height * 0.5f);
    EXPECT_EQ(Count("A Over"), 0);
    EXPECT_EQ(Count("A Click") + Count("D Click"), 0);
    EXPECT_FALSE(PointerPicker::PointerOverTarget);

    disabled->SetEnabled(true);
    world.Step();
    Stroke(width * 0.25f, height * 0.5f, 2, width * 0.25f, height * 0.5f);
    EXPECT_EQ(Count("D Click"), 1);
    EXPECT_EQ(Count("A Click"), 0);
}

TEST_F(PointerPickerTest, CamerasWithinHalfAThousandthOfDepthCompareEqual)
{
    EXPECT_EQ(PointerPicker::CompareCameraDepths(1.0f, 1.0004f), 0);
    EXPECT_EQ(PointerPicker::CompareCameraDepths(1.0004f, 1.0f), 0);
    EXPECT_GT(PointerPicker::CompareCameraDepths(1.0f, 1.001f), 0) << "the deeper one goes first";
    EXPECT_LT(PointerPicker::CompareCameraDepths(1.001f, 1.0f), 0);

    eye->SetDepth(1.0f);
    TessalyEngine::Camera* deeper = MakeCamera("Deeper", 1.001f, 50.0f);
    Target("A", WorldAt(width * 0.25f, height * 0.5f));
    Target("D", WorldAt(width * 0.25f, height * 0.5f, deeper));
    world.Step();
    Stroke(width * 0.25f, height * 0.5f, 2, width * 0.25f, height * 0.5f);
    EXPECT_EQ(Count("D Click"), 1);
    EXPECT_EQ(Count("A Click"), 0);
}

TEST_F(PointerPickerTest, AShortFastStrokeSendsOneSwipe)
{
    GameObject* pad = Box("Pad", WorldAt(width * 0.5f, height * 0.5f));
    pad->AddComponent<SwipeTarget>();
    world.Step();
    struct Case
    {
        float dx, dy;
        int32_t frames;
        const char* message;
    };
    const Case cases[] = {
        {31, 0, 20, "Pad Right"}, {30, 0, 20, nullptr},    {31, 0, 25, nullptr}, {-40, 40, 20, "Pad Up"},
        {0, -31, 10, "Pad Down"}, {-31, 5, 5, "Pad Left"}, {0, 0, 5, nullptr},
    };
    for (const Case& c : cases)
    {
        Stroke(width * 0.5f, height * 0.5f, c.frames, width * 0.5f + c.dx, height * 0.5f + c.dy);
        std::vector<std::string> swipes;
        for (const std::string& e : PickEvents())
            if (e == "Pad Right" || e == "Pad Left" || e == "Pad Up" || e == "Pad Down")
                swipes.push_back(e);
        EXPECT_EQ(swipes, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << c.dx << ", " << c.dy << " in " << c.frames << " frames";
        EXPECT_EQ(picker->ActiveSwipeTarget.Get(), nullptr);
        PickEvents().clear();
    }
}

TEST_F(PointerPickerTest, ADraggedHandleStopsAtTheLimitAndGoesBackOnRelease)
{
    GameObject* pad = Box("Pad", WorldAt(width * 0.5f, height * 0.5f));
    GameObject* handle = New("Handle");
    handle->GetTransform()->SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    auto* swipe = pad->AddComponent<SwipeTarget>();
    swipe->DragEnabled = true;
    swipe->DragHandle = handle->GetTransform();
    world.Step();
    Touch(TessalyEngine::kTouchPhaseBegan, width * 0.5f, height * 0.5f);
    Touch(TessalyEngine::kTouchPhaseMoved, width * 0.5f, height * 0.5f, 1000.0f, 0.0f);
    EXPECT_NEAR(handle->GetTransform()->GetPosition().x, 1.3f, 1e-5f);
    Touch(TessalyEngine::kTouchPhaseMoved, width * 0.5f, height * 0.5f, 20000.0f, 50.0f);
    const Vector3 dragged = handle->GetTransform()->GetPosition();
    EXPECT_FLOAT_EQ(dragged.x, 2.5f);
    EXPECT_FLOAT_EQ(dragged.y, 2.0f);
    EXPECT_FLOAT_EQ(dragged.z, 3.0f);
    Touch(TessalyEngine::kTouchPhaseEnded, width * 0.5f, height * 0.5f);
    const Vector3 back = handle->GetTransform()->GetPosition();
    EXPECT_FLOAT_EQ(back.x, 1.0f);
    EXPECT_FLOAT_EQ(back.y, 2.0f);
}

TEST_F(PointerPickerTest, ThePointerStaysOnTheScreenWithAMarginOnTheRightAndBottom)
{
    world.Step();
    struct Case
    {
        float touchX, touchY, screenX, screenY;
    };
    for (const Case c : {Case{0, height * 0.5f, 0, height * 0.5f}, Case{-50, height * 0.5f, 0, height * 0.5f},
                         Case{width, height * 0.5f, width - 10, height * 0.5f}, Case{width * 0.5f, 0, width * 0.5f, 10},
                         Case{width * 0.5f, height + 40, width * 0.5f, height}})
    {
        Touch(TessalyEngine::kTouchPhaseStationary, c.touchX, c.touchY);
        const Vector3 expected = eye->ScreenToWorldPoint(Vector3(c.screenX, c.screenY, 0.0f));
        EXPECT_NEAR(PointerPicker::PointerWorldPosition.x, expected.x, 1e-4f) << c.touchX << ", " << c.touchY;
        EXPECT_NEAR(PointerPicker::PointerWorldPosition.y, expected.y, 1e-4f) << c.touchX << ", " << c.touchY;
    }
    Touch(TessalyEngine::kTouchPhaseEnded, width * 0.5f, height * 0.5f);
    const Vector3 parked = eye->ScreenToWorldPoint(Vector3(-1000.0f, -1000.0f, 0.0f));
    EXPECT_NEAR(picker->LastPointerPosition.x, parked.x, 1e-4f) << "parked off the screen";
    EXPECT_NEAR(picker->LastPointerPosition.z, parked.z - 2.0f, 1e-4f);
}

TEST_F(PointerPickerTest, ThePointerSpriteShowsIdleHoverAndPressed)
{
    Target("A", WorldAt(width * 0.25f, height * 0.5f));
    world.Step();
    KiteSprite* sprite = picker->PointerSprite.Get();
    ASSERT_NE(sprite, nullptr);
    auto shown = [&] { return sprite->GetSpriteName()->ToUTF8(); };
    Touch(TessalyEngine::kTouchPhaseBegan, width * 0.25f, height * 0.5f);
    EXPECT_EQ(shown(), picker->PressedSpriteName->ToUTF8());
    Idle();
    Touch(TessalyEngine::kTouchPhaseStationary, width * 0.5f, height * 0.9f);
    EXPECT_EQ(shown(), picker->IdleSpriteName->ToUTF8());
    EXPECT_FALSE(sprite->GetEnabled()) << "the pointer is not drawn";
}

TEST_F(PointerPickerTest, TheUpdateDropsDestroyedFocusEntries)
{
    GameObject* screen = New("Screen");
    PointerPicker::PushFocus(screen);
    TessalyEngine::Object::DestroyImmediate(screen);
    world.Step();
    EXPECT_EQ(PointerPicker::FocusList->Count(), 0);
    EXPECT_EQ(PointerPicker::GetFocus(), nullptr);
}

// A picker that begins disabled or inactive, or comes into a scene already running, starts before its first
// update and clicks as one there from the start does.
TEST_F(PointerPickerTest, APickerEnabledOrAddedAfterTheSceneStartedStartsBeforeItsFirstUpdate)
{
    Target("A", WorldAt(width * 0.25f, height * 0.5f), 3.0f);
    int clicks = 0;
    const auto tapClicks = [&](const char* how)
    {
        Idle();
        Stroke(width * 0.25f, height * 0.5f, 2, width * 0.25f, height * 0.5f);
        Idle(2);
        EXPECT_EQ(Count("A Picked 3"), ++clicks) << how;
    };
    picker->SetEnabled(false);
    world.Step(3);
    picker->SetEnabled(true);
    tapClicks("enabled late");

    GameObject* pointer = picker->GetGameObject();
    TessalyEngine::Object::DestroyImmediate(picker);
    picker = pointer->AddComponent<PointerPicker>();
    picker->PickLayerMask = 1;
    pointer->SetActive(false);
    world.Step(3);
    pointer->SetActive(true);
    tapClicks("activated late");

    TessalyEngine::Object::DestroyImmediate(picker);
    world.Step();
    picker = pointer->AddComponent<PointerPicker>();
    picker->PickLayerMask = 1;
    tapClicks("added late");
}

TEST_F(PointerPickerTest, APickerThatGoesAwayLeavesThePointerOverNothing)
{
    Target("A", WorldAt(width * 0.25f, height * 0.5f));
    world.Step();
    Touch(TessalyEngine::kTouchPhaseStationary, width * 0.25f, height * 0.5f);
    ASSERT_TRUE(PointerPicker::PointerOverTarget);
    TessalyEngine::Object::DestroyImmediate(picker->GetGameObject());
    EXPECT_FALSE(PointerPicker::PointerOverTarget);
}

// A dialog open over a cell of the board: while it is open the cell hears nothing of a tap, the dialog's own
// button and a button beside it that answers the dialog do, and from the frame after the close the cell is
// picked again.
TEST_F(PointerPickerTest, NoTapReachesTheWorldThroughAnOpenDialog)
{
    Target("Cell", WorldAt(width * 0.25f, height * 0.5f), 1.0f);
    GameObject* dialog = New("Dialog");
    dialog->AddComponent<PickListener>();
    dialog->AddComponent<PopupDialog>();
    Target("Button", WorldAt(width * 0.75f, height * 0.5f), 2.0f)->GetTransform()->SetParent(dialog->GetTransform());
    RecordingPickTarget* beside = Target("Beside", WorldAt(width * 0.5f, height * 0.5f), 3.0f);
    beside->useSelf = false;
    beside->target = dialog;
    world.Step();
    ASSERT_EQ(PointerPicker::GetFocus(), dialog->GetComponent<PopupDialog>());
    auto tap = [&](float x)
    {
        Stroke(x, height * 0.5f, 1, x, height * 0.5f);
        Idle();
    };

    for (int32_t frame = 0; frame < 3; frame++)
    {
        PickEvents().clear();
        tap(width * 0.25f);
        EXPECT_EQ(PickEvents(), std::vector<std::string>{}) << "the cell is not even hovered";
    }
    tap(width * 0.75f);
    EXPECT_EQ(Count("Button Picked 2"), 1);
    tap(width * 0.5f);
    EXPECT_EQ(Count("Dialog Picked 3"), 1);

    TessalyEngine::Object::DestroyImmediate(dialog);
    Idle();
    tap(width * 0.25f);
    EXPECT_EQ(Count("Cell Picked 1"), 1);
}

// A controller-driven menu's selection flag keeps the world unpicked too, for as long as it holds the focus.
TEST_F(PointerPickerTest, AControllerMenuHoldingTheFocusKeepsTheWorldUnpicked)
{
    Target("Cell", WorldAt(width * 0.25f, height * 0.5f), 1.0f);
    GameObject* menu = New("Menu");
    menu->AddComponent<ControllerMenu>();
    world.Step();
    Stroke(width * 0.25f, height * 0.5f, 1, width * 0.25f, height * 0.5f);
    Idle();
    EXPECT_EQ(Count("Cell Picked 1"), 0);

    TessalyEngine::Object::DestroyImmediate(menu);
    Idle();
    Stroke(width * 0.25f, height * 0.5f, 1, width * 0.25f, height * 0.5f);
    Idle();
    EXPECT_EQ(Count("Cell Picked 1"), 1);
}
} // namespace
} // namespace Game
