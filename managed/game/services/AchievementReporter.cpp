#include "managed/game/services/AchievementReporter.h"

#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/SocialFacade.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameDataStore.h"

GAME_CLASS(AchievementReporter, TessalyEngine::PravixBehaviour) {}

namespace Game
{
AchievementReporter* AchievementReporter::Instance()
{
    if (!TessalyEngine::Object::IsAlive(instance))
        instance = pravix::NewObject<TessalyEngine::GameObject>(ObjectName())->AddComponent<AchievementReporter>();
    return instance;
}

void AchievementReporter::CountGoalCompletion()
{
    CountTowards(GoalCompletionCounterKey(), kGoalCompletionThreshold, GoalCompletionId());
}

void AchievementReporter::CountTowards(pravix::String* counterKey, int32_t threshold, pravix::String* id)
{
    GameDataStore* store = GameDataStore::Instance();
    const int32_t count = store->GetInt(counterKey);
    if (count > threshold)
        return;
    store->SetInt(counterKey, count + 1);
    if (count == threshold)
        Report(id);
}

void AchievementReporter::Report(pravix::String* id)
{
    using Callback = TessalyEngine::SocialPlatforms::GameCenter::BoolCallback;
    TessalyEngine::SocialPlatforms::SocialFacade::ReportProgress(id, 100.0,
                                                                 Callback::Create(&AchievementReporter::OnReported));
}

void AchievementReporter::OnReported(bool success)
{
    TessalyEngine::Debug::WriteInfo(success ? ReportedText() : NotReportedText());
}
} // namespace Game
