#pragma once

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Collections.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Collider.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/services/DuelText.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

// What the duel's flow files share.
namespace Game::duelsupport
{
inline pravix::Object* DuelWait(float seconds)
{
    return pravix::NewObject<TessalyEngine::WaitForSeconds>(seconds);
}

inline pravix::String* DuelLocalized(pravix::String* key)
{
    return LanguageSettings::Instance()->GetTextOr(key, DuelText::TextTable(), pravix::String::Empty());
}

// A part button moves, and is clicked, by its parent.
inline TessalyEngine::GameObject* DuelButtonHolder(KiteSprite* button)
{
    return button->GetTransform()->GetParent()->GetGameObject();
}

inline void SetDuelButtonCollider(KiteSprite* button, bool enabled)
{
    DuelButtonHolder(button)->GetComponent<TessalyEngine::Collider>()->SetEnabled(enabled);
}

// A slide of a button's holder or a panel on y, local, on ease 22.
inline void DuelSlideY(TessalyEngine::GameObject* target, float y, float seconds, float delay)
{
    auto* args = pravix::NewObject<pravix::Hashtable>();
    args->SetItem(TweenText::AxisY(), pravix::BoxValue(y));
    args->SetItem(TweenText::Duration(), pravix::BoxValue(seconds));
    args->SetItem(TweenText::Delay(), pravix::BoxValue(delay));
    args->SetItem(TweenText::IsLocal(), pravix::BoxValue(true));
    args->SetItem(TweenText::EaseCode(), pravix::BoxValue(22));
    TweenEngine::StartMove(target, args);
}
} // namespace Game::duelsupport
