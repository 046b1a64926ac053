#include "managed/game/effects/BanishEffect.h"

#include "managed/engine/Random.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectBoard.h"
#include "managed/game/effects/EffectShow.h"
#include "managed/game/effects/EffectTexts.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include <optional>

GAME_CLASS(BanishEffect, Game::UnitEffectBase) {}

namespace Game
{
pravix::Routine BanishEffect::LeaveRoutine()
{
    savedX = unit->cellX;
    savedY = unit->cellY;
    // A fade still running, as a summoned unit's arrival starts one, would bring the unit back into sight: the
    // fade is turned to hidden too.
    if (TessalyEngine::Object::IsAlive(unit->view))
    {
        unit->view->SetAlpha(0);
        unit->view->FadeTo(0, 0);
    }
    LeaveCell(unit);
    co_return;
}

void BanishEffect::Start()
{
    UnitEffectBase::Start();
    StartCoroutine(LeaveRoutine().Get());
}

pravix::Routine BanishEffect::EndRoutine()
{
    const int32_t i = TessalyEngine::Random::Range(-kReach, kReach + 1);
    const int32_t j = TessalyEngine::Random::Range(-kReach, kReach + 1);
    const TessalyEngine::Vector2 point(savedX + static_cast<float>(i), savedY + static_cast<float>(j));
    std::optional<TessalyEngine::Vector2> free = GridBoard::Instance()->NearestFreeCell(point);
    TakeCellNear(unit, free ? *free : TessalyEngine::Vector2(savedX, savedY));
    if (CameraController* camera = CameraController::Instance())
        co_yield StartCoroutine(camera->MakePanToCellRoutine(0, unit->cellX, unit->cellY).Get());
    pravix::Ref<SpriteView> view = unit->view;
    if (TessalyEngine::Object::IsAlive(view))
    {
        view->SetAlpha(1);
        EffectShow::Sound(ReturnSoundName(), 0.7f);
        view->StartCoroutine(view->MakeEffectRoutine(ReturnPoseName(), false, 10, true).Get());
        co_yield view->MakeAnimationRoutine();
        view->StartCoroutine(
            view->MakeEffectRoutine(SpriteView::IdleName(), false, SpriteView::kIdleFramesPerSecond, true).Get());
    }
    if (TessalyEngine::Object::IsAlive(this))
        TessalyEngine::Object::DestroyImmediate(this);
}

pravix::String* BanishEffect::GetName()
{
    return pravix::Literal<"Banished">();
}

pravix::String* BanishEffect::GetDescription()
{
    return pravix::Literal<"Away from the board until it returns.">();
}
} // namespace Game
