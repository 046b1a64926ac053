#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/services/LeaderPerk.h"
#include "managed/game/services/StatBlock.h"

namespace Game
{
// The leader a run is played under: its price, bonus statistics and perks. The run's lives live in the
// store beside it.
class LeaderProfile : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(LeaderProfile, TessalyEngine::PravixBehaviour)
public:
    LeaderProfile();

    static pravix::String* TextTable() { return pravix::Literal<"Leaders">(); }
    static pravix::String* NameSuffix() { return pravix::Literal<"_name">(); }
    static pravix::String* DescriptionSuffix() { return pravix::Literal<"_desc">(); }
    static pravix::String* LineSeparator() { return pravix::Literal<"\n">(); }
    static pravix::String* LivesModeKey() { return pravix::Literal<"livesMode">(); }
    static pravix::String* LivesLeftKey() { return pravix::Literal<"livesLeft">(); }
    static pravix::String* AllUnlockedKey() { return pravix::Literal<"allLeadersUnlocked">(); }

    // The localised name, the object's name when there is none.
    pravix::String* GetDisplayName();
    pravix::String* GetDescriptionText();
    // The description text and the stat lines, without leading line breaks.
    pravix::String* GetDescription();
    // The price, less the discount unless a single life is bought; halves to even.
    int32_t GetRunCost();
    bool IsUnlocked();
    // Takes one life, then adds the profile's counter bonus once for every owned perk.
    void SettleMission();

    static int32_t GetLivesMode();
    static void SetLivesMode(int32_t value);
    static int32_t GetLivesLeft();
    // The last life gone clears the chosen leader first.
    static void SetLivesLeft(int32_t value);
    static void SetAllUnlocked(bool value);

    PRAVIX_FIELD(unlockLevel, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(price, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(discount, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(stats, pravix::kFieldPublic, pravix::Ref<StatBlock>);
    PRAVIX_FIELD(perks, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<LeaderPerk>>>);
    PRAVIX_FIELD(spriteName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
};
} // namespace Game
