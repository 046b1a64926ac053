#include "managed/game/services/CampaignStage.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(CampaignStage, TessalyEngine::PravixBehaviour) {}

namespace Game
{
CampaignStage::CampaignStage()
    : entries(pravix::NewObject<pravix::List<pravix::Ref<ContentEntry>>>()),
      extras(pravix::NewObject<pravix::List<pravix::Ref<ContentEntry>>>())
{
}

void CampaignStage::LoadEntries()
{
    entries = pravix::NewObject<pravix::List<pravix::Ref<ContentEntry>>>();
    LoadFolder(EntriesPrefix(), entries);
}

void CampaignStage::LoadExtras()
{
    extras = pravix::NewObject<pravix::List<pravix::Ref<ContentEntry>>>();
    LoadFolder(ExtrasPrefix(), extras);
}

void CampaignStage::LoadFolder(pravix::String* prefix, pravix::List<pravix::Ref<ContentEntry>>* list)
{
    pravix::String* folder =
        pravix::String::Concat(pravix::String::Concat(prefix, pravix::Int32::ToString(index)), pravix::Literal<"/">());
    auto* resources = TessalyEngine::Resources::LoadAll(folder);
    for (int32_t i = 0; i < resources->Length(); i++)
    {
        auto* prefab = pravix::Cast<TessalyEngine::GameObject>(resources->Data()[i].Get());
        auto* copy = pravix::Cast<TessalyEngine::GameObject>(TessalyEngine::Object::Instantiate(prefab));
        copy->SetName(prefab->GetName());
        copy->GetTransform()->SetParent(GetTransform(), true);
        // The copy survives scene loads with the record it hangs under; the engine keeps only roots.
        list->Add(copy->GetComponent<ContentEntry>());
    }
}
} // namespace Game
