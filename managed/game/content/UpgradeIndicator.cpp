#include "managed/game/content/UpgradeIndicator.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/content/UpgradePanel.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(UpgradeIndicator, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void UpgradeIndicator::Awake()
{
    targets = pravix::NewObject<pravix::List<pravix::Ref<KiteWidget>>>();
    CollectComponentsInChildren<KiteWidget>(true, targets);
    if (targets->Count() == 0)
        SetEnabled(false);
}

void UpgradeIndicator::SetTargetsEnabled(bool enabled)
{
    for (int32_t i = 0; i < targets->Count(); i++)
        (*targets)[i]->SetEnabled(enabled);
}

void UpgradeIndicator::Update()
{
    pravix::String* selection = GameDataStore::Instance()->GetString(UpgradePanel::SelectionKey());
    const bool shown = selection->Equals(upgradeName) || PlayerProfile::Instance()->IsUpgradeEffective(upgradeName);
    const bool enabled = (*targets)[0]->GetEnabled();
    if (!shown && enabled)
        SetTargetsEnabled(false);
    else if (shown && !enabled)
        SetTargetsEnabled(true);
}
} // namespace Game
