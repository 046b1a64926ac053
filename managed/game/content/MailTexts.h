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

    static constexpr pravix::TextConstant<"MailStore"> StoreObjectName{};
    static constexpr pravix::TextConstant<"Mail"> MailTable{};
    // Mail n's id is the prefix and n in three digits.
    static constexpr pravix::TextConstant<"mail"> IdPrefix{};
    static constexpr pravix::TextConstant<"000"> IdNumberFormat{};
    static constexpr int32_t kLastMailNumber = 1000;

    static constexpr pravix::TextConstant<"_title"> TitleSuffix{};
    static constexpr pravix::TextConstant<"_sender"> SenderSuffix{};
    static constexpr pravix::TextConstant<"_body"> BodySuffix{};
    static constexpr pravix::TextConstant<"_slot"> SlotSuffix{};
    static constexpr pravix::TextConstant<"_slotMin"> SlotMinSuffix{};
    static constexpr pravix::TextConstant<"_slotMax"> SlotMaxSuffix{};
    static constexpr pravix::TextConstant<"_phase"> PhaseSuffix{};
    static constexpr pravix::TextConstant<"_after"> PrerequisiteSuffix{};
    static constexpr pravix::TextConstant<"_slotName"> SlotNameSuffix{};
    // Branch b is <id>_b<b>, its outcome o <id>_b<b>_o<o>, that outcome's effect pair e <id>_b<b>_o<o>_e<e>.
    static constexpr pravix::TextConstant<"_b"> BranchSeparator{};
    static constexpr pravix::TextConstant<"_o"> OutcomeSeparator{};
    static constexpr pravix::TextConstant<"_e"> EffectSeparator{};

    static constexpr pravix::TextConstant<"coinsGain"> MaskedGainKey{};
    static constexpr pravix::TextConstant<"coinsLoss"> MaskedLossKey{};
    static constexpr pravix::TextConstant<"tallyGain"> TallyGainKey{};
    static constexpr pravix::TextConstant<"tallyLoss"> TallyLossKey{};
    static constexpr pravix::TextConstant<"item"> ItemKey{};
    static constexpr pravix::TextConstant<"recruit"> UnitKey{};
    static constexpr pravix::TextConstant<"newUnit"> FlagKey{};
    static constexpr pravix::TextConstant<"stageName"> SlotNameKey{};
    static constexpr pravix::TextConstant<"triple"> TripleKey{};

    // Data-store suffixes after the mail id; the id alone holds the delivery date.
    static constexpr pravix::TextConstant<"_answered"> AnsweredSuffix{};
    static constexpr pravix::TextConstant<"_opened"> OpenedSuffix{};
    static constexpr pravix::TextConstant<"_outcome"> OutcomeSuffix{};
    // Dates are written in this form in every culture; the second is the form older saves hold.
    static constexpr pravix::TextConstant<"yyyy-MM-ddTHH:mm:ss"> DateFormat{};
    static constexpr pravix::TextConstant<"MM/dd/yyyy HH:mm:ss"> OldDateFormat{};

    static constexpr pravix::TextConstant<"newUnitJoined"> NewUnitFlagKey{};
    // The triple arranges the three place names that mail and story texts expand.
    static pravix::String* TripleKeyX() { return TextTemplate::TextAKey(); }
    static pravix::String* TripleKeyY() { return TextTemplate::TextBKey(); }
    static pravix::String* TripleKeyZ() { return TextTemplate::TextCKey(); }
    static pravix::String* TripleValue1() { return TextTemplate::TextADefault(); }
    static pravix::String* TripleValue2() { return TextTemplate::TextBDefault(); }
    static pravix::String* TripleValue3() { return TextTemplate::TextCDefault(); }
    static constexpr pravix::TextConstant<"tripleNumber"> TripleNumberKey{};

    static constexpr pravix::TextConstant<": no answer number "> OutOfRangeMessage{};
    static constexpr pravix::TextConstant<"MailStore: no unit prefab named "> MissingUnitMessage{};
    static constexpr pravix::TextConstant<"MailStore: item granted: "> ItemMessage{};
    static constexpr pravix::TextConstant<"MailStore: the mail is skipped, its text is no number or phase: ">
        BadConfigurationMessage{};
    static constexpr pravix::TextConstant<"MailStore: the mail waits for a mail that does not exist: ">
        MissingPrerequisiteMessage{};
    static constexpr pravix::TextConstant<"MailStore: the delivery date does not read, the mail sorts as the oldest: ">
        BadDateMessage{};
};
} // namespace Game
