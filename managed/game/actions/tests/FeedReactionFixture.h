#pragma once
#include <string>
#include <vector>

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/tests/BonusMember.h"
#include "managed/game/actions/tests/SupportActionFixture.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/world/tests/HudFixture.h"

namespace Game
{
// Reactions that feed the battle's gauge: a feed, a stage gauge of 100 and a roster member whose bonus block
// scales what they give; each step of a reaction noted.
class FeedReactions : public SupportActions
{
protected:
    FeedReactions()
    {
        auto* entry = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Entry"))->AddComponent<ContentEntry>();
        entry->gaugeMax = 100;
        ContentDatabase::currentEntry = entry;
        feed = HudFixture::BuildFeed();
        bonusMember = AddBonusMember();
        world.Step();
        Lines().clear();
        ActionSteps::stepWatcher = [](const std::string& line) { Lines().push_back(line); };
    }
    ~FeedReactions() override
    {
        ActionSteps::stepWatcher = nullptr;
        PlayerProfile::Instance()->roster->RemoveAll([&](TeamMember* member) { return member == bonusMember; });
    }

    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> noted;
        return noted;
    }

    MessageFeed* feed = nullptr;
    TeamMember* bonusMember = nullptr;
};
} // namespace Game
