#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/services/StatBlock.h"

namespace Game
{
// One purchasable perk of a leader, with its bonus statistics; owned by its position, in the store.
class LeaderPerk : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(LeaderPerk, TessalyEngine::PravixBehaviour)
public:
    LeaderPerk();

    static constexpr pravix::TextConstant<"perkOwned"> OwnedKeyPrefix{};

    // The localised text under the object's name, empty when there is none.
    pravix::String* GetDisplayName();
    // The stat lines without their leading line breaks.
    pravix::String* GetDescription();
    bool IsOwned();
    void SetOwned(bool owned);

    PRAVIX_FIELD(index, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(iconSprite, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(cost, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(firstSlot, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(lastSlot, pravix::kFieldPublic, int32_t) = 7;
    PRAVIX_FIELD(stats, pravix::kFieldPublic, pravix::Ref<StatBlock>);
};

// The text without the line breaks (code 10) it starts with.
pravix::String* TrimLeadingLineBreaks(pravix::String* text);
} // namespace Game
