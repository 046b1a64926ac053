#include "managed/game/screens/dialogue/DialogueBox.h"

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/StringView.h"
#include "managed/engine/Collider.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/screens/dialogue/ContinueIndicator.h"
#include "managed/game/screens/dialogue/DialogueEffect.h"
#include "managed/game/services/CampaignStage.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/uitoolkit/tweens/KiteTweenColor.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(DialogueBox, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;
using TessalyEngine::GameObject;
using TessalyEngine::Object;

namespace
{
bool SameText(String* a, String* b)
{
    return a != nullptr && b != nullptr && a->View() == b->View();
}
} // namespace

DialogueBox* DialogueBox::Instance()
{
    if (!Object::IsAlive(instance))
        // The new box's wake registers it.
        pravix::NewObject<GameObject>(DialogueText::DialogueBoxObjectName())->AddComponent<DialogueBox>();
    return instance;
}

ContentEntry* DialogueBox::FindCurrentSlotEntry()
{
    CampaignStage* stage = StageProgress::Current();
    if (!Object::IsAlive(stage))
        return nullptr;
    String* name = StageProgress::GetCurrentName();
    for (int32_t i = 0; i < stage->extras->Count(); i++)
    {
        ContentEntry* entry = (*stage->extras)[i];
        TessalyEngine::Debug::WriteInfo(entry->GetGameObject()->GetName());
        if (SameText(entry->namePart, name))
            return entry;
    }
    return nullptr;
}

void DialogueBox::Awake()
{
    instance = this;
    StartCoroutine(MakeSetupRoutine().Get());
}

void DialogueBox::HandleTap()
{
    TessalyEngine::Collider* collider =
        Object::IsAlive(rootObject) ? rootObject->GetComponent<TessalyEngine::Collider>() : nullptr;
    if (collider == nullptr || !collider->GetEnabled())
        return;
    if (!lineComplete)
    {
        CompleteLine();
        return;
    }
    RequestAdvance();
    if (effectTarget.Get() != nullptr && Object::IsAlive(effectTarget))
    {
        TessalyEngine::Transform* parent = effectTarget->GetTransform()->GetParent();
        DialogueEffect* effect = parent != nullptr ? parent->GetGameObject()->GetComponent<DialogueEffect>() : nullptr;
        if (effect != nullptr)
            effect->clicked = true;
    }
}

ContinueIndicator* DialogueBox::FindIndicator()
{
    return Object::IsAlive(bubbleObject) ? bubbleObject->GetComponentInChildren<ContinueIndicator>(true) : nullptr;
}

void DialogueBox::ShowIndicator(bool show)
{
    ContinueIndicator* indicator = FindIndicator();
    if (!Object::IsAlive(indicator))
        return;
    if (show)
        indicator->Show();
    else
        indicator->Hide();
}

void DialogueBox::BindTree()
{
    auto* transforms = rootObject->CollectComponentsInChildren<TessalyEngine::Transform>(true);
    for (int32_t i = 0; i < transforms->Length(); i++)
    {
        GameObject* object = (*transforms)[i]->GetGameObject();
        String* name = object->GetName();
        if (SameText(name, DialogueText::DialogueRootName()))
            continue;
        if (SameText(name, DialogueText::DialoguePictureName()))
            pictureObject = object;
        else if (SameText(name, DialogueText::DialoguePortraitName()))
            portraitObject = object;
        else if (SameText(name, DialogueText::DialogueBubbleName()))
            bubbleObject = object;
        else if (SameText(name, DialogueText::DialogueFrameName()))
            frameObject = object;
        else if (SameText(name, DialogueText::DialogueLabelName()))
            textLabel = object->GetComponent<UILabel>();
        else if (SameText(name, DialogueText::DialogueOverlayName()))
            overlayObject = object;
    }
}

pravix::Routine DialogueBox::MakeSetupRoutine()
{
    rootObject = GameObject::Find(DialogueText::DialogueRootName());
    if (Object::IsAlive(rootObject))
    {
        BindTree();
        co_return;
    }
    co_yield nullptr;
    // The fresh routine runs its first step now; when the root still is not there it retries each frame.
    StartCoroutine(MakeSetupRoutine().Get());
    if (Object::IsAlive(rootObject))
        rootObject->SetActive(false);
}

void DialogueBox::PlayTypingSound()
{
    GameAudio::Instance()->Play(DialogueText::TypingSound(), false, false, false, 1.0f, 1.0f, 0.0f);
}

pravix::Routine DialogueBox::MakeTypeTextRoutine(UILabel* label, String* text)
{
    pravix::Ref<UILabel> target = label;
    pravix::Ref<String> rest = text != nullptr ? text : String::Empty();
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(typingDelay);
    if (lineComplete)
    {
        target->SetText(String::Concat(target->GetText(), rest.Get()));
        ShowIndicator(true);
        co_return;
    }
    if (rest->Length() == 0)
    {
        PlayTypingSound();
        lineComplete = true;
        ShowIndicator(true);
        co_return;
    }
    String* character = rest->Substring(0, 1);
    if (SameText(character, DialogueText::SeparatorText()))
        PlayTypingSound();
    target->SetText(String::Concat(target->GetText(), character));
    co_yield StartCoroutine(MakeTypeTextRoutine(target.Get(), rest->Substring(1, rest->Length() - 1)).Get());
}

pravix::Routine DialogueBox::MakeOverlayInRoutine()
{
    KiteTweenColor::StartOn(overlayObject.Get(), kOverlaySeconds, TessalyEngine::Color(0, 0, 0, 1));
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kOverlaySeconds);
}

pravix::Routine DialogueBox::MakeOverlayOutRoutine()
{
    KiteTweenColor::StartOn(overlayObject.Get(), kOverlaySeconds, TessalyEngine::Color(0, 0, 0, 0));
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kOverlaySeconds);
}
} // namespace Game
