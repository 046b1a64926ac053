#include "managed/game/services/FlowController.h"

#include "Platform/Pravix/Number.h"
#include "managed/game/content/PlayerProfile.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/StageProgress.h"

GAME_CLASS(FlowController, TessalyEngine::PravixBehaviour)
{
    c.Field("lowRatio", &Game::FlowController::lowRatio);
    c.Field("highRatio", &Game::FlowController::highRatio);
}

namespace Game
{
void FlowController::Awake()
{
    s_Current = this;
}

FlowController* FlowController::Current()
{
    return TessalyEngine::Object::IsAlive(s_Current) ? s_Current.Get() : nullptr;
}

pravix::String* FlowController::GetCurrentKey()
{
    return JoinTexts({pravix::Int32::ToString(StageProgress::GetCurrentIndex()), EntryKeySeparator(),
                      pravix::Int32::ToString(PlayerProfile::GetEntryCountStatic())});
}

void FlowController::AddCounterGain(int32_t amount)
{
    GameDataStore* store = GameDataStore::Instance();
    GameDataStore::IntMap* map = store->GetIntMap(CounterGainMapKey());
    pravix::String* key = GetCurrentKey();
    int32_t current = 0;
    map->TryGetValue(key, current);
    map->Set(key, current + amount);
    store->SetIntMap(CounterGainMapKey(), map);
}
} // namespace Game
