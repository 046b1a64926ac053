#include "managed/game/screens/dialogue/ActorScene.h"

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/StringView.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/screens/dialogue/DialogueBox.h"
#include "managed/game/screens/dialogue/DialogueEffect.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"
#include "managed/game/uitoolkit/tweens/KiteTweenColor.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

#define ACTOR_SCENE_FIELDS(Type)                                                                                       \
    c.Field("actors", &Game::Type::actors);                                                                            \
    c.Field("spawned", &Game::Type::spawned);                                                                          \
    c.Field("startPoints", &Game::Type::startPoints);                                                                  \
    c.Field("standPoints", &Game::Type::standPoints);                                                                  \
    c.Field("exitPoints", &Game::Type::exitPoints)

GAME_CLASS(ActorScene, TessalyEngine::PravixBehaviour)
{
    ACTOR_SCENE_FIELDS(ActorScene);
}

namespace Game
{
using pravix::String;
using TessalyEngine::GameObject;
using TessalyEngine::Object;
using TessalyEngine::Vector3;

ActorScene::ActorScene()
    : actors(pravix::NewObject<ObjectList>()), spawned(pravix::NewObject<ObjectList>()),
      startPoints(pravix::NewObject<PointList>()), standPoints(pravix::NewObject<PointList>()),
      exitPoints(pravix::NewObject<PointList>())
{
}

void ActorScene::StartScene()
{
    StartCoroutine(RunScene().Get());
}

pravix::Routine ActorScene::RunScene()
{
    FlagRelease release{this};
    co_yield StartCoroutine(MakeMainRoutine().Get());
}

void ActorScene::ReleaseFlags()
{
    if (Object::IsAlive(m_BusyEffect))
        m_BusyEffect->busy = false;
    m_BusyEffect = nullptr;
    if (m_Holding)
        SetHold(false);
}

DialogueEffect* ActorScene::ParentEffect()
{
    TessalyEngine::Transform* parent = GetTransform()->GetParent();
    return parent != nullptr ? parent->GetGameObject()->GetComponent<DialogueEffect>() : nullptr;
}

void ActorScene::SetBusy(bool busy)
{
    DialogueEffect* effect = ParentEffect();
    if (Object::IsAlive(effect))
        effect->busy = busy;
    m_BusyEffect = busy ? effect : nullptr;
}

void ActorScene::SetHold(bool hold)
{
    m_Holding = hold;
    if (Object::IsAlive(DialogueBox::instance))
        DialogueBox::instance->hold = hold;
}

pravix::Routine ActorScene::WaitForTaps(int32_t taps)
{
    for (int32_t i = 0; i < taps; i++)
    {
        // The player takes as long as they like.
        while (!ParentEffect()->clicked)
            co_yield nullptr;
        ParentEffect()->clicked = false;
    }
}

TessalyEngine::Color ActorScene::MemberTint(GameObject* actor, float alpha)
{
    String* wanted = actor->GetName()->ToLower();
    auto* roster = PlayerProfile::Instance()->roster.Get();
    for (int32_t i = 0; roster != nullptr && i < roster->Count(); i++)
    {
        TeamMember* member = (*roster)[i].Get();
        ActorDefinition* definition = member != nullptr ? member->GetPrefabInfo() : nullptr;
        if (Object::IsAlive(definition) && definition->GetName()->ToLower()->View() == wanted->View())
        {
            const TessalyEngine::Color shown = member->GetDisplayColor();
            return TessalyEngine::Color(shown.r, shown.b, shown.g, alpha);
        }
    }
    return TessalyEngine::Color(1, 1, 1, alpha);
}

void ActorScene::PlaceActor(GameObject* actor, float x, float y, float z)
{
    actor->GetTransform()->SetPosition(Vector3(x, y, z));
    spawned->Add(actor);
    actor->GetComponent<KiteSpriteAnimation>()->SetEnabled(false);
    KiteTweenColor::StartOn(actor, 0.2f, MemberTint(actor, 1.0f));
}

void ActorScene::StartIdle(GameObject* actor)
{
    StartNamedLoop(actor, ActorSceneText::IdlePrefix(), 8);
}

void ActorScene::StartNamedLoop(GameObject* actor, String* prefix, int32_t framesPerSecond)
{
    KiteSpriteAnimation* animation = actor->GetComponent<KiteSpriteAnimation>();
    animation->SetNamePrefix(
        String::Concat(String::Concat(prefix, actor->GetName()->ToLower()), ActorSceneText::IdleSuffix()));
    animation->SetFramesPerSecond(framesPerSecond);
    animation->SetLoop(true);
    actor->GetComponent<KiteSprite>()->MakePixelPerfect();
    animation->Restart(false);
}

void ActorScene::TurnAround(GameObject* actor)
{
    const int32_t at = spawned->IndexOf(actor);
    if (at >= 0)
        (*spawned)[at]->GetTransform()->Rotate(Vector3(0, 180, 0), TessalyEngine::kSpaceSelf);
}

void ActorScene::StartWalkAnimation(GameObject* actor)
{
    KiteSpriteAnimation* animation = actor->GetComponent<KiteSpriteAnimation>();
    animation->SetEnabled(true);
    animation->SetFramesPerSecond(15);
    animation->SetNamePrefix(ActorSceneText::WalkPrefix());
    KiteSprite* sprite = actor->GetComponent<KiteSprite>();
    sprite->SetSpriteName(ActorSceneText::WalkSprite());
    sprite->MakePixelPerfect();
    animation->Restart(false);
}

void ActorScene::MoveActor(GameObject* actor, Vector3 to, float seconds)
{
    TweenEngine::StartMove(actor, TweenEngine::MakeArgs({TweenText::Position(), pravix::BoxValue(to),
                                                         TweenText::Duration(), pravix::BoxValue(seconds),
                                                         TweenText::EaseCode(), pravix::BoxValue(kMoveEaseCode)}));
}

pravix::Routine ActorScene::MakeWalkToRoutine(GameObject* actor, bool turnOnArrival, float x, float y, float z,
                                              float duration)
{
    pravix::Ref<GameObject> walker = actor;
    StartWalkAnimation(walker.Get());
    MoveActor(walker.Get(), Vector3(x, y, z), duration);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(duration);
    if (turnOnArrival)
        TurnAround(walker.Get());
    StartIdle(walker.Get());
}

pravix::Routine ActorScene::MakeWalkOutRoutine(GameObject* actor, bool turnFirst, float x, float y, float z,
                                               float duration)
{
    pravix::Ref<GameObject> walker = actor;
    if (turnFirst)
        TurnAround(walker.Get());
    StartWalkAnimation(walker.Get());
    MoveActor(walker.Get(), Vector3(x, y, z), duration);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(FadeDelay(duration));
    KiteTweenColor::StartOn(walker.Get(), 0.3f, MemberTint(walker.Get(), 0.0f));
}

void ActorScene::StartWalksIn(bool (*turnOnArrival)(GameObject*), float duration)
{
    for (int32_t i = 0; i < 4; i++)
    {
        GameObject* actor = (*actors)[i].Get();
        const Vector3 start = (*startPoints)[i]->GetPosition();
        const Vector3 stand = (*standPoints)[i]->GetPosition();
        PlaceActor(actor, start.x, start.y, start.z);
        StartCoroutine(MakeWalkToRoutine(actor, turnOnArrival(actor), stand.x, stand.y, stand.z, duration).Get());
    }
}

void ActorScene::StartWalksOut(bool (*turnFirst)(GameObject*), float duration)
{
    for (int32_t i = 0; i < 4; i++)
    {
        GameObject* actor = (*actors)[i].Get();
        const Vector3 exit = (*exitPoints)[i]->GetPosition();
        StartCoroutine(MakeWalkOutRoutine(actor, turnFirst(actor), exit.x, exit.y, exit.z, duration).Get());
    }
}
} // namespace Game
