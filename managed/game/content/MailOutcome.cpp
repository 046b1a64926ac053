#include "managed/game/content/MailOutcome.h"

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/game/content/MailStore.h"
#include "managed/game/content/MailTexts.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(MailOutcome, pravix::Object) {}

namespace Game
{
using pravix::String;

namespace
{
int32_t MailEffectNumber(String* text)
{
    int32_t value = 0;
    return pravix::Int32::TryParse(text, value) ? value : 0;
}
} // namespace

MailOutcome* MailOutcome::Build(String* text, const EffectPair* pairs, int32_t count)
{
    auto* outcome = pravix::NewObject<MailOutcome>();
    outcome->text = text;
    for (int32_t i = 0; i < count; i++)
    {
        const EffectPair& pair = pairs[i];
        String* key = pair.first;
        String* value = pair.second;
        if (key->Equals(MailTexts::MaskedGainKey()))
            outcome->maskedGain = MailEffectNumber(value);
        else if (key->Equals(MailTexts::MaskedLossKey()))
            outcome->maskedLoss = MailEffectNumber(value);
        else if (key->Equals(MailTexts::TallyGainKey()))
            outcome->tallyGain = MailEffectNumber(value);
        else if (key->Equals(MailTexts::TallyLossKey()))
            outcome->tallyLoss = MailEffectNumber(value);
        else if (key->Equals(MailTexts::ItemKey()))
        {
            if (outcome->items.Get() == nullptr)
                outcome->items = pravix::NewObject<ItemList>();
            outcome->items->Add(value);
        }
        else if (key->Equals(MailTexts::UnitKey()))
            outcome->unitPrefab = value;
        else if (key->Equals(MailTexts::FlagKey()))
            outcome->setFlag = true;
        else if (key->Equals(MailTexts::SlotNameKey()))
            outcome->slotName = value;
        else if (key->Equals(MailTexts::TripleKey()))
            outcome->triple = MailEffectNumber(value);
    }
    return outcome;
}

MailRecord* MailOutcome::FollowUpMail()
{
    return MailStore::Instance()->FindById(text);
}
} // namespace Game
