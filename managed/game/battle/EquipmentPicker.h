#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Behaviour.h"
#include "managed/engine/Color.h"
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
    static constexpr pravix::TextConstant<" - "> TitleSeparator{};
    static constexpr pravix::TextConstant<"character_"> CharacterKeyPrefix{};
    static constexpr pravix::TextConstant<"look00-"> PreviewPrefix{};
    static constexpr pravix::TextConstant<"SlotCursor"> SlotCursorSprite{};
    static constexpr pravix::TextConstant<""> TextPrefix{};
    static constexpr pravix::TextConstant<"equipOwner"> OwnerCaptionKey{};
    static constexpr pravix::TextConstant<": "> OwnerSeparator{};
    static constexpr pravix::TextConstant<"workshopAnyMember"> AnyMemberKey{};
    static constexpr pravix::TextConstant<"cell_refuse"> RefusalSound{};
    static constexpr pravix::TextConstant<"cell_confirm"> EquipSound{};
    static constexpr pravix::TextConstant<"EquipFlyOff"> FlyOffName{};
    static constexpr pravix::TextConstant<"cheer"> CheerAnimation{};

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, SelectSlot, int32_t slot);
    PRAVIX_MESSAGE(void, SelectRow, int32_t row);
    // The equip button.
    PRAVIX_MESSAGE(void, EquipSelected);

    void BuildCandidates(int32_t slot);
    void Refresh();
    void ShowItem(GameItem* item);
    // An item's icon is a white cell tinted for the member it is shown for, or for the one it was made for.
    TessalyEngine::Color IconColor(GameItem* item);
    // A member item nobody holds, for the slot.
    static bool IsCandidate(GameItem* item, int32_t slot);
    // Highest ordering number first.
    static int32_t CompareByOrder(MemberItem* a, MemberItem* b);

    PRAVIX_FIELD(selectedRow, pravix::kFieldPublic, int32_t) = kNoRow;
    PRAVIX_FIELD(candidates, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<MemberItem>>>);
    PRAVIX_FIELD(titleLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(previewAnimation, pravix::kFieldPublic, pravix::Ref<KiteSpriteAnimation>);
    PRAVIX_FIELD(listGroup, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(emptyGroup, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(seenMemberIndex, pravix::kFieldPublic, int32_t) = -1;
    PRAVIX_FIELD(slotCursorSprite, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(slotButtons, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<TessalyEngine::Component>>>);
    PRAVIX_FIELD(slotIcons, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<KiteSprite>>>);
    PRAVIX_FIELD(slotEmptyMarkers, pravix::kFieldPublic,
                 pravix::Ref<pravix::List<pravix::Ref<TessalyEngine::Behaviour>>>);
    PRAVIX_FIELD(cursor, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Component>);
    PRAVIX_FIELD(compareView, pravix::kFieldPublic, pravix::Ref<ItemCompareView>);
    PRAVIX_FIELD(noCompareGroup, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(detailGroup, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(wornGroup, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(itemNameLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(itemTextLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(itemIcon, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(ownerLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(rowViews, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<ItemSlotView>>>);
    PRAVIX_FIELD(previewTimer, pravix::kFieldPublic, float) = kPreviewSeconds;

private:
    int32_t ShownRows();
    bool FitsMember(GameItem* item);
    void MoveCursorTo(TessalyEngine::Component* target);
    void RestartPreview();
    void LaunchFlyOff();
};
} // namespace Game
