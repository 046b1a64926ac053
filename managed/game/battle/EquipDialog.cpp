#include "managed/game/battle/EquipDialog.h"

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextArray.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/MemberItem.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/ItemCompareView.h"

GAME_CLASS(EquipDialog, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;

EquipDialog::EquipDialog() : memberSlots(pravix::NewObject<pravix::List<pravix::Ref<TessalyEngine::GameObject>>>()) {}

void EquipDialog::Open(GameItem* shown)
{
    item = shown;
    equipButton->SetActive(true);
    dialogBody->SetActive(true);
    SelectMember(0);
}

void EquipDialog::SelectMember(int32_t index)
{
    if (FlowController::singleMemberMode)
        index = kSingleModeMember;
    memberIndex = index;
    TeamMember* member = (*PlayerProfile::Instance()->roster)[index];
    String* className = LanguageSettings::Instance()->GetTextOr(
        String::Concat(ClassKeyPrefix(), member->GetActorName()->ToLowerInvariant()), TextTableNames::General(),
        String::Empty());
    memberLabel->SetText(String::Concat(String::Concat(member->GetName(), NameSeparator()), className));
    const TessalyEngine::Vector3 at = (*memberSlots)[index]->GetTransform()->GetPosition();
    marker->GetTransform()->SetPosition({at.x, at.y - kMarkerDrop, at.z});

    const int32_t madeFor = GameItem::AsDerived(item)->memberId;
    const bool fits = madeFor == MemberItem::kAnyMember || madeFor == member->id;
    cannotEquipNotice->SetActive(!fits);
    comparePanel->GetGameObject()->SetActive(fits);
    equipButton->SetActive(fits);
    if (fits)
        comparePanel->Show(member, item);
}

void EquipDialog::Equip()
{
    if (FlowController::singleMemberMode && GameItem::AsDerived(item)->slot == MemberItem::kActionSlot &&
        !(*item->GetGameObject()->GetName() == *AllowedItemName()))
    {
        LanguageSettings* language = LanguageSettings::Instance();
        auto* options = TextArray({ConfirmKey()});
        PopupDialog::Show(GetGameObject(),
                          language->GetTextOr(NotAllowedTitleKey(), TextTableNames::General(), String::Empty()),
                          String::Concat(TextPrefix(), language->GetTextOr(NotAllowedTextKey(),
                                                                           TextTableNames::General(), String::Empty())),
                          options, String::Empty());
        return;
    }
    TeamMember* member = (*PlayerProfile::Instance()->roster)[memberIndex];
    member->Equip(item);
    comparePanel->Show(member, item);
    equipButton->SetActive(false);
    dialogBody->SetActive(false);
    Invoke(CloseMethod(), kCloseSeconds);
}

void EquipDialog::Close()
{
    GetGameObject()->SetActive(false);
}
} // namespace Game
