#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TraitDefinition.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/world/MemberWalkers.h"
#include "managed/game/world/tests/FrameAtlas.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;
using TessalyEngine::Vector3;

class MemberWalkersTest : public ::testing::Test
{
protected:
    MemberWalkersTest() { GameDataStore::Instance()->NewGame(); }
    ~MemberWalkersTest() override { FlowController::singleMemberMode = false; }

    static MemberWalkers::MemberList* Members(int32_t count)
    {
        auto* members = pravix::NewObject<MemberWalkers::MemberList>();
        for (int32_t i = 0; i < count; i++)
        {
            auto* member = pravix::NewObject<GameObject>(Str("Member"))->AddComponent<TeamMember>();
            member->id = i;
            member->trait = member->GetGameObject()->AddComponent<TraitDefinition>();
            member->trait->atlas = MakeFrameAtlas({"walk", "breathe", "idle01", "idle02"});
            members->Add(member);
        }
        return members;
    }
    // Walkers through a scene with end points at x -100 and 100 and one middle point at 0, started.
    MemberWalkers* MakeWalkers(int32_t rosterSize)
    {
        PlayerProfile::Instance()->roster = Members(rosterSize);
        GameObject* holder = pravix::NewObject<GameObject>(Str("Walkers"));
        holder->SetActive(false);
        MemberWalkers* walkers = holder->AddComponent<MemberWalkers>();
        walkers->endPoints = pravix::NewObject<MemberWalkers::PointList>();
        walkers->endPoints->Add(Vector3(-100, 0, 0));
        walkers->endPoints->Add(Vector3(100, 0, 0));
        walkers->middlePoints = pravix::NewObject<MemberWalkers::PointList>();
        walkers->middlePoints->Add(Vector3(0, 0, 0));
        walkers->walkSpeed = 50;
        holder->SetActive(true);
        world.Step();
        // The guest made at the start gets an appearance to draw, as the game's content would give it.
        TeamMember* guest = (*walkers->extras)[0];
        guest->trait = guest->GetGameObject()->AddComponent<TraitDefinition>();
        guest->trait->atlas = MakeFrameAtlas({"walk", "breathe", "idle01", "idle02"});
        return walkers;
    }
    static std::vector<SpriteView*> Walking(MemberWalkers* walkers)
    {
        std::vector<SpriteView*> views;
        TessalyEngine::Transform* owner = walkers->GetTransform();
        for (int32_t i = 0; i < owner->GetChildCount(); i++)
            if (SpriteView* view = owner->GetChild(i)->GetComponent<SpriteView>())
                views.push_back(view);
        return views;
    }

    GameTestWorld world;
};

TEST_F(MemberWalkersTest, PicksTakeOnlyFreeMembersNeverTheSameTwiceInARowAndSkipWhenNoneIsFree)
{
    auto* walkers = pravix::NewObject<GameObject>(Str("Walkers"))->AddComponent<MemberWalkers>();
    walkers->roster = Members(3);
    walkers->inUse = pravix::NewObject<MemberWalkers::MemberList>();
    int32_t previous = -1;
    for (int32_t i = 0; i < 200; i++)
    {
        const int32_t pick = walkers->PickMember();
        ASSERT_GE(pick, 0);
        EXPECT_NE(pick, previous) << "pick " << i;
        previous = pick;
    }
    walkers->inUse->Add((*walkers->roster)[1]);
    for (int32_t i = 0; i < 200; i++)
        EXPECT_NE(walkers->PickMember(), 1) << "a walking member is not picked again";
    walkers->inUse->Add((*walkers->roster)[0]);
    walkers->inUse->Add((*walkers->roster)[2]);
    EXPECT_EQ(walkers->PickMember(), -1) << "everybody walks: the walk is skipped";

    walkers->roster = Members(1);
    walkers->inUse = pravix::NewObject<MemberWalkers::MemberList>();
    for (int32_t i = 0; i < 3; i++)
        EXPECT_EQ(walkers->PickMember(), 0) << "a roster of one repeats its member";
}

TEST_F(MemberWalkersTest, WalkersComeAndGoRestAtTheMiddleOrNineEitherSideAndNeverShowAMemberTwice)
{
    MemberWalkers* walkers = MakeWalkers(3);
    std::map<SpriteView*, std::pair<Vector3, int32_t>> still;
    std::set<int> restXs;
    bool pairRested = false;
    int32_t mostAtOnce = 0;
    for (int32_t frame = 0; frame < 240 * GameTestWorld::kFramesPerSecond; frame++)
    {
        world.Step();
        const std::vector<SpriteView*> views = Walking(walkers);
        mostAtOnce = std::max(mostAtOnce, static_cast<int32_t>(views.size()));
        ASSERT_EQ(walkers->inUse->Count(), static_cast<int32_t>(views.size())) << "frame " << frame;
        std::vector<int> resting;
        std::set<int32_t> members;
        for (SpriteView* view : views)
        {
            const int32_t id = view->member->id;
            ASSERT_TRUE(id == MemberWalkers::kExtraMemberId || members.insert(id).second)
                << "member " << id << " twice";
            const Vector3 at = view->GetTransform()->GetLocalPosition();
            auto [entry, added] = still.try_emplace(view, at, 0);
            entry->second.second = Vector3::Equal(entry->second.first, at) ? entry->second.second + 1 : 0;
            entry->second.first = at;
            if (entry->second.second > GameTestWorld::kFramesPerSecond)
            {
                restXs.insert(static_cast<int>(std::lround(at.x)));
                resting.push_back(static_cast<int>(std::lround(at.x)));
            }
        }
        if (resting.size() == 2 && std::abs(resting[0] - resting[1]) == 18)
            pairRested = true;
    }
    EXPECT_GE(mostAtOnce, 2);
    for (int x : restXs)
        EXPECT_TRUE(x == 0 || x == 9 || x == -9) << "rested at " << x;
    EXPECT_TRUE(pairRested) << "a pair rests 18 apart around the middle point";
}

TEST_F(MemberWalkersTest, InSingleMemberModeEveryWalkIsSingleAndShowsMemberOneOrTheGuest)
{
    FlowController::singleMemberMode = true;
    MemberWalkers* walkers = MakeWalkers(3);
    std::set<int32_t> shown;
    int32_t mostAtOnce = 0;
    for (int32_t frame = 0; frame < 120 * GameTestWorld::kFramesPerSecond; frame++)
    {
        world.Step();
        const std::vector<SpriteView*> views = Walking(walkers);
        mostAtOnce = std::max(mostAtOnce, static_cast<int32_t>(views.size()));
        for (SpriteView* view : views)
            shown.insert(view->member->id);
    }
    EXPECT_EQ(mostAtOnce, 1);
    for (int32_t id : shown)
        EXPECT_TRUE(id == 1 || id == MemberWalkers::kExtraMemberId) << id;
    EXPECT_TRUE(shown.count(1));
}
} // namespace
} // namespace Game
