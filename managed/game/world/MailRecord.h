#pragma once
#include <cstdint>
#include <utility>
#include <vector>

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
    using PairList = std::vector<EffectPair>;

    MailOutcome() = default;

    // The effects by key in list order; a later pair for a scalar wins, unknown keys are ignored.
    static MailOutcome* Build(pravix::String* text, const PairList& pairs);
    // The mail whose id is the text, when there is one.
    MailRecord* FollowUpMail();

    pravix::Ref<pravix::String> text;
    int32_t maskedGain = 0;
    int32_t maskedLoss = 0;
    int32_t tallyGain = 0;
    int32_t tallyLoss = 0;
    // None until the first item.
    pravix::Ref<ItemList> items;
    pravix::Ref<pravix::String> unitPrefab;
    bool setFlag = false;
    pravix::Ref<pravix::String> slotName;
    // -1: none; else which arrangement of the three stored texts.
    int32_t triple = -1;
};

class MailBranch : public pravix::Object
{
    PRAVIX_OBJECT(MailBranch, pravix::Object)
public:
    using OutcomeList = pravix::List<pravix::Ref<MailOutcome>>;

    MailBranch() = default;

    pravix::Ref<pravix::String> text;
    pravix::Ref<OutcomeList> outcomes;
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

    bool followUp = false;
    pravix::Ref<pravix::String> id;
    int32_t slotExact = 0;
    int32_t slotMin = 0;
    int32_t slotMax = 10;
    pravix::Ref<pravix::String> slotName;
    MailPhase phase = MailPhase::Extra;
    pravix::Ref<pravix::String> sender;
    pravix::Ref<pravix::String> title;
    pravix::Ref<pravix::String> body;
    pravix::Ref<pravix::String> prerequisite;
    pravix::Ref<BranchList> branches;
    pravix::Ref<MailOutcome> chosenOutcome;

private:
    pravix::String* Key(pravix::String* suffix);
    MailOutcome* Empty();
    void Apply(MailOutcome* outcome);
};
} // namespace Game
