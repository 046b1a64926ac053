#pragma once
#include <cstdint>
#include <utility>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"

namespace Game
{
class MailRecord;

// What one answer rolled: its text and its effects on the player's game.
class MailOutcome : public pravix::Object
{
    PRAVIX_OBJECT(MailOutcome, pravix::Object)
public:
    using ItemList = pravix::List<pravix::Ref<pravix::String>>;
    // Key and value, as the table's data sheets hold them.
    using EffectPair = std::pair<pravix::Ref<pravix::String>, pravix::Ref<pravix::String>>;

    MailOutcome() = default;

    // The effects of the count pairs by key in list order; a later pair for a scalar wins, unknown keys are
    // ignored.
    static MailOutcome* Build(pravix::String* text, const EffectPair* pairs, int32_t count);
    // The mail whose id is the text, when there is one.
    MailRecord* FollowUpMail();

    PRAVIX_FIELD(text, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(maskedGain, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(maskedLoss, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(tallyGain, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(tallyLoss, pravix::kFieldPublic, int32_t) = 0;
    // None until the first item.
    PRAVIX_FIELD(items, pravix::kFieldPublic, pravix::Ref<ItemList>);
    PRAVIX_FIELD(unitPrefab, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(setFlag, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(slotName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    // -1: none; else which arrangement of the three stored texts.
    PRAVIX_FIELD(triple, pravix::kFieldPublic, int32_t) = -1;
};
} // namespace Game
