#include "managed/game/content/MailStore.h"

#include <algorithm>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Random.h"
#include "managed/game/content/ContentTexts.h"
#include "managed/game/content/MailOutcome.h"
#include "managed/game/content/MailPhases.h"
#include "managed/game/content/MailTexts.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/services/TextTableSettings.h"

GAME_CLASS(MailStore, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;

namespace
{
// Reading the configuration switches languages; whatever happens, the player's language comes back.
class LanguageRestorer
{
public:
    LanguageRestorer() : m_Language(LanguageManager::GetLanguage()) {}
    LanguageRestorer(const LanguageRestorer&) = delete;
    LanguageRestorer& operator=(const LanguageRestorer&) = delete;
    ~LanguageRestorer()
    {
        if (LanguageManager::GetLanguage() != m_Language)
            LanguageManager::SetLanguage(m_Language);
    }
    LanguageId Language() const { return m_Language; }

private:
    LanguageId m_Language;
};

// The languages whose columns hold the configuration and effect keys, and the effect values.
struct Sheets
{
    LanguageId words;
    LanguageId keys;
    LanguageId values;
};

void UseSheet(LanguageId language)
{
    if (LanguageManager::GetLanguage() != language)
        LanguageManager::SetLanguage(language);
}

String* MailText(String* key)
{
    return LanguageManager::Get(key, MailTexts::MailTable());
}

bool IsMissingText(String* text)
{
    return text->Contains(LanguageManager::MissingTextTag());
}

String* MailNumber(int32_t number)
{
    String* digits = pravix::Int32::ToString(number);
    const int32_t width = MailTexts::IdNumberFormat()->Length();
    while (digits->Length() < width)
        digits = String::Concat(pravix::Str("0"), digits);
    return digits;
}

// The configuration of the mail, from the keys' sheet; false naming the key that does not read.
bool ReadMailConfiguration(MailRecord* mail, String*& badKey)
{
    auto readInt = [&](String* suffix, int32_t missing, int32_t& field)
    {
        String* key = String::Concat(mail->id, suffix);
        String* text = MailText(key);
        if (IsMissingText(text))
        {
            field = missing;
            return true;
        }
        if (pravix::Int32::TryParse(text, field))
            return true;
        badKey = key;
        return false;
    };
    if (!readInt(MailTexts::SlotSuffix(), 0, mail->slotExact) ||
        !readInt(MailTexts::SlotMinSuffix(), 0, mail->slotMin) ||
        !readInt(MailTexts::SlotMaxSuffix(), 10, mail->slotMax))
        return false;
    String* phaseKey = String::Concat(mail->id, MailTexts::PhaseSuffix());
    String* phase = MailText(phaseKey);
    mail->phase = MailPhase::Extra;
    if (!IsMissingText(phase) && !MailPhases::TryParse(phase, mail->phase))
    {
        badKey = phaseKey;
        return false;
    }
    String* prerequisite = MailText(String::Concat(mail->id, MailTexts::PrerequisiteSuffix()));
    mail->prerequisite = IsMissingText(prerequisite) ? String::Empty() : prerequisite;
    String* slotName = MailText(String::Concat(mail->id, MailTexts::SlotNameSuffix()));
    mail->slotName = IsMissingText(slotName) ? String::Empty() : slotName;
    return true;
}

void ReadMailBranches(MailRecord* mail, const Sheets& sheets)
{
    mail->branches = pravix::NewObject<MailRecord::BranchList>();
    for (int32_t b = 0;; b++)
    {
        String* branchKey = JoinTexts({mail->id, MailTexts::BranchSeparator(), pravix::Int32::ToString(b)});
        String* branchText = MailText(branchKey);
        if (IsMissingText(branchText))
            return;
        auto* branch = pravix::NewObject<MailBranch>();
        branch->text = branchText;
        branch->outcomes = pravix::NewObject<MailBranch::OutcomeList>();
        for (int32_t o = 0;; o++)
        {
            String* outcomeKey = JoinTexts({branchKey, MailTexts::OutcomeSeparator(), pravix::Int32::ToString(o)});
            String* outcomeText = MailText(outcomeKey);
            if (IsMissingText(outcomeText))
                break;
            // Each outcome has its own effects.
            std::vector<MailOutcome::EffectPair> pairs;
            UseSheet(sheets.keys);
            for (int32_t e = 0;; e++)
            {
                String* pairKey = JoinTexts({outcomeKey, MailTexts::EffectSeparator(), pravix::Int32::ToString(e)});
                String* effect = MailText(pairKey);
                if (IsMissingText(effect))
                    break;
                UseSheet(sheets.values);
                pairs.emplace_back(effect, MailText(pairKey));
                UseSheet(sheets.keys);
            }
            UseSheet(sheets.words);
            branch->outcomes->Add(MailOutcome::Build(outcomeText, pairs.data(), static_cast<int32_t>(pairs.size())));
        }
        mail->branches->Add(branch);
    }
}
} // namespace

MailStore* MailStore::Instance()
{
    if (!TessalyEngine::Object::IsAlive(instance))
    {
        instance =
            pravix::NewObject<TessalyEngine::GameObject>(MailTexts::StoreObjectName())->AddComponent<MailStore>();
        instance->Load();
        instance->ActivateKnown();
    }
    return instance;
}

MailRecord* MailStore::ReadMail(String* id, String* title)
{
    auto* mail = pravix::NewObject<MailRecord>();
    mail->id = id;
    String* sender = MailText(String::Concat(id, MailTexts::SenderSuffix()));
    mail->sender = IsMissingText(sender) ? String::Empty() : sender;
    mail->title = title;
    mail->body = MailText(String::Concat(id, MailTexts::BodySuffix()));
    return mail;
}

void MailStore::Load()
{
    LanguageRestorer restorer;
    const Sheets sheets{restorer.Language(), TextTableSettings::ParseLanguage(ContentTexts::DataSheet1()),
                        TextTableSettings::ParseLanguage(ContentTexts::DataSheet2())};
    allMails = pravix::NewObject<MailList>();
    for (int32_t i = 0; i <= MailTexts::kLastMailNumber; i++)
    {
        String* id = String::Concat(MailTexts::IdPrefix(), MailNumber(i));
        String* title = MailText(String::Concat(id, MailTexts::TitleSuffix()));
        if (IsMissingText(title))
            continue;
        MailRecord* mail = ReadMail(id, title);
        UseSheet(sheets.keys);
        String* badKey = nullptr;
        const bool configured = ReadMailConfiguration(mail, badKey);
        UseSheet(sheets.words);
        if (!configured)
        {
            TessalyEngine::Debug::WriteError(String::Concat(MailTexts::BadConfigurationMessage(), badKey));
            continue;
        }
        ReadMailBranches(mail, sheets);
        if (FindById(id) == nullptr)
            allMails->Add(mail);
    }
    for (int32_t m = 0; m < allMails->Count(); m++)
    {
        MailRecord* mail = (*allMails)[m];
        for (int32_t b = 0; b < mail->branches->Count(); b++)
        {
            MailBranch* branch = (*mail->branches)[b];
            for (int32_t o = 0; o < branch->outcomes->Count(); o++)
            {
                if (MailRecord* next = FindById((*branch->outcomes)[o]->text))
                    next->followUp = true;
            }
        }
    }
}

MailRecord* MailStore::FindById(String* id)
{
    if (allMails.Get() == nullptr || id == nullptr)
        return nullptr;
    for (int32_t i = 0; i < allMails->Count(); i++)
    {
        if ((*allMails)[i]->id->Equals(id))
            return (*allMails)[i];
    }
    return nullptr;
}

void MailStore::ActivateKnown()
{
    if (inbox.Get() == nullptr)
    {
        inbox = pravix::NewObject<MailList>();
        for (int32_t i = 0; i < allMails->Count(); i++)
        {
            MailRecord* mail = (*allMails)[i];
            if (mail->HasDate() && !inbox->Contains(mail))
                inbox->Add(mail);
        }
    }
    SortInbox();
}

void MailStore::SortInbox()
{
    // Each date read once: a date that does not read logs once per sort, not once per comparison.
    std::vector<std::pair<int64_t, pravix::Ref<MailRecord>>> dated;
    for (int32_t i = 0; i < inbox->Count(); i++)
        dated.emplace_back((*inbox)[i]->GetDate().ticks / pravix::DateTime::kTicksPerSecond, (*inbox)[i]);
    std::stable_sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    inbox->Clear();
    for (const auto& entry : dated)
        inbox->Add(entry.second);
}

int32_t MailStore::CountUnanswered()
{
    if (inbox.Get() == nullptr)
        return 0;
    int32_t count = 0;
    for (int32_t i = 0; i < inbox->Count(); i++)
        count += (*inbox)[i]->IsAnswered() ? 0 : 1;
    return count;
}

bool MailStore::PassesCommonTests(MailRecord* mail, int32_t slot)
{
    if (mail->slotExact != 0 && mail->slotExact != slot)
        return false;
    if (slot < mail->slotMin || slot > mail->slotMax)
        return false;
    if (!String::IsNullOrEmpty(mail->slotName) && !mail->slotName->Equals(StageProgress::GetCurrentName()))
        return false;
    if (inbox->Contains(mail) || mail->followUp)
        return false;
    if (String::IsNullOrEmpty(mail->prerequisite))
        return true;
    MailRecord* before = FindById(mail->prerequisite);
    if (before == nullptr)
    {
        if (m_ReportedMissing.Get() == nullptr)
            m_ReportedMissing = pravix::NewObject<pravix::List<pravix::Ref<String>>>();
        if (!m_ReportedMissing->Contains(mail->id))
        {
            m_ReportedMissing->Add(mail->id);
            TessalyEngine::Debug::WriteError(JoinTexts(
                {MailTexts::MissingPrerequisiteMessage(), mail->id, pravix::Str(" after "), mail->prerequisite}));
        }
        return false;
    }
    return before->IsAnswered();
}

void MailStore::Deliver(MailRecord* mail, int32_t maxSecondsAgo)
{
    inbox->Add(mail);
    const int64_t secondsAgo = TessalyEngine::Random::Range(0, maxSecondsAgo);
    mail->SetDate(pravix::DateTime{pravix::DateTime::Now().ticks - secondsAgo * pravix::DateTime::kTicksPerSecond});
}

void MailStore::Refresh()
{
    if (inbox.Get() == nullptr)
        ActivateKnown();
    const int32_t slot = PlayerProfile::GetCurrentSlot();
    const MailPhase progress =
        MailPhases::FromProgress(PlayerProfile::GetEntryCountStatic(), PlayerProfile::GetEntryThreshold(slot));
    std::vector<pravix::Ref<MailRecord>> regular;
    for (int32_t i = 0; i < allMails->Count(); i++)
    {
        MailRecord* mail = (*allMails)[i];
        if ((mail->phase == MailPhase::Any || mail->phase == progress) && PassesCommonTests(mail, slot))
            regular.push_back(mail);
    }
    for (MailRecord* mail : regular)
        Deliver(mail, 90000);
    if (regular.size() <= 1 && !(slot <= 1 && PlayerProfile::GetEntryCountStatic() <= 0))
    {
        std::vector<pravix::Ref<MailRecord>> extra;
        for (int32_t i = 0; i < allMails->Count(); i++)
        {
            MailRecord* mail = (*allMails)[i];
            if (mail->phase == MailPhase::Extra && PassesCommonTests(mail, slot))
                extra.push_back(mail);
        }
        if (!extra.empty() && TessalyEngine::Random::Range(0.0f, 1.0f) <= 0.75f)
            Deliver(extra[TessalyEngine::Random::Range(0, static_cast<int32_t>(extra.size()))], 120);
    }
    SortInbox();
}
} // namespace Game
