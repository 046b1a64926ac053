#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/services/TextTemplate.h"

namespace Game
{
// The fixed texts of the mail table and of the mails' entries in the game data store. A mail's texts are
// keyed <id><suffix> in the mail table: the player's language holds the words, the first data sheet the
// configuration and the effect keys, the second data sheet the effect values.
class MailTexts
{
public:
    MailTexts() = delete;

    static pravix::String* StoreObjectName() { return pravix::Literal<"MailStore">(); }
    static pravix::String* MailTable() { return pravix::Literal<"Mail">(); }
    // Mail n's id is the prefix and n in three digits.
    static pravix::String* IdPrefix() { return pravix::Literal<"mail">(); }
    static pravix::String* IdNumberFormat() { return pravix::Literal<"000">(); }
    static constexpr int32_t kLastMailNumber = 1000;

    static pravix::String* TitleSuffix() { return pravix::Literal<"_title">(); }
    static pravix::String* SenderSuffix() { return pravix::Literal<"_sender">(); }
    static pravix::String* BodySuffix() { return pravix::Literal<"_body">(); }
    static pravix::String* SlotSuffix() { return pravix::Literal<"_slot">(); }
    static pravix::String* SlotMinSuffix() { return pravix::Literal<"_slotMin">(); }
    static pravix::String* SlotMaxSuffix() { return pravix::Literal<"_slotMax">(); }
    static pravix::String* PhaseSuffix() { return pravix::Literal<"_phase">(); }
    static pravix::String* PrerequisiteSuffix() { return pravix::Literal<"_after">(); }
    static pravix::String* SlotNameSuffix() { return pravix::Literal<"_slotName">(); }
    // Branch b is <id>_b<b>, its outcome o <id>_b<b>_o<o>, that outcome's effect pair e <id>_b<b>_o<o>_e<e>.
    static pravix::String* BranchSeparator() { return pravix::Literal<"_b">(); }
    static pravix::String* OutcomeSeparator() { return pravix::Literal<"_o">(); }
    static pravix::String* EffectSeparator() { return pravix::Literal<"_e">(); }

    static pravix::String* MaskedGainKey() { return pravix::Literal<"coinsGain">(); }
    static pravix::String* MaskedLossKey() { return pravix::Literal<"coinsLoss">(); }
    static pravix::String* TallyGainKey() { return pravix::Literal<"tallyGain">(); }
    static pravix::String* TallyLossKey() { return pravix::Literal<"tallyLoss">(); }
    static pravix::String* ItemKey() { return pravix::Literal<"item">(); }
    static pravix::String* UnitKey() { return pravix::Literal<"recruit">(); }
    static pravix::String* FlagKey() { return pravix::Literal<"newUnit">(); }
    static pravix::String* SlotNameKey() { return pravix::Literal<"stageName">(); }
    static pravix::String* TripleKey() { return pravix::Literal<"triple">(); }

    // Data-store suffixes after the mail id; the id alone holds the delivery date.
    static pravix::String* AnsweredSuffix() { return pravix::Literal<"_answered">(); }
    static pravix::String* OpenedSuffix() { return pravix::Literal<"_opened">(); }
    static pravix::String* OutcomeSuffix() { return pravix::Literal<"_outcome">(); }
    // Dates are written in this form in every culture; the second is the form older saves hold.
    static pravix::String* DateFormat() { return pravix::Literal<"yyyy-MM-ddTHH:mm:ss">(); }
    static pravix::String* OldDateFormat() { return pravix::Literal<"MM/dd/yyyy HH:mm:ss">(); }

    static pravix::String* NewUnitFlagKey() { return pravix::Literal<"newUnitJoined">(); }
    // The triple arranges the three place names that mail and story texts expand.
    static pravix::String* TripleKeyX() { return TextTemplate::TextAKey(); }
    static pravix::String* TripleKeyY() { return TextTemplate::TextBKey(); }
    static pravix::String* TripleKeyZ() { return TextTemplate::TextCKey(); }
    static pravix::String* TripleValue1() { return TextTemplate::TextADefault(); }
    static pravix::String* TripleValue2() { return TextTemplate::TextBDefault(); }
    static pravix::String* TripleValue3() { return TextTemplate::TextCDefault(); }
    static pravix::String* TripleNumberKey() { return pravix::Literal<"tripleNumber">(); }

    static pravix::String* OutOfRangeMessage() { return pravix::Literal<": no answer number ">(); }
    static pravix::String* MissingUnitMessage() { return pravix::Literal<"MailStore: no unit prefab named ">(); }
    static pravix::String* ItemMessage() { return pravix::Literal<"MailStore: item granted: ">(); }
    static pravix::String* BadConfigurationMessage()
    {
        return pravix::Literal<"MailStore: the mail is skipped, its text is no number or phase: ">();
    }
    static pravix::String* MissingPrerequisiteMessage()
    {
        return pravix::Literal<"MailStore: the mail waits for a mail that does not exist: ">();
    }
    static pravix::String* BadDateMessage()
    {
        return pravix::Literal<"MailStore: the delivery date does not read, the mail sorts as the oldest: ">();
    }
};
} // namespace Game
