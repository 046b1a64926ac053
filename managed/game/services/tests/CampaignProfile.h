#pragma once
#include <cstdint>

#include "Platform/Pravix/Heap.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/UpgradeNode.h"

namespace Game
{
// The campaign the flow's tests play: money 10000, counter 0, a roster of two members costing 100 each and
// one owned upgrade, the "Lantern", costing 50.
inline void SetUpCampaignProfile(PlayerProfile* profile)
{
    profile->SetMaskedValue(10000);
    profile->SetCounter(0);
    profile->roster->Clear();
    for (int32_t i = 0; i < 2; i++)
    {
        auto* member = New("Member")->AddComponent<TeamMember>();
        member->actor = New("Actor")->AddComponent<ActorDefinition>();
        member->actor->stats = pravix::NewObject<StatBlock>();
        member->actor->cost = 100;
        profile->roster->Add(member);
    }
    auto* upgrade = New("Lantern")->AddComponent<UpgradeNode>();
    upgrade->stats = pravix::NewObject<StatBlock>();
    upgrade->runCost = 50;
    upgrade->SetOwned(true);
    profile->upgradeNodes->Clear();
    profile->upgradeNodes->Add(upgrade);
}

// Every stage's thresholds 200 and 2000 and reward 500, but stage 1's thresholds 100 and 1000 and stage 2's
// reward 2001.
inline void SetStageThresholds(FlowController* flow)
{
    for (int32_t stage = 0; stage < FlowController::kStageCount; stage++)
    {
        flow->lowerThreshold->Add(stage == 1 ? 100 : 200);
        flow->upperThreshold->Add(stage == 1 ? 1000 : 2000);
        flow->stageReward->Add(stage == 2 ? 2001 : 500);
    }
}
} // namespace Game
