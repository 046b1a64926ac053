#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/Animation/Director/DirectorManager.h"
#include "Runtime/Animation/Director/Playable.h"
#include "Runtime/Animation/Director/tests/TestDirectorPlayer.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
// Players on the director the animation module started, with generic mixers to play.
class DirectorPlayerTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (TestDirectorPlayer* player : m_Players)
            Object::DestroyAndFree(player);
        for (PlayableHandle handle : m_Handles)
            if (handle.IsValid())
                Playable::Destroy(handle.record->node);
        // Empties the queues, so the next test starts clean.
        m_Director.StageStep(kDirectorAfterUpdateStage);
    }

    TestDirectorPlayer* NewPlayer()
    {
        auto* player = static_cast<TestDirectorPlayer*>(
            Object::Produce(TestDirectorPlayer::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        m_Players.push_back(player);
        return player;
    }
    PlayableHandle NewNode()
    {
        PlayableHandle handle = Playable::Create(m_Director.GetPools(), kGenericMixerPlayableKind)->GetHandle();
        m_Handles.push_back(handle);
        return handle;
    }
    bool IsScheduled(const DirectorGraph* graph) const
    {
        const dynamic_array<DirectorGraph*>& graphs = m_Director.GetNormalTimeGraphs();
        return std::find(graphs.begin(), graphs.end(), graph) != graphs.end();
    }

    DirectorManager& m_Director = *GetDirectorManager();
    std::vector<TestDirectorPlayer*> m_Players;
    std::vector<PlayableHandle> m_Handles;
};

TEST_F(DirectorPlayerTest, PlayingAgainStopsTheOldGraphWhichLeavesAtTheNextStage)
{
    TestDirectorPlayer* player = NewPlayer();
    player->Play(NewNode());
    DirectorGraph* old = player->GetGraph();
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->stage, kDirectorAfterUpdateStage);
    EXPECT_EQ(old->timeUpdateMode, kDirectorTimePlayerDefault);
    ASSERT_EQ(old->players.size(), 1u);
    EXPECT_EQ(old->players[0], player);

    player->Play(NewNode());
    DirectorGraph* current = player->GetGraph();
    EXPECT_NE(current, old);
    EXPECT_TRUE(IsScheduled(old));
    EXPECT_TRUE(IsScheduled(current));
    m_Director.StageStep(kDirectorAfterUpdateStage);
    EXPECT_FALSE(IsScheduled(old));
    EXPECT_TRUE(IsScheduled(current));
}

TEST_F(DirectorPlayerTest, TheClockFollowsSetTimeAndTheFrames)
{
    TestDirectorPlayer* player = NewPlayer();
    EXPECT_EQ(player->GetTime(), 0);
    player->SetTime(2.5);
    player->Play(NewNode());
    player->SetTime(2.5);
    m_Director.PrepareStep(0.1, 0.3, 1.0f);
    EXPECT_DOUBLE_EQ(player->GetTime(), 2.6);
    EXPECT_DOUBLE_EQ(player->GetGraph()->frameData.previousTime, 2.5);
}

TEST_F(DirectorPlayerTest, AnInvalidHandleIsBoundAsNullAndTheGraphStillRuns)
{
    LogCapture log;
    TestDirectorPlayer* player = NewPlayer();
    PlayableHandle handle = NewNode();
    Playable::Destroy(handle.record->node);
    player->Play(handle);
    player->Play(PlayableHandle::Null());
    EXPECT_EQ(log.Count("The playable you are trying to bind is null."), 2);
    EXPECT_TRUE(player->GetGraph()->roots.empty());
    EXPECT_TRUE(IsScheduled(player->GetGraph()));
}

TEST_F(DirectorPlayerTest, ThePlayersModeAndStageDecideWhereItsGraphRuns)
{
    TestDirectorPlayer* manual = NewPlayer();
    manual->mode = kDirectorTimeManual;
    manual->Play(NewNode());
    EXPECT_TRUE(manual->GetGraph()->registered);
    EXPECT_FALSE(IsScheduled(manual->GetGraph()));

    TestDirectorPlayer* staged = NewPlayer();
    staged->stage = kDirectorBeforeAnimationStage;
    PlayableHandle root = NewNode();
    staged->Play(root);
    const dynamic_array<StageEntry>& entries = m_Director.GetParallelEntries(kDirectorBeforeAnimationStage);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].root, root.record->node);
    EXPECT_EQ(entries[0].player, staged);
}

TEST_F(DirectorPlayerTest, ADestroyedPlayersGraphLeavesTheSchedulerAtOnce)
{
    TestDirectorPlayer* player = NewPlayer();
    player->Play(NewNode());
    DirectorGraph* graph = player->GetGraph();
    m_Players.clear();
    Object::DestroyAndFree(player);
    EXPECT_FALSE(IsScheduled(graph));
    EXPECT_TRUE(m_Director.GetParallelEntries(kDirectorAfterUpdateStage).empty());
}
} // namespace
