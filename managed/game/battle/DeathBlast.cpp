#include "managed/game/battle/DeathBlast.h"

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/Vector3.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/state/ActionPayload.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/AreaEffectRule.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(DeathBlast, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using ResolverList = pravix::List<pravix::Ref<ActionResolver>>;

void DeathBlast::Awake()
{
    info = GetComponent<ActionResolver>();
}

void DeathBlast::Update()
{
    if (info->health > 0 || started)
        return;
    started = true;
    // On the hub: a unit's fall deactivates its object, which would stop the blast halfway through its
    // targets.
    GameStateHub::Instance()->StartCoroutine(MakeBlastRoutine().Get());
}

pravix::Routine DeathBlast::MakeBlastRoutine()
{
    // Everything of this object is read before the first wait: the object may be gone by the next.
    const TessalyEngine::Vector3 at = GetTransform()->GetPosition();
    pravix::Ref<KiteWidget> widget = GetComponentInChildren<KiteWidget>();
    EffectSpawner::Instance()->SpawnFrameSequence(EffectName(), kEffectFrames, widget->GetDepth() + 1,
                                                  GetTransform()->GetParent(), false, kEffectFramesPerSecond,
                                                  KitePivot::kCenter, at.x, at.y + kEffectRise, at.z, 0);
    GameAudio::Instance()->Play(SoundName(), false, false, false, kSoundVolume, 1.0f, 0);

    pravix::Ref<GameStateHub> hub = GameStateHub::Instance();
    pravix::Ref<ResolverList> targets = hub->FindUnitsInSquare(1, kOtherSideRadius, cellX, cellY);
    targets->AddRange(hub->FindUnitsInSquare(0, kPartyRadius, cellX, cellY));
    const int32_t partyDamage = damage;
    bool hitSideOne = false;
    for (int32_t i = 0; i < targets->Count(); i++)
    {
        pravix::Ref<ActionResolver> target = (*targets)[i];
        pravix::Ref<ActionPayload> payload = pravix::NewObject<ActionPayload>(partyDamage, nullptr, false, nullptr);
        if (target->group == 1)
        {
            hitSideOne = true;
            payload->amount = target->maxHealth;
        }
        co_yield hub->StartCoroutine(target->Run(payload, true, false, true).Get());
    }

    if (hitSideOne)
    {
        pravix::List<pravix::Ref<ConditionRule>>* goals = ConditionRule::GetStageGoals();
        for (int32_t i = 0; goals != nullptr && i < goals->Count(); i++)
        {
            ConditionRule* goal = (*goals)[i];
            if (goal->key.Get() != nullptr && goal->key->Equals(AreaEffectRule::KindName()))
                goal->SetCompleted(true);
        }
    }
    co_yield nullptr;
}
} // namespace Game
