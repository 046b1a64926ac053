#include <gtest/gtest.h>

#include <ostream>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Time.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/StickCameraPan.h"
#include "managed/game/state/UnitEffectBase.h"
#include "managed/game/state/tests/BattleFlowFixture.h"

namespace Game
{
namespace
{
// The round loop's battle of members a and b against A, after its intro, the feed holding the focus and a
// pad current; the tapper ends every turn it sees given.
class KeptWaitWorld : public BattleFlow
{
protected:
    KeptWaitWorld()
    {
        StickCameraPan::viewBounds = ViewBounds();
        Draw({".a.A.", "..b.."});
        hub->introRunning = false;
        PointerPicker::PushFocus(feed);
        pad = pravix::NewObject<HelmDevice>(pravix::Str("Pad"));
        pad->AddControl(GridUnit::kWaitControl, pravix::Str("Action4"));
        HelmInputManager::SetCurrentDevice(pad);
    }
    ~KeptWaitWorld() override
    {
        HelmInputManager::SetCurrentDevice(nullptr);
        StickCameraPan::viewBounds = ViewBounds();
    }

    // A camera whose turn-start focus pans for its full time.
    void AddPanningCamera()
    {
        TessalyEngine::GameObject* object = New("Camera");
        object->AddComponent<TessalyEngine::Camera>()->SetOrthographic(true);
        CameraController* camera = object->AddComponent<CameraController>();
        camera->viewRoot = New("View Root");
    }

    // Space pressed then released, or the pad's wait control pressed for a frame.
    void PressWait(bool onPad)
    {
        if (onPad)
        {
            HelmDeviceControl* control = pad->ControlByType(GridUnit::kWaitControl);
            control->FeedStateAndCommit(true, ++tick, TessalyEngine::Time::GetDeltaTime());
            world.Step();
            control->FeedStateAndCommit(false, ++tick, TessalyEngine::Time::GetDeltaTime());
            return;
        }
        GameTestWorld::HoldKey(GridUnit::kSpaceKey, true);
        world.Step();
        GameTestWorld::HoldKey(GridUnit::kSpaceKey, false);
        world.Step();
    }

    bool BannerShown() const { return feed->bannerA->GetGameObject()->GetActiveSelf(); }

    // Whether the unit's turn, the one under way or its next, ends in standby.
    bool TurnEndsInStandby(GridUnit* unit)
    {
        EXPECT_TRUE(world.StepUntil([unit] { return unit->turnStarted; }, 400));
        EXPECT_TRUE(world.StepUntil([unit] { return unit->done; }, 400));
        return unit->standby;
    }

    pravix::Ref<HelmDevice> pad;
    uint64_t tick = 0;
};

enum class PressAt
{
    BannerShows,
    BannerGone,
    TurnStarting,
    TurnPanning,
};

struct KeptWaitCase
{
    const char* name;
    PressAt at;
    bool onPad;
    int32_t presses;
};

void PrintTo(const KeptWaitCase& c, std::ostream* out)
{
    *out << c.name;
}

class KeptWait : public KeptWaitWorld, public ::testing::WithParamInterface<KeptWaitCase>
{
};

// From the party's banner until the member's turn has handed it control, the keys find no member to wait;
// the press is kept and the member waits as control comes. One press is one wait: b's turn is its own.
TEST_P(KeptWait, AWaitPressedBeforeTheMemberHasControlIsTakenAsControlComes)
{
    const KeptWaitCase& c = GetParam();
    GridUnit* a = Unit(0);
    GridUnit* b = Unit(1);
    if (c.at == PressAt::TurnPanning)
        AddPanningCamera();
    StartRoundLoop();
    switch (c.at)
    {
    case PressAt::BannerShows:
        ASSERT_TRUE(world.StepUntil([this] { return BannerShown(); }, 20));
        break;
    case PressAt::BannerGone:
        ASSERT_TRUE(world.StepUntil([this] { return FrameOf("banner off") >= 0; }, 100));
        break;
    case PressAt::TurnStarting:
    case PressAt::TurnPanning:
        ASSERT_TRUE(world.StepUntil([a] { return a->turnStarted; }, 150));
        break;
    }
    if (c.at == PressAt::TurnPanning)
    {
        world.Step(10);
        ASSERT_FALSE(a->commandable) << "still panning to the member";
    }
    for (int32_t i = 0; i < c.presses; i++)
        PressWait(c.onPad);
    EXPECT_TRUE(TurnEndsInStandby(a));
    EXPECT_EQ(-1, FrameOf("turn a")) << "a's turn was not handed on to the tapper";
    EXPECT_FALSE(TurnEndsInStandby(b));
}

INSTANTIATE_TEST_SUITE_P(Presses, KeptWait,
                         ::testing::Values(KeptWaitCase{"SpaceAsTheBannerShows", PressAt::BannerShows, false, 1},
                                           KeptWaitCase{"PadAsTheBannerShows", PressAt::BannerShows, true, 1},
                                           KeptWaitCase{"TwiceInTheBanner", PressAt::BannerShows, false, 2},
                                           KeptWaitCase{"SpaceAfterTheBanner", PressAt::BannerGone, false, 1},
                                           KeptWaitCase{"PadAsTheTurnStarts", PressAt::TurnStarting, true, 1},
                                           KeptWaitCase{"PadWhileTheCameraPans", PressAt::TurnPanning, true, 1},
                                           KeptWaitCase{"SpaceWhileTheCameraPans", PressAt::TurnPanning, false, 1}),
                         [](const ::testing::TestParamInfo<KeptWaitCase>& info) { return info.param.name; });

// A press before the player is told it is the party's turn, and one while a dialog holds the focus, are not
// kept for the member.
TEST_F(KeptWaitWorld, NoWaitIsKeptBeforeTheBannerOrUnderADialog)
{
    // Space released in the round's first frame.
    GameTestWorld::HoldKey(GridUnit::kSpaceKey, true);
    world.Step();
    StartRoundLoop();
    GameTestWorld::HoldKey(GridUnit::kSpaceKey, false);
    world.Step();
    ASSERT_FALSE(BannerShown());
    ASSERT_TRUE(world.StepUntil([this] { return BannerShown(); }, 20));
    TessalyEngine::GameObject* dialog = New("Dialog");
    PointerPicker::PushFocus(dialog);
    PressWait(true);
    PointerPicker::RemoveFocus(dialog);
    EXPECT_FALSE(TurnEndsInStandby(Unit(0)));
}

// A party whose effects spend its turns at the phase start gives no member control: the wait pressed in its
// banner goes with the phase, and one in the other side's phase is not kept, so the next round's first
// member does not wait.
TEST_F(KeptWaitWorld, AWaitNoMemberTookGoesWithThePhase)
{
    for (int32_t i = 0; i < 2; i++)
    {
        auto* spending = Unit(i)->GetGameObject()->AddComponent<UnitEffectBase>();
        spending->turnsLeft = 2;
        spending->leaveTurnFlags = false;
    }
    StartRoundLoop();
    ASSERT_TRUE(world.StepUntil([this] { return BannerShown(); }, 20));
    PressWait(false);
    ASSERT_TRUE(world.StepUntil([this] { return hub->inputLocked; }, 100));
    EXPECT_EQ(-1, FrameOf("turn a"));
    PressWait(true);
    ASSERT_TRUE(world.StepUntil([this] { return hub->roundNumber == 2; }, 200));
    EXPECT_FALSE(TurnEndsInStandby(Unit(0)));
    EXPECT_NE(-1, FrameOf("turn a"));
}
} // namespace
} // namespace Game
