#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/services/StatBlock.h"

namespace Game
{
// One upgrade the player can own, named by its object: it may need up to two other nodes owned first and a
// lowest stage, and a chain of levels links each node to the next, bought as a node of its own.
class UpgradeNode : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(UpgradeNode, TessalyEngine::PravixBehaviour)
public:
    UpgradeNode() = default;

    static constexpr pravix::TextConstant<"upgradeOwned"> OwnedKeyPrefix{};
    // Upgrades are named and described beside the items.
    static constexpr pravix::TextConstant<"Items"> TextTable{};
    static constexpr pravix::TextConstant<"_name"> TitleSuffix{};
    static constexpr pravix::TextConstant<"_description"> DescriptionSuffix{};

    bool IsOwned();
    void SetOwned(bool owned);
    // Owned, and no owned next level that is itself active: of a chain's owned levels, the last of each
    // run of two counts.
    bool IsActive();
    // Every requirement set is owned and the current stage is at least the lowest one.
    bool CanBuy();
    // A next level not yet owned of one of its requirements, or a node whose next level is owned.
    bool IsSuperseded();
    // The localised title, else the object's name; the description, else the empty text.
    pravix::String* GetTitle();
    pravix::String* GetDescription();

    PRAVIX_FIELD(price, pravix::kFieldPublic, int32_t) = 0;
    // Taken from the balance after every run while the node is active.
    PRAVIX_FIELD(runCost, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(minStage, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(requirementA, pravix::kFieldPublic, pravix::Ref<UpgradeNode>);
    PRAVIX_FIELD(requirementB, pravix::kFieldPublic, pravix::Ref<UpgradeNode>);

    PRAVIX_FIELD(nextLevel, pravix::kFieldPublic, pravix::Ref<UpgradeNode>);
    // Added to the profile's bonus sum while the node is active.
    PRAVIX_FIELD(stats, pravix::kFieldPublic, pravix::Ref<StatBlock>);
};
} // namespace Game
