#include "managed/game/content/MailRecord.h"

#include <cmath>
#include <type_traits>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/engine/Resources.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/content/MailStore.h"
#include "managed/game/content/MailTexts.h"
#include "managed/game/content/UnitChoiceSettings.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/ProfileKeys.h"
#include "managed/game/services/StageProgress.h"

GAME_CLASS(MailOutcome, pravix::Object) {}

GAME_CLASS(MailBranch, pravix::Object) {}

GAME_CLASS(MailRecord, pravix::Object) {}

namespace Game
{
using pravix::String;

namespace
{
constexpr const char* kPhaseNames[] = {"extra", "any", "late", "finished", "early"};

int32_t MailEffectNumber(String* text)
{
    int32_t value = 0;
    return pravix::Int32::TryParse(text, value) ? value : 0;
}

GameDataStore* MailDataStore()
{
    return GameDataStore::Instance();
}
} // namespace

bool MailPhases::TryParse(String* text, MailPhase& phase)
{
    for (int32_t i = 0; i < static_cast<int32_t>(std::extent_v<decltype(kPhaseNames)>); i++)
    {
        if (text != nullptr && text->Equals(pravix::Str(kPhaseNames[i])))
        {
            phase = static_cast<MailPhase>(i);
            return true;
        }
    }
    return false;
}

MailPhase MailPhases::FromProgress(int32_t done, int32_t total)
{
    if (done >= total)
        return MailPhase::Finished;
    const int32_t half = static_cast<int32_t>(std::floor(total * 0.5));
    if (done > half)
        return MailPhase::Late;
    if (done >= 1)
        return MailPhase::Early;
    return MailPhase::Any;
}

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

String* MailRecord::Key(String* suffix)
{
    return String::Concat(id, suffix);
}

bool MailRecord::HasDate()
{
    return MailDataStore()->HasKey(id);
}

pravix::DateTime MailRecord::GetDate()
{
    String* text = MailDataStore()->GetString(id);
    pravix::DateTime date{};
    if (pravix::DateTime::TryParseExact(text, MailTexts::DateFormat(), date) ||
        pravix::DateTime::TryParseExact(text, MailTexts::OldDateFormat(), date))
        return date;
    TessalyEngine::Debug::WriteError(
        JoinTexts({MailTexts::BadDateMessage(), id, pravix::Str(" \""), text, pravix::Str("\"")}));
    return pravix::DateTime{};
}

void MailRecord::SetDate(pravix::DateTime date)
{
    MailDataStore()->SetString(id, date.ToString(MailTexts::DateFormat()));
}

bool MailRecord::IsAnswered()
{
    return MailDataStore()->HasKey(Key(MailTexts::AnsweredSuffix()));
}

bool MailRecord::IsOpened()
{
    return MailDataStore()->HasKey(Key(MailTexts::OpenedSuffix()));
}

void MailRecord::MarkOpened()
{
    MailDataStore()->SetInt(Key(MailTexts::OpenedSuffix()), 1);
}

int32_t MailRecord::GetChoice()
{
    String* key = Key(MailTexts::AnsweredSuffix());
    if (!MailDataStore()->HasKey(key))
        MailDataStore()->SetInt(key, -1);
    return MailDataStore()->GetInt(key);
}

void MailRecord::SetChoice(int32_t branch)
{
    MailDataStore()->SetInt(Key(MailTexts::AnsweredSuffix()), branch);
}

MailOutcome* MailRecord::Empty()
{
    chosenOutcome = MailOutcome::Build(String::Empty(), nullptr, 0);
    return chosenOutcome;
}

MailOutcome* MailRecord::Resolve(int32_t branch)
{
    if (IsAnswered())
    {
        const int32_t choice = GetChoice();
        // A mail answered out of range, or with a branch that has no outcomes, keeps giving nothing.
        if (choice < 0 || choice >= branches->Count() || (*branches)[choice]->outcomes->Count() == 0)
            return Empty();
        MailBranch::OutcomeList* outcomes = (*branches)[choice]->outcomes;
        const int32_t stored = MailDataStore()->GetIntOr(Key(MailTexts::OutcomeSuffix()), 0);
        chosenOutcome = (*outcomes)[TessalyEngine::Mathf::ClampRange(stored, 0, outcomes->Count() - 1)];
        return chosenOutcome;
    }
    if (branch == -1)
    {
        SetChoice(-1);
        return Empty();
    }
    SetChoice(branch);
    if (branch < 0 || branch >= branches->Count())
    {
        TessalyEngine::Debug::WriteError(
            JoinTexts({id, MailTexts::OutOfRangeMessage(), pravix::Int32::ToString(branch)}));
        SetChoice(-1);
        return Empty();
    }
    MailBranch::OutcomeList* outcomes = (*branches)[branch]->outcomes;
    const int32_t n = outcomes->Count();
    // A branch the table gives no outcome is answered and does nothing.
    if (n == 0)
        return Empty();
    const float r = TessalyEngine::Random::Range(0.0f, 1.0f);
    const int32_t c = TessalyEngine::Mathf::ClampRange(
        static_cast<int32_t>(TessalyEngine::Mathf::FloorValue(r * static_cast<float>(n))), 0, n - 1);
    chosenOutcome = (*outcomes)[c];
    Apply(chosenOutcome);
    MailDataStore()->SetInt(Key(MailTexts::OutcomeSuffix()), c);
    SetChoice(branch);
    return chosenOutcome;
}

void MailRecord::Apply(MailOutcome* outcome)
{
    PlayerProfile* profile = PlayerProfile::Instance();
    profile->SetMaskedValue(profile->GetMaskedValue() + outcome->maskedGain);
    profile->SetMaskedValue(profile->GetMaskedValue() - outcome->maskedLoss);
    FlowController::AddCounterGain(outcome->tallyGain);
    FlowController::AddCounterGain(-outcome->tallyLoss);
    profile->SetCounter(profile->GetCounter() + outcome->tallyGain);
    profile->SetCounter(profile->GetCounter() - outcome->tallyLoss);
    if (outcome->items.Get() != nullptr)
    {
        for (int32_t i = 0; i < outcome->items->Count(); i++)
        {
            String* name = (*outcome->items)[i];
            TessalyEngine::Debug::WriteInfo(String::Concat(MailTexts::ItemMessage(), name));
            profile->AddItems(name, 1);
        }
    }
    if (!String::IsNullOrEmpty(outcome->unitPrefab))
    {
        String* folder = ProfileKeys::ChosenPrefabPathPrefix();
        // LoadAll takes the folder without its closing separator.
        folder = folder->Substring(0, folder->Length() - 1);
        TessalyEngine::GameObject* found = nullptr;
        auto* objects = TessalyEngine::Resources::LoadAll(folder);
        for (int32_t i = 0; objects != nullptr && i < objects->Length() && found == nullptr; i++)
        {
            auto* candidate = pravix::As<TessalyEngine::GameObject>(objects->Data()[i].Get());
            if (TessalyEngine::Object::IsAlive(candidate) && candidate->GetName()->Equals(outcome->unitPrefab))
                found = candidate;
        }
        if (found != nullptr)
        {
            profile->SetChosenPrefab(found);
            UnitChoiceSettings::SetFirst(1);
            UnitChoiceSettings::SetSecond(1);
            MailDataStore()->SetBool(MailTexts::NewUnitFlagKey(), true);
        }
        else
            TessalyEngine::Debug::WriteError(String::Concat(MailTexts::MissingUnitMessage(), outcome->unitPrefab));
    }
    if (outcome->setFlag)
        MailDataStore()->SetBool(MailTexts::NewUnitFlagKey(), true);
    if (!String::IsNullOrEmpty(outcome->slotName))
        StageProgress::SetName(outcome->slotName, PlayerProfile::GetCurrentSlot() + 1);
    if (outcome->triple >= 0)
    {
        String* v1 = MailTexts::TripleValue1();
        String* v2 = MailTexts::TripleValue2();
        String* v3 = MailTexts::TripleValue3();
        String* x = outcome->triple == 1 ? v1 : outcome->triple == 2 ? v2 : v3;
        String* y = outcome->triple == 1 ? v2 : outcome->triple == 2 ? v3 : v2;
        String* z = outcome->triple == 1 ? v3 : outcome->triple == 2 ? v1 : v1;
        MailDataStore()->SetString(MailTexts::TripleKeyX(), x);
        MailDataStore()->SetString(MailTexts::TripleKeyY(), y);
        MailDataStore()->SetString(MailTexts::TripleKeyZ(), z);
        MailDataStore()->SetInt(MailTexts::TripleNumberKey(), outcome->triple);
    }
}
} // namespace Game
