#pragma once
#include <cstdint>

#include "managed/engine/GameObject.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/RecipePanel.h"

namespace Game
{
// The recipe panel's ingredient slots under slotParent, each named slotName with an icon, a count and a
// tooltip, then its icon, name and description under root.
inline void AddRecipePanelParts(RecipePanel* panel, TessalyEngine::GameObject* slotParent, const char* slotName,
                                TessalyEngine::GameObject* root)
{
    for (int32_t i = 0; i < RecipePanel::kSlotCount; i++)
    {
        TessalyEngine::GameObject* slot = New(slotName, slotParent);
        New("Icon", slot)->AddComponent<KiteSprite>();
        New("Count", slot)->AddComponent<UILabel>();
        slot->AddComponent<HoverTooltip>();
        panel->ingredientSlots->Add(slot);
    }
    panel->iconSprite = New("Icon", root)->AddComponent<KiteSprite>();
    panel->nameLabel = New("Name", root)->AddComponent<UILabel>();
    panel->descriptionLabel = New("Description", root)->AddComponent<UILabel>();
}
} // namespace Game
