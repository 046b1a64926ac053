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

    PRAVIX_FIELD(FilledColor, pravix::kFieldPublic, TessalyEngine::Color);
    PRAVIX_FIELD(SelectedColor, pravix::kFieldPublic, TessalyEngine::Color);
    PRAVIX_FIELD(EmptyColor, pravix::kFieldPublic, TessalyEngine::Color);
    PRAVIX_FIELD(Icon, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(Background, pravix::kFieldPublic, pravix::Ref<KiteWidget>);
    PRAVIX_FIELD(KindFrame, pravix::kFieldPublic, pravix::Ref<KiteWidget>);

    static inline pravix::Ref<ItemSlotView> Selected;
};
} // namespace Game
