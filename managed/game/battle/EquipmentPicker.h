#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Behaviour.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class GameItem;
class ItemCompareView;
class ItemSlotView;
class KiteSprite;
class KiteSpriteAnimation;
class MemberItem;
class UILabel;

// The screen on which the member the member panel shows picks what to wear in one equipment slot: the
// fitting inventory items in twelve rows, the item under the cursor against the worn one, and the equip
// button. The selection never leaves the rows shown.
class EquipmentPicker : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(EquipmentPicker, TessalyEngine::PravixBehaviour)
public:
    EquipmentPicker();

    static constexpr int32_t kRowCount = 12;
    static constexpr int32_t kNoRow = -1;
    static constexpr float kPreviewSeconds = 4.0f;
    static pravix::String* TitleSeparator() { return pravix::Literal<" - ">(); }
    static pravix::String* CharacterKeyPrefix() { return pravix::Literal<"character_">(); }
    static pravix::String* PreviewPrefix() { return pravix::Literal<"look00-">(); }
    static pravix::String* SlotCursorSprite() { return pravix::Literal<"SlotCursor">(); }
    static pravix::String* TextPrefix() { return pravix::Literal<"">(); }
    static pravix::String* OwnerCaptionKey() { return pravix::Literal<"equipOwner">(); }
    static pravix::String* OwnerSeparator() { return pravix::Literal<": ">(); }
    static pravix::String* AnyMemberKey() { return pravix::Literal<"workshopAnyMember">(); }
    static pravix::String* RefusalSound() { return pravix::Literal<"cell_refuse">(); }
    static pravix::String* EquipSound() { return pravix::Literal<"cell_confirm">(); }
    static pravix::String* FlyOffName() { return pravix::Literal<"EquipFlyOff">(); }
    static pravix::String* CheerAnimation() { return pravix::Literal<"cheer">(); }

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    void SelectSlot(int32_t slot);
    void SelectRow(int32_t row);
    // The equip button.
    void EquipSelected();

    void BuildCandidates(int32_t slot);
    void Refresh();
    void ShowItem(GameItem* item);
    // A member item nobody holds, for the slot.
    static bool IsCandidate(GameItem* item, int32_t slot);
    // Highest ordering number first.
    static int32_t CompareByOrder(MemberItem* a, MemberItem* b);

    int32_t selectedRow = kNoRow;
    pravix::Ref<pravix::List<pravix::Ref<MemberItem>>> candidates;
    pravix::Ref<UILabel> titleLabel;
    pravix::Ref<KiteSpriteAnimation> previewAnimation;
    pravix::Ref<TessalyEngine::GameObject> listGroup;
    pravix::Ref<TessalyEngine::GameObject> emptyGroup;
    int32_t seenMemberIndex = -1;
    pravix::Ref<KiteSprite> slotCursorSprite;
    pravix::Ref<pravix::List<pravix::Ref<TessalyEngine::Component>>> slotButtons;
    pravix::Ref<pravix::List<pravix::Ref<KiteSprite>>> slotIcons;
    pravix::Ref<pravix::List<pravix::Ref<TessalyEngine::Behaviour>>> slotEmptyMarkers;
    pravix::Ref<TessalyEngine::Component> cursor;
    pravix::Ref<ItemCompareView> compareView;
    pravix::Ref<TessalyEngine::GameObject> noCompareGroup;
    pravix::Ref<TessalyEngine::GameObject> detailGroup;
    pravix::Ref<TessalyEngine::GameObject> wornGroup;
    pravix::Ref<UILabel> itemNameLabel;
    pravix::Ref<UILabel> itemTextLabel;
    pravix::Ref<KiteSprite> itemIcon;
    pravix::Ref<UILabel> ownerLabel;
    pravix::Ref<pravix::List<pravix::Ref<ItemSlotView>>> rowViews;
    float previewTimer = kPreviewSeconds;

private:
    int32_t ShownRows();
    bool FitsMember(GameItem* item);
    void MoveCursorTo(TessalyEngine::Component* target);
    void RestartPreview();
    void LaunchFlyOff();
};
} // namespace Game
