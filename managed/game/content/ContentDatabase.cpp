#include "managed/game/content/ContentDatabase.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StageProgress.h"

namespace Game
{
bool ContentDatabase::IsOpenSpecial(ContentEntry* entry, bool ContentEntry::*flag)
{
    return entry->isEnabled && entry->*flag && entry->numberA == StageProgress::GetCurrentIndex() &&
           !CompletedEntries()->Contains(entry->GetGameObject()->GetName()) &&
           entry->namePart->Equals(StageProgress::GetCurrentName());
}

bool ContentDatabase::IsOpenPlain(ContentEntry* entry)
{
    return entry->isEnabled && !entry->flagA && !entry->flagB &&
           !CompletedEntries()->Contains(entry->GetGameObject()->GetName()) &&
           (entry->namePart->Equals(StageProgress::GetCurrentName()) || entry->namePart->Equals(AnySlotName())) &&
           (pravix::String::IsNullOrEmpty(entry->optionalText) || CompletedEntries()->Contains(entry->optionalText));
}

ContentEntry* ContentDatabase::FindOpen(bool ContentEntry::*flag)
{
    CampaignStage* stage = StageProgress::Current();
    if (stage == nullptr)
        return nullptr;
    for (int32_t i = 0; i < stage->entries->Count(); i++)
    {
        ContentEntry* entry = (*stage->entries)[i];
        if (IsOpenSpecial(entry, flag))
            return entry;
    }
    return nullptr;
}

ContentEntry* ContentDatabase::FindOpenFlagAEntry()
{
    return FindOpen(&ContentEntry::flagA);
}

ContentEntry* ContentDatabase::FindOpenFlagBEntry()
{
    return FindOpen(&ContentEntry::flagB);
}

ContentDatabase::EntryList* ContentDatabase::GetAvailableEntries()
{
    auto* available = pravix::NewObject<EntryList>();
    if (ContentEntry* alone = FindOpenFlagAEntry())
    {
        available->Add(alone);
        return available;
    }
    ContentEntry* finale = FindOpenFlagBEntry();
    if (finale != nullptr && PlayerProfile::GetEntryCountStatic() >= PlayerProfile::GetEntryThreshold(-1))
        available->Add(finale);
    CampaignStage* stage = StageProgress::Current();
    if (stage == nullptr)
        return available;
    for (int32_t i = 0; i < stage->entries->Count(); i++)
    {
        ContentEntry* entry = (*stage->entries)[i];
        if (IsOpenPlain(entry))
            available->Add(entry);
    }
    return available;
}

pravix::String* ContentDatabase::ResolveSceneName(pravix::String* name)
{
    if (!name->Equals(UpgradedSceneA()) && !name->Equals(UpgradedSceneB()))
        return name;
    PlayerProfile* profile = PlayerProfile::Instance();
    pravix::String* suffix = profile->IsUpgradeEffective(FirstSuffixUpgrade())    ? pravix::Literal<"_lit">()
                             : profile->IsUpgradeEffective(SecondSuffixUpgrade()) ? pravix::Literal<"_watched">()
                                                                                  : pravix::Literal<"_plain">();
    return pravix::String::Concat(name, suffix);
}

int32_t ContentDatabase::SetCurrentEntry(ContentEntry* entry)
{
    // Checked before anything changes: a failed call leaves the entry being played as it was.
    if (entry->subEntryKinds->Count() == 0)
        pravix::Throw(pravix::NewObject<pravix::ArgumentOutOfRangeException>(pravix::String::Concat(
            pravix::Literal<"the entry has no sub-entries: ">(), entry->GetGameObject()->GetName())));
    currentEntry = entry;
    currentSubEntryKind = (*entry->subEntryKinds)[0];
    return currentSubEntryKind;
}
} // namespace Game
