#pragma once
#include <cstdint>
#include <utility>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Collections.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// When a mail may be delivered, against the progress phase of the current slot.
enum class MailPhase : int32_t
{
    // Delivered only by chance, when few regular mails arrive.
    Extra = 0,
    Any = 1,
    // More than half of the slot's entries done.
    Late = 2,
    // Every entry of the slot done.
    Finished = 3,
    // At least one entry done, at most half.
    Early = 4,
};

class MailPhases
{
public:
    MailPhases() = delete;
    // The member whose name is the text; false for any other text.
    static bool TryParse(pravix::String* text, MailPhase& phase);
    // The phase of done entries out of total.
    static MailPhase FromProgress(int32_t done, int32_t total);
};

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

class MailBranch : public pravix::Object
{
    PRAVIX_OBJECT(MailBranch, pravix::Object)
public:
    using OutcomeList = pravix::List<pravix::Ref<MailOutcome>>;

    MailBranch() = default;

    PRAVIX_FIELD(text, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(outcomes, pravix::kFieldPublic, pravix::Ref<OutcomeList>);
};

// One mail of the mail table. Whether it is delivered, opened and answered lives in the game data store
// under keys made from its id, so it is saved with the game.
class MailRecord : public pravix::Object
{
    PRAVIX_OBJECT(MailRecord, pravix::Object)
public:
    using BranchList = pravix::List<pravix::Ref<MailBranch>>;

    MailRecord() = default;

    // Whether a date is stored, and the date read; a text of neither date form logs an error and gives
    // the earliest date, so the mail sorts as the oldest.
    bool HasDate();
    pravix::DateTime GetDate();
    void SetDate(pravix::DateTime date);
    bool IsAnswered();
    bool IsOpened();
    void MarkOpened();
    // The stored branch; -1 is stored first when there is none.
    int32_t GetChoice();
    void SetChoice(int32_t branch);
    // Answers the mail with the branch and applies one of its outcomes, drawn at random. An answered mail
    // gives its stored outcome again and changes nothing; -1, a branch out of range or one without
    // outcomes gives an empty outcome.
    MailOutcome* Resolve(int32_t branch);

    PRAVIX_FIELD(followUp, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(id, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(slotExact, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(slotMin, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(slotMax, pravix::kFieldPublic, int32_t) = 10;
    PRAVIX_FIELD(slotName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    MailPhase phase = MailPhase::Extra;
    PRAVIX_FIELD(sender, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(title, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(body, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(prerequisite, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(branches, pravix::kFieldPublic, pravix::Ref<BranchList>);
    PRAVIX_FIELD(chosenOutcome, pravix::kFieldPublic, pravix::Ref<MailOutcome>);

private:
    pravix::String* Key(pravix::String* suffix);
    MailOutcome* Empty();
    void Apply(MailOutcome* outcome);
};
} // namespace Game
