#include "managed/game/content/MailRecord.h"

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

GAME_CLASS(MailRecord, pravix::Object) {}

namespace Game
{
using pravix::String;

namespace
{
GameDataStore* MailDataStore()
{
    return GameDataStore::Instance();
}
} // namespace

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
