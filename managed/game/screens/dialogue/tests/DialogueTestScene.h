#pragma once
#include <string>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/Collider.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/screens/dialogue/ContinueIndicator.h"
#include "managed/game/screens/dialogue/DialogueBox.h"
#include "managed/game/screens/dialogue/DialogueTapTarget.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game::DialogueTestScene
{
inline TessalyEngine::GameObject* New(pravix::String* name, TessalyEngine::GameObject* parent = nullptr)
{
    auto* object = pravix::NewObject<TessalyEngine::GameObject>(name);
    if (parent != nullptr)
        object->GetTransform()->SetParent(parent->GetTransform());
    return object;
}

// The box's named tree as the scenes lay it out: the root with its tap collider (off outside a dialogue),
// the picture, portrait, frame, overlay and the bubble with the label and, a level down, the indicator.
inline TessalyEngine::GameObject* MakeTree()
{
    TessalyEngine::GameObject* root = New(DialogueText::DialogueRootName());
    root->AddComponent<TessalyEngine::BoxCollider>()->SetEnabled(false);
    root->AddComponent<DialogueTapTarget>();
    New(DialogueText::DialoguePictureName(), root)->AddComponent<KiteSprite>();
    New(DialogueText::DialoguePortraitName(), root)->AddComponent<KiteSprite>();
    New(DialogueText::DialogueFrameName(), root);
    New(DialogueText::DialogueOverlayName(), root)->AddComponent<KiteSprite>();
    TessalyEngine::GameObject* bubble = New(DialogueText::DialogueBubbleName(), root);
    New(DialogueText::DialogueLabelName(), bubble)->AddComponent<UILabel>();
    TessalyEngine::GameObject* indicator = New(pravix::Str("Indicator"), New(pravix::Str("Tail"), bubble));
    indicator->AddComponent<KiteSpriteAnimation>();
    indicator->AddComponent<ContinueIndicator>();
    indicator->SetActive(false);
    return root;
}

// The fixtures have no typing clip, so each play of it leaves one missing-clip line.
inline int TypingSounds(const LogCapture& log)
{
    return log.Count("no clip named " + DialogueText::TypingSound()->ToUTF8());
}
} // namespace Game::DialogueTestScene
