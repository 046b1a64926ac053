#include "managed/game/state/SurvivalRecorder.h"

#include "managed/game/content/FlowController.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(SurvivalRecorder, TessalyEngine::PravixBehaviour) {}

namespace Game
{
pravix::String* SurvivalRecorder::FallenName()
{
    return FlowController::FinalStageName();
}

void SurvivalRecorder::Awake()
{
    info = GetComponent<ActionResolver>();
    view = GetComponent<SpriteView>();
}

void SurvivalRecorder::Update()
{
    if (info.Get() == nullptr || recorded)
        return;
    const int32_t stage = StageProgress::GetCurrentIndex();
    if (info->health > 0)
    {
        StageProgress::SetName(StandingName(), stage + 1);
        StageProgress::SetName(StandingName(), stage);
        return;
    }
    view->StartCoroutine(view->MakeEffectRoutine(FallAnimation(), true, kFallFramesPerSecond, false).Get());
    StageProgress::SetName(FallenName(), stage + 1);
    StageProgress::SetName(FallenName(), stage);
    recorded = true;
}
} // namespace Game
