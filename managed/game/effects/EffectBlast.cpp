#include "managed/game/effects/EffectBlast.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Random.h"
#include "managed/game/effects/EffectBoard.h"
#include "managed/game/effects/EffectShow.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/ActionPayload.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
using TessalyEngine::Object;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

namespace
{
constexpr float kPushSpeed = 3.5f;
constexpr float kBlastReach = 2.0f;
constexpr int32_t kBlastDamage = 200;

// Starts the resolution on the effect without waiting for it.
void StartResolution(UnitEffectBase* on, ActionResolver* target, int32_t amount, GridUnit* source, bool number)
{
    ActionPayload* payload = pravix::NewObject<ActionPayload>(amount, source, false, nullptr);
    on->StartCoroutine(target->Run(payload, number, true, true).Get());
}
} // namespace

pravix::Routine MakePushRoutine(ActionResolver* targetArgument, int32_t cells, Vector2 source)
{
    pravix::Ref<ActionResolver> target = targetArgument;
    if (target->health <= 0 || target->group == 2 || target->immovable)
        co_return;
    GameAudio::Instance()->Play(BlastSettings::PushSoundName(), false, false, false, 0.6f, 1.0f, 0.14f);
    pravix::Ref<GridUnit> pushed = target->GetComponent<GridUnit>();
    if (pushed == nullptr)
        co_return;
    const Vector2 from(pushed->cellX, pushed->cellY);
    const Vector2 to = ActionScriptBase::TraceKnockbackCell(cells, source, from);
    pravix::Ref<GridCell> cell;
    if (Vector2::Equal(to, from) || !GridBoard::Instance()->cells->TryGetValue(to, cell))
        co_return;
    const Vector3 stand = cell->GetStandPoint();
    co_yield pushed->MakeWalkRoutine(1, stand.x, stand.y, stand.z, kPushSpeed);
    if (!Object::IsAlive(pushed))
        co_return;
    LeaveCell(pushed);
    if (!Object::IsAlive(cell->occupant) || cell->occupant == pushed->GetGameObject())
    {
        pushed->cellX = to.x;
        pushed->cellY = to.y;
        cell->occupant = pushed->GetGameObject();
        cell->SetKind(GridCell::kOccupied);
        co_return;
    }
    // Another push took the cell during the walk: the nearest free one instead.
    if (TakeCellNear(pushed, to))
        pushed->body->SetPosition(
            GridBoard::Instance()->cells->Get(Vector2(pushed->cellX, pushed->cellY))->GetStandPoint());
}

pravix::Routine MakeTaggedBlastRoutine(UnitEffectBase* effectArgument, BlastSettings settings,
                                       pravix::List<pravix::Ref<GridUnit>>* taggedArgument)
{
    pravix::Ref<UnitEffectBase> effect = effectArgument;
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> tagged = taggedArgument;
    pravix::Ref<GridUnit> own = effect->unit;
    pravix::Ref<pravix::String> tag = settings.tag;
    pravix::List<pravix::Ref<GridUnit>>* computers = GameStateHub::Instance()->ListActiveSideOneUnits();
    for (int32_t i = 0; i < computers->Count(); i++)
        if ((*computers)[i]->GetGameObject()->GetName()->Contains(tag))
            tagged->Add((*computers)[i]);
    if (tagged->Count() == 0)
    {
        co_yield EffectShow::Wait(1.0f);
        co_return;
    }
    for (int32_t t = 0; t < tagged->Count(); t++)
    {
        pravix::Ref<GridUnit> blasting = (*tagged)[t];
        if (!Object::IsAlive(blasting))
            continue;
        if (CameraController* camera = CameraController::Instance())
        {
            co_yield effect->StartCoroutine(camera->MakePanToCellRoutine(0, blasting->cellX, blasting->cellY).Get());
            if (!Object::IsAlive(blasting))
                continue;
        }
        if (settings.withSound)
            EffectShow::Sound(BlastSettings::BlastSoundName(), 0.6f);
        EffectSpawner::Instance()->SpawnAtTarget(BlastSettings::BlastVisualName(), EffectAnchor::kCentre, blasting,
                                                 false, 10, KitePivot::kCenter, nullptr, 0);
        co_yield EffectShow::Wait(0.1f);
        const Vector2 centre(blasting->cellX, blasting->cellY);
        pravix::Ref<pravix::List<pravix::Ref<ActionResolver>>> struck =
            GameStateHub::Instance()->FindUnitsInSquare(0, 2, centre.x, centre.y);
        for (int32_t r = 0; r < struck->Count(); r++)
        {
            int32_t amount;
            if (settings.damageFactor > 0)
                amount = TruncateToInt(
                    static_cast<float>(TessalyEngine::Random::Range(own->attackValue, own->attackValueB)) *
                    settings.damageFactor);
            else
                amount = TessalyEngine::Random::Range(blasting->attackValue, blasting->attackValueB);
            StartResolution(effect, (*struck)[r], amount, own, true);
            effect->StartCoroutine(MakePushRoutine((*struck)[r], 2, centre).Get());
        }
        if (GridBoard::DiagonalDistance(centre, Vector2(own->cellX, own->cellY)) <= kBlastReach)
        {
            const int32_t heal = -TruncateToInt(settings.healFraction * static_cast<float>(own->GetInfo()->maxHealth));
            StartResolution(effect, own->GetInfo(), heal, blasting, true);
        }
        StartResolution(effect, blasting->GetInfo(), kBlastDamage, own, false);
        co_yield EffectShow::Wait(1.0f);
    }
    tagged->Clear();
    co_yield EffectShow::Wait(1.0f);
}
} // namespace Game
