#include "managed/game/actions/ActionSteps.h"

#include "managed/game/state/CameraController.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include <cstdio>
#include <string>

#include "managed/engine/Debug.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Random.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector3.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/EventReactionTable.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/ActionPayload.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitAI.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
namespace
{
template <class T> T* StepTarget(T* found)
{
    if (found == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    return found;
}

SpriteView* ViewOf(ActionScriptBase* action)
{
    return StepTarget(pravix::Ref<GridUnit>(action->owner)->view.Get());
}
} // namespace

int32_t ActionSteps::PlainRoll(ActionScriptBase* action)
{
    pravix::Ref<GridUnit> unit = action->owner;
    return TessalyEngine::Random::Range(unit->attackValue, unit->attackValueB);
}

int32_t ActionSteps::DamageRoll(ActionScriptBase* action, float power)
{
    return TruncateToInt(static_cast<float>(PlainRoll(action)) * power * (action->critical ? 2.0f : 1.0f));
}

int32_t ActionSteps::ScaledRoll(ActionScriptBase* action, float factor)
{
    return TruncateToInt(static_cast<float>(PlainRoll(action)) * factor);
}

TessalyEngine::Coroutine* ActionSteps::Strike(ActionScriptBase* action, ActionResolver* target, int32_t amount,
                                              TessalyEngine::PravixBehaviour* on)
{
    Note([&] { return "hit " + NameOf(target) + " " + std::to_string(amount); });
    ActionPayload* payload = pravix::New<ActionPayload>(amount, action->owner.Get(), false, nullptr);
    return on->StartCoroutine(pravix::Ref<ActionResolver>(target)->Run(payload, true, true, true).Get());
}

pravix::Routine ActionSteps::EvadableStrike(ActionScriptBase* action, StrikeRecord* strike, float power)
{
    pravix::Ref<ActionResolver> target = strike->target;
    if (strike->dodged)
    {
        co_yield action->StartCoroutine(target->MakeHitNudgeRoutine().Get());
        co_return;
    }
    EffectAt(ActionResolver::HurtName(), target, EffectAnchor::kJustAbove, KitePivot::kCenter);
    Strike(action, target, DamageRoll(action, power), action->owner);
}

float ActionSteps::DodgeBonus()
{
    return PlayerProfile::Instance()->GetBonusStats()->extra18;
}

float ActionSteps::CounterBonus()
{
    return PlayerProfile::Instance()->GetBonusStats()->extra20;
}

pravix::Routine ActionSteps::EvadableBlow(ActionScriptBase* action, StrikeRecord* strike, float power,
                                          int32_t knockback, TessalyEngine::PravixBehaviour* waitedOn)
{
    pravix::Ref<ActionResolver> target = strike->target;
    pravix::Ref<TessalyEngine::PravixBehaviour> host = waitedOn;
    if (strike->dodged)
    {
        co_yield Evade(action, target);
        co_return;
    }
    HurtEffectAt(target);
    if (host.Get() == nullptr)
        Strike(action, target, DamageRoll(action, power), action->owner);
    else
        co_yield Strike(action, target, DamageRoll(action, power), host);
    if (knockback >= 0)
        co_yield Knockback(action, target, knockback);
}

TessalyEngine::GameObject* ActionSteps::EffectAt(pravix::String* name, ActionResolver* target, EffectAnchor anchor,
                                                 KitePivot pivot)
{
    GridUnit* unit = StepTarget(pravix::Ref<ActionResolver>(target)->GetComponent<GridUnit>());
    return EffectSpawner::Instance()->SpawnAtTarget(name, anchor, unit, false, kFramesPerSecond, pivot, nullptr, 0);
}

TessalyEngine::GameObject* ActionSteps::HurtEffectAt(ActionResolver* target)
{
    return EffectAt(ActionResolver::HurtName(), target, EffectAnchor::kJustAbove, KitePivot::kCenter);
}

TessalyEngine::GameObject* ActionSteps::PlacedHurtEffect(ActionResolver* target, float dy, int32_t depth)
{
    return PlacedEffect(ActionResolver::HurtName(), target, dy, depth);
}

TessalyEngine::GameObject* ActionSteps::PlacedEffect(pravix::String* name, ActionResolver* target, float dy,
                                                     int32_t depth)
{
    TessalyEngine::Transform* at = pravix::Ref<ActionResolver>(target)->GetTransform();
    const TessalyEngine::Vector3 position = at->GetPosition();
    return EffectSpawner::Instance()->SpawnSpriteEffect(name, depth, at->GetParent(), false, kFramesPerSecond,
                                                        KitePivot::kCenter, nullptr, position.x, position.y + dy, 0, 0,
                                                        true);
}

void ActionSteps::Sound(pravix::String* name, float volume, float pitch, float delay)
{
    Note([&] { return "sound " + name->ToUTF8() + " " + Number(volume) + " after " + Number(delay); });
    GameAudio::Instance()->Play(name, false, false, false, volume, pitch, delay);
}

void ActionSteps::Animation(ActionScriptBase* action, pravix::String* name, bool thenIdle, int32_t framesPerSecond)
{
    Note([&] { return "animation " + name->ToUTF8() + (thenIdle ? " then idle" : ""); });
    action->StartCoroutine(ViewOf(action)->MakeEffectRoutine(name, false, framesPerSecond, thenIdle).Get());
}

TessalyEngine::Coroutine* ActionSteps::WaitForFrame(ActionScriptBase* action, int32_t frame)
{
    Note([&] { return "wait for frame " + std::to_string(frame); });
    return action->StartCoroutine(ViewOf(action)->MakeTimedRoutine(frame).Get());
}

TessalyEngine::Coroutine* ActionSteps::WindUp(ActionScriptBase* action, pravix::String* animation,
                                              pravix::String* sound, float volume, float delay, int32_t frame)
{
    Animation(action, animation, true);
    Sound(sound, volume, 1.0f, delay);
    return WaitForFrame(action, frame);
}

TessalyEngine::Coroutine* ActionSteps::PlayToEnd(ActionScriptBase* action, pravix::String* animation,
                                                 pravix::String* sound, float volume, float delay)
{
    Animation(action, animation, true);
    Sound(sound, volume, 1.0f, delay);
    return WaitForEnd(action);
}

TessalyEngine::Coroutine* ActionSteps::WaitForEnd(ActionScriptBase* action)
{
    Note([] { return std::string("wait for the animation's end"); });
    return action->StartCoroutine(ViewOf(action)->MakeAnimationRoutine().Get());
}

ActionResolver* ActionSteps::LookUpTarget(ActionScriptBase* action)
{
    return OccupantAt(action->targetCell);
}

ActionResolver* ActionSteps::OccupantAt(TessalyEngine::Vector2 key)
{
    GridCell* cell = GridBoard::Instance()->cells->Get(key);
    return StepTarget(StepTarget(cell)->GetOccupantInfo());
}

GridCell* ActionSteps::CellAt(TessalyEngine::Vector2 key)
{
    pravix::Ref<GridCell> cell;
    return GridBoard::Instance()->cells->TryGetValue(key, cell) ? cell.Get() : nullptr;
}

TessalyEngine::Vector2 ActionSteps::CellOf(GridUnit* unit)
{
    return TessalyEngine::Vector2(unit->cellX, unit->cellY);
}

void ActionSteps::Turn(ActionScriptBase* action)
{
    GridUnit::FaceTowardCell(action->owner, action->targetCell.x, action->targetCell.y);
}

pravix::Object* ActionSteps::SpokenReaction(ActionScriptBase* action, int32_t reactionId)
{
    Note([&] { return "reaction line " + std::to_string(reactionId); });
    return WaitSeconds(EventReactionTable::Trigger(reactionId, pravix::Ref<GridUnit>(action->owner)->GetTransform()));
}

pravix::Object* ActionSteps::FacingReaction(ActionScriptBase* action, int32_t reactionId)
{
    Turn(action);
    return SpokenReaction(action, reactionId);
}

void ActionSteps::NumberedVoice(pravix::String* prefix, int32_t count, float volume, float pitch, float delay)
{
    Sound(pravix::String::Concat(prefix, pravix::Int32::ToString(TessalyEngine::Random::Range(1, count + 1))), volume,
          pitch, delay);
}

TessalyEngine::Coroutine* ActionSteps::WaitForNamedFrame(ActionScriptBase* action, pravix::String* frameName)
{
    Note([&] { return "wait for frame " + frameName->ToUTF8(); });
    return action->StartCoroutine(ViewOf(action)->MakeNameWaitRoutine(frameName).Get());
}

pravix::Object* ActionSteps::WaitSeconds(float seconds)
{
    Note([&] { return "wait " + Number(seconds) + " s"; });
    return pravix::NewObject<TessalyEngine::WaitForSeconds>(seconds);
}

pravix::Routine ActionSteps::SureBlow(ActionScriptBase* action, pravix::String* animation)
{
    Turn(action);
    Animation(action, animation, true);
    co_yield WaitForEnd(action);
    pravix::Ref<ActionResolver> target = LookUpTarget(action);
    KiteWidget* widget = target->GetComponentInChildren<KiteWidget>();
    PlacedHurtEffect(target, 0.03f, (widget != nullptr ? widget->GetDepth() : 0) + 1);
    Sound(BluntSound(), 1.0f, 1.0f, 0);
    Strike(action, target, pravix::Ref<GridUnit>(action->owner)->attackValue, action->owner);
}

pravix::Routine ActionSteps::ShovingBlow(ActionScriptBase* action, ActionResolver* targetArgument, float factor)
{
    pravix::Ref<ActionResolver> target = targetArgument;
    PlacedHurtEffect(target, 0.02f, target->GetUnitDepth() + 1);
    co_yield Strike(action, target, ScaledRoll(action, factor), action->owner);
    co_yield Knockback(action, target, 1);
    co_yield WaitForEnd(action);
    co_yield WaitSeconds(0.1f);
}

void ActionSteps::SetAiWeights(ActionScriptBase* action, pravix::String* name, float value)
{
    Note([&] { return "weights of " + name->ToUTF8() + " " + Number(value); });
    UnitAI* ai = pravix::Ref<GridUnit>(action->owner)->GetComponent<UnitAI>();
    if (ai == nullptr)
        return;
    auto update = [&](AiActionWeight* entry)
    {
        if (entry != nullptr && TessalyEngine::Object::IsAlive(entry->action) &&
            *pravix::Ref<pravix::String>(entry->action->GetGameObject()->GetName()) == *name)
            entry->weight = value;
    };
    if (ai->actionWeights != nullptr)
        for (int32_t i = 0; i < ai->actionWeights->Length(); i++)
            update((*ai->actionWeights)[i]);
    if (ai->extraWeights != nullptr)
        for (int32_t i = 0; i < ai->extraWeights->Count(); i++)
            update((*ai->extraWeights)[i]);
}

void ActionSteps::ClearAiWeights(ActionScriptBase* action)
{
    SetAiWeights(action, action->GetGameObject()->GetName(), 0);
}

void ActionSteps::LoopingAnimation(ActionScriptBase* action, pravix::String* name, bool thenIdle)
{
    Note([&] { return "looping animation " + name->ToUTF8() + (thenIdle ? " then idle" : ""); });
    action->StartCoroutine(ViewOf(action)->MakeEffectRoutine(name, true, kFramesPerSecond, thenIdle).Get());
}

TessalyEngine::AudioSource* ActionSteps::LoopingSound(pravix::String* name, float volume, float delay, bool voice)
{
    Note([&] { return "looping sound " + name->ToUTF8() + " " + Number(volume) + " after " + Number(delay); });
    return GameAudio::Instance()->Play(name, true, voice, false, volume, 1.0f, delay);
}

void ActionSteps::LoopingSoundGuard::Stop()
{
    if (!TessalyEngine::Object::IsAlive(source))
        return;
    Note([&] { return "stop sound " + NameOf(source->GetGameObject()); });
    source->Stop();
    TessalyEngine::Object::Destroy(source->GetGameObject());
    source = nullptr;
}

TessalyEngine::Coroutine* ActionSteps::Knockback(ActionScriptBase* action, ActionResolver* target, int32_t cells)
{
    Note([&] { return "knock-back " + NameOf(target) + " " + std::to_string(cells); });
    return action->StartCoroutine(action->MakeKnockbackRoutine(target, cells).Get());
}

TessalyEngine::Coroutine* ActionSteps::Evade(ActionScriptBase* action, ActionResolver* target)
{
    Note([&] { return "evade " + NameOf(target); });
    return action->StartCoroutine(pravix::Ref<ActionResolver>(target)->MakeHitNudgeRoutine().Get());
}

std::string ActionSteps::NameOf(TessalyEngine::Object* object)
{
    return TessalyEngine::Object::IsAlive(object) ? object->GetName()->ToUTF8() : std::string("none");
}

std::string ActionSteps::Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

void ActionSteps::SetCameraMode(int32_t mode)
{
    if (CameraController* camera = CameraController::Instance())
        camera->SetMode(mode);
}

TessalyEngine::Coroutine* ActionSteps::PanToCell(ActionScriptBase* action, int32_t mode, TessalyEngine::Vector2 key)
{
    CameraController* camera = CameraController::Instance();
    if (camera == nullptr)
        return nullptr;
    Note([&] { return "pan to " + Number(key.x) + "," + Number(key.y); });
    return action->StartCoroutine(camera->MakePanToCellRoutine(mode, key.x, key.y).Get());
}

TessalyEngine::Coroutine* ActionSteps::ShakeCamera(ActionScriptBase* action, float strength)
{
    CameraController* camera = CameraController::Instance();
    if (camera == nullptr)
        return nullptr;
    Note([&] { return "quake " + Number(strength); });
    return action->StartCoroutine(camera->MakeShakeBurstRoutine(strength).Get());
}

TessalyEngine::Coroutine* ActionSteps::PulseZoom(ActionScriptBase* action, float size)
{
    CameraController* camera = CameraController::Instance();
    if (camera == nullptr)
        return nullptr;
    Note([&] { return "zoom pulse " + Number(size); });
    return action->StartCoroutine(camera->MakeZoomRoutine(size).Get());
}

pravix::Routine ActionSteps::MakeShowPrefabRoutine(pravix::String* path, pravix::String* message,
                                                   ActionResolver* targetArgument, float limitSeconds,
                                                   pravix::String* timeoutText)
{
    pravix::Ref<ActionResolver> target = targetArgument;
    pravix::Ref<TessalyEngine::GameObject> shown = pravix::Cast<TessalyEngine::GameObject>(
        TessalyEngine::Object::Instantiate(TessalyEngine::Resources::Load(path), TessalyEngine::Vector3(0, 0, 0),
                                           TessalyEngine::Quaternion::IdentityRotation()));
    // What plays is the content's: a prefab may do without a receiver.
    shown->SendMessage(message, target->GetGameObject()->GetName(), TessalyEngine::kDontRequireReceiver);
    for (float waited = 0; TessalyEngine::Object::IsAlive(shown); waited += TessalyEngine::Time::GetDeltaTime())
    {
        if (waited >= limitSeconds)
        {
            TessalyEngine::Debug::WriteError(pravix::String::Concat(timeoutText, shown->GetName()));
            TessalyEngine::Object::Destroy(shown);
            co_return;
        }
        co_yield nullptr;
    }
}
} // namespace Game
