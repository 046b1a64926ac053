#pragma once

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Collider.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/services/DuelText.h"
#include "managed/game/services/LanguageSettings.h"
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
} // namespace Game::duelsupport
