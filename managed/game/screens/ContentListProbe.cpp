#include "managed/game/screens/ContentListProbe.h"

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Application.h"
#include "managed/engine/Debug.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/screens/ProbeText.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/state/ConditionRuleFactory.h"

GAME_CLASS(ContentListProbe, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;
using TessalyEngine::Debug;

namespace
{
// The entries with their goals built, in the list's order.
ContentDatabase::EntryList* WithGoalsBuilt(ContentDatabase::EntryList* listed)
{
    auto* byPlace = pravix::NewObject<ConditionRuleFactory::EntryMap>();
    for (int32_t i = 0; i < listed->Count(); i++)
        byPlace->Add(i, (*listed)[i]);
    ConditionRuleFactory::PrepareEntries(byPlace);
    auto* built = pravix::NewObject<ContentDatabase::EntryList>();
    for (int32_t i = 0; i < listed->Count(); i++)
        built->Add(byPlace->Get(i));
    return built;
}
} // namespace

void ContentListProbe::Start()
{
    TessalyEngine::Application::LoadSceneAdditiveAsync(ProbeText::ProbeSceneName());
    Debug::WriteInfo(ProbeText::ProbeMessageStart());
    entries = WithGoalsBuilt(ContentDatabase::GetAvailableEntries());
    Debug::WriteInfo(ProbeText::ProbeMessageBuilt());
    for (int32_t i = 0; i < entries->Count(); i++)
    {
        ContentEntry* entry = (*entries)[i];
        Debug::WriteInfo(
            String::Concat(String::Concat(ProbeText::ProbeEntryPrefix(), pravix::Int32::ToString(entry->numberA)),
                           String::Concat(ProbeText::ProbeEntryInfix(), entry->GetName())));
    }
    Debug::WriteInfo(ProbeText::ProbeMessageListed());
    if (entries->Count() > 0 && TessalyEngine::Object::IsAlive((*entries)[0]))
    {
        ContentDatabase::SetCurrentEntry((*entries)[0]);
        Debug::WriteInfo(String::Concat(ProbeText::ProbeMessageCurrent(), ContentDatabase::currentEntry->ToString()));
    }
    else
    {
        Debug::WriteInfo(ProbeText::ProbeMessageNoEntry());
    }
    hideWhenDone->SetActive(false);
}
} // namespace Game
