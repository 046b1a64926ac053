#pragma once
#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/effects/SpeechWindowView.h"
#include "managed/game/uitoolkit/tests/LetterFont.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game::speechwindowfixture
{
inline TessalyEngine::GameObject* Child(TessalyEngine::GameObject* parent, const char* name)
{
    auto* child = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str(name));
    child->GetTransform()->SetParent(parent->GetTransform());
    return child;
}

// The scene's speech window template with its parts, the label in the letter font.
inline SpeechWindowView* MakeWindowTemplate()
{
    auto* windowTemplate = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("SpeechWindow"));
    auto* view = windowTemplate->AddComponent<SpeechWindowView>();
    view->openingMarker = Child(windowTemplate, "Opening");
    view->openingMarker->AddComponent<KiteSprite>();
    view->openingMarker->AddComponent<KiteSpriteAnimation>();
    pravix::Ref<TessalyEngine::GameObject>* panels[] = {
        &view->panelNarrow,       &view->panelSmall,  &view->panelSmallExtra, &view->panelDefault,
        &view->panelDefaultExtra, &view->panelUnused, &view->panelWide};
    for (pravix::Ref<TessalyEngine::GameObject>* panel : panels)
    {
        *panel = Child(windowTemplate, "Panel");
        (*panel)->AddComponent<KiteSprite>();
    }
    view->label = Child(windowTemplate, "Label")->AddComponent<UILabel>();
    view->label->SetBitmapFont(LetterFont());
    return view;
}
} // namespace Game::speechwindowfixture
