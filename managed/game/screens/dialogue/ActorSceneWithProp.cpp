#include "managed/game/screens/dialogue/ActorSceneWithProp.h"

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/StringView.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/screens/dialogue/DialogueBox.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

GAME_CLASS(ActorSceneWithProp, Game::ActorScene) {}

namespace Game
{
using pravix::String;
using TessalyEngine::GameObject;
using TessalyEngine::Vector3;
namespace PropText = ActorScenePropText;

namespace
{
TessalyEngine::WaitForSeconds* Seconds(float seconds)
{
    return pravix::NewObject<TessalyEngine::WaitForSeconds>(seconds);
}

void Animate(GameObject* actor, int32_t framesPerSecond, String* prefix, bool loop)
{
    KiteSpriteAnimation* animation = actor->GetComponent<KiteSpriteAnimation>();
    animation->SetFramesPerSecond(framesPerSecond);
    animation->SetNamePrefix(prefix);
    animation->SetLoop(loop);
    animation->Restart(false);
}
} // namespace

void ActorSceneWithProp::StartFixedLoop(GameObject* actor)
{
    StartNamedLoop(actor, PropText::FixedLoopPrefix(), 4);
}

GameObject* ActorSceneWithProp::ActorNamed(String* name)
{
    String* wanted = name->ToLower();
    for (int32_t i = 0; i < actors->Count(); i++)
        if ((*actors)[i]->GetName()->ToLower()->View() == wanted->View())
            return (*actors)[i].Get();
    return nullptr;
}

pravix::Routine ActorSceneWithProp::MakeMainRoutine()
{
    pravix::Ref<KiteSpriteAnimation> propAnimation = prop->GetComponent<KiteSpriteAnimation>();
    propAnimation->SetEnabled(false);
    SetBusy(true);
    for (int32_t i = 0; i < 4; i++)
    {
        GameObject* actor = (*actors)[i].Get();
        const Vector3 start = (*startPoints)[i]->GetPosition();
        const Vector3 stand = (*standPoints)[i]->GetPosition();
        PlaceActor(actor, start.x, start.y, start.z);
        StartCoroutine(MakeWalkToRoutine(actor, i >= 2, stand.x, stand.y, stand.z, 2.0f + i * 2.0f / 10.0f).Get());
    }
    co_yield StartCoroutine(WaitForTaps(3).Get());

    pravix::Ref<GameObject> actorA = ActorNamed(PropText::ActorNameA());
    Animate(actorA.Get(), 15, ActorSceneText::WalkPrefix(), actorA->GetComponent<KiteSpriteAnimation>()->GetLoop());
    MoveActor(actorA.Get(), spotA->GetPosition(), 0.5f);
    SetHold(true);
    co_yield Seconds(0.5f);
    Animate(actorA.Get(), 5, PropText::ActionPrefixA(), false);
    co_yield Seconds(0.1f);
    propAnimation->SetEnabled(true);
    propAnimation->Restart(false);
    co_yield Seconds(0.5f);
    StartIdle(actorA.Get());
    co_yield Seconds(0.5f);
    SetHold(false);
    co_yield StartCoroutine(WaitForTaps(2).Get());

    pravix::Ref<GameObject> actorB = ActorNamed(PropText::ActorNameB());
    Animate(actorB.Get(), 15, ActorSceneText::WalkPrefix(), actorB->GetComponent<KiteSpriteAnimation>()->GetLoop());
    MoveActor(actorB.Get(), spotB->GetPosition(), 0.5f);
    SetHold(true);
    co_yield Seconds(0.5f);
    StartIdle(actorB.Get());
    co_yield Seconds(0.3f);
    KiteSprite* spriteB = actorB->GetComponent<KiteSprite>();
    spriteB->SetSpriteName(PropText::ActionSpriteB());
    spriteB->MakePixelPerfect();
    Animate(actorB.Get(), 2, PropText::ActionPrefixB(), false);
    co_yield Seconds(0.6f);

    pravix::Ref<KiteSprite> overlay = DialogueBox::Instance()->overlayObject->GetComponent<KiteSprite>();
    const int32_t depth = overlay->GetDepth();
    overlay->SetDepth(50);
    overlay->SetColor(TessalyEngine::Color(1, 1, 1, 1));
    co_yield Seconds(0.1f);
    overlay->SetDepth(depth);
    overlay->SetColor(TessalyEngine::Color(0, 0, 0, 1));
    co_yield Seconds(0.1f);

    SetHold(false);
    propAnimation->SetNamePrefix(PropText::PropPrefixA());
    propAnimation->SetLoop(false);
    propAnimation->Restart(false);
    StartIdle(actorB.Get());
    while (propAnimation->Running())
        co_yield nullptr;
    propAnimation->SetNamePrefix(PropText::PropPrefixB());
    propAnimation->SetLoop(true);
    propAnimation->Restart(false);
    co_yield StartCoroutine(WaitForTaps(5).Get());

    for (int32_t i = 0; i < actors->Count(); i++)
    {
        const Vector3 exit = (*exitPoints)[i]->GetPosition();
        StartCoroutine(MakeWalkOutRoutine((*actors)[i].Get(), false, exit.x, exit.y, exit.z, 2.0f).Get());
    }
    co_yield Seconds(1.0f);
    SetBusy(false);
}
} // namespace Game
