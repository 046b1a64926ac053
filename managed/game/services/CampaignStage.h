#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/content/ContentEntry.h"

namespace Game
{
// The root of a stage's prefab: its number, the entries it offers and a second list of entries (extras),
// each instantiated beneath it.
class CampaignStage : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(CampaignStage, TessalyEngine::PravixBehaviour)
public:
    CampaignStage();

    // The entry prefabs of stage n are the resources in this folder followed by n and a slash.
    static constexpr pravix::TextConstant<"StageEntries/"> EntriesPrefix{};
    static constexpr pravix::TextConstant<"StageExtras/"> ExtrasPrefix{};

    // Instantiates every entry prefab of the stage's folder beneath the record, which keeps them
    // across scene loads;
    // a resource there that is no game object raises InvalidCastException and ends the loading.
    void LoadEntries();
    // The same for the extras' folder and list.
    void LoadExtras();

    PRAVIX_FIELD(index, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(entries, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<ContentEntry>>>);
    PRAVIX_FIELD(extras, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<ContentEntry>>>);
    // Set, a won battle of the stage leaves the store's victory flag as it is.
    PRAVIX_FIELD(slotFlag, pravix::kFieldPublic, bool) = false;

private:
    void LoadFolder(pravix::String* prefix, pravix::List<pravix::Ref<ContentEntry>>* list);
};
} // namespace Game
