#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Collections.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/game/content/MailBranch.h"
#include "managed/game/content/MailOutcome.h"
#include "managed/game/content/MailPhases.h"

namespace Game
{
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
