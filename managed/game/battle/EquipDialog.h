#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class GameItem;
class ItemCompareView;
class UILabel;

// Puts a newly crafted item on one roster member: the member is picked, the dialog says when the
// member's class cannot use the item and otherwise compares it with what the member wears. In the
// single-member mode the member is roster member 1 and the action slot takes only the allowed item.
class EquipDialog : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(EquipDialog, TessalyEngine::PravixBehaviour)
public:
    EquipDialog();

    static constexpr float kCloseSeconds = 0.5f;
    static constexpr float kMarkerDrop = 0.013f;
    static constexpr int32_t kSingleModeMember = 1;
    static constexpr pravix::TextConstant<" - "> NameSeparator{};
    // The class names the team setup shows, so that both screens name a member's class alike.
    static constexpr pravix::TextConstant<"className_"> ClassKeyPrefix{};
    static constexpr pravix::TextConstant<"Keepsake"> AllowedItemName{};
    static constexpr pravix::TextConstant<"equipNotAllowedTitle"> NotAllowedTitleKey{};
    static constexpr pravix::TextConstant<"equipNotAllowedText"> NotAllowedTextKey{};
    static constexpr pravix::TextConstant<""> TextPrefix{};
    static constexpr pravix::TextConstant<"OK"> ConfirmKey{};
    static constexpr pravix::TextConstant<"Close"> CloseMethod{};

    void Open(GameItem* shown);
    // Both are button handlers.
    PRAVIX_MESSAGE(void, SelectMember, int32_t index);
    PRAVIX_MESSAGE(void, Equip);
    PRAVIX_MESSAGE(void, Close);
    // Answers the not-allowed notice, which needs nothing done.
    PRAVIX_MESSAGE(void, Ignore) {}

    PRAVIX_FIELD(memberLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(memberSlots, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<TessalyEngine::GameObject>>>);
    PRAVIX_FIELD(comparePanel, pravix::kFieldPublic, pravix::Ref<ItemCompareView>);
    PRAVIX_FIELD(marker, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Component>);
    PRAVIX_FIELD(cannotEquipNotice, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(equipButton, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(dialogBody, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(memberIndex, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(item, pravix::kFieldPublic, pravix::Ref<GameItem>);
};
} // namespace Game
