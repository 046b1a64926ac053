#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Color.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class GameItem;
class KiteSprite;
class KiteWidget;

// One item slot of a screen: the item's icon in a frame of its kind's colour, and a background for the
// filled, empty and selected states. At most one slot view of the game is selected.
class ItemSlotView : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ItemSlotView, TessalyEngine::PravixBehaviour)
public:
    ItemSlotView() = default;

    // Null empties the slot, which then takes no touches.
    void SetItem(GameItem* item);
    void SetSelected(bool selected);

    TessalyEngine::Color FilledColor;
    TessalyEngine::Color SelectedColor;
    TessalyEngine::Color EmptyColor;
    pravix::Ref<KiteSprite> Icon;
    pravix::Ref<KiteWidget> Background;
    pravix::Ref<KiteWidget> KindFrame;

    static inline pravix::Ref<ItemSlotView> Selected;
};
} // namespace Game
