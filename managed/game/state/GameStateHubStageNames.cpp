#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/String.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/state/GameStateHub.h"

namespace Game
{
namespace
{
pravix::String* KeptNameKey(int32_t stageIndex)
{
    auto* arguments = pravix::Array<pravix::Ref<pravix::Object>>::New(1);
    (*arguments)[0] = pravix::BoxValue(stageIndex);
    return pravix::String::Format(GameStateHub::KeptStageNameFormat(), arguments);
}
} // namespace

void GameStateHub::StoreStageNames()
{
    const int32_t stage = StageProgress::GetCurrentIndex();
    GameDataStore* store = GameDataStore::Instance();
    for (int32_t index : {stage, stage + 1})
        store->SetString(KeptNameKey(index), StageProgress::GetName(index));
}

void GameStateHub::RestoreStageNames()
{
    const int32_t stage = StageProgress::GetCurrentIndex();
    GameDataStore* store = GameDataStore::Instance();
    if (!store->HasKey(KeptNameKey(stage)))
        return;
    for (int32_t index : {stage, stage + 1})
        StageProgress::SetName(store->GetStringOr(KeptNameKey(index), pravix::String::Empty()), index);
}
} // namespace Game
