#include "managed/game/state/EntryLauncher.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Random.h"
#include "managed/engine/Resources.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/CampaignStage.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/state/ConditionRuleFactory.h"

GAME_CLASS(EntryLauncher, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;

EntryLauncher::EntryLauncher()
    : slotName(String::Empty()), entryName(String::Empty()),
      candidates(pravix::NewObject<pravix::List<pravix::Ref<ContentEntry>>>())
{
}

void EntryLauncher::Launch()
{
    const bool fixed = TessalyEngine::Object::IsAlive(fixedEntry);
    // The slot number would have to come from the missing fixed entry.
    if (!fixed && slotNumber == 0)
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(
            pravix::Literal<"EntryLauncher: a launcher without a fixed entry needs a slot number other than 0">()));
    for (int32_t i = 0; i < kSlotCount; i++)
    {
        auto* prefab = pravix::As<TessalyEngine::GameObject>(TessalyEngine::Resources::Load(
            String::Concat(StageProgress::StagePrefabPrefix(), pravix::Int32::ToString(i))));
        TessalyEngine::GameObject* copy = TessalyEngine::Object::Instantiate<TessalyEngine::GameObject>(prefab);
        CampaignStage* slot = copy->GetComponent<CampaignStage>();
        StageProgress::SetCurrent(slot);
        copy->SetName(prefab->GetName());
        slot->LoadEntries();
        slot->LoadExtras();
        if (!fixed)
            for (int32_t e = 0; e < slot->entries->Count(); e++)
                if ((*slot->entries)[e]->isEnabled)
                    candidates->Add((*slot->entries)[e]);
        TessalyEngine::Object::DontDestroyOnLoad(copy);
    }
    ContentEntry* chosen = fixedEntry;
    if (!fixed)
    {
        chosen = (*candidates)[TessalyEngine::Random::Range(0, candidates->Count())];
        candidates->Clear();
    }
    candidates->Add(chosen);

    // The slot made current is the one named, also when its number came from the fixed entry.
    const int32_t slotIndex = slotNumber != 0 ? slotNumber : chosen->numberA;
    GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), slotIndex);
    StageProgress::SetName(slotName, slotIndex);

    ContentEntry* entry = nullptr;
    if (startByName)
        entry = ContentDatabase::LoadScriptedEntry(entryName);
    else
    {
        auto* prepared = pravix::NewObject<ConditionRuleFactory::EntryMap>();
        for (int32_t i = 0; i < candidates->Count(); i++)
            prepared->Add(i, (*candidates)[i]);
        entry = ConditionRuleFactory::PrepareEntries(prepared)->Get(0);
    }
    ContentDatabase::SetCurrentEntry(entry);
    SceneLoader::LoadScene(ContentDatabase::GameScene());
}
} // namespace Game
