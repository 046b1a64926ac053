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

    static constexpr pravix::TextConstant<"Leaders"> TextTable{};
    static constexpr pravix::TextConstant<"_name"> NameSuffix{};
    static constexpr pravix::TextConstant<"_desc"> DescriptionSuffix{};
    static constexpr pravix::TextConstant<"\n"> LineSeparator{};
    static constexpr pravix::TextConstant<"livesMode"> LivesModeKey{};
    static constexpr pravix::TextConstant<"livesLeft"> LivesLeftKey{};
    static constexpr pravix::TextConstant<"allLeadersUnlocked"> AllUnlockedKey{};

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
