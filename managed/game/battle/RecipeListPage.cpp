#include "managed/game/battle/RecipeListPage.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Enum.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Collider.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/battle/EquipDialog.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/CraftRecipe.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/GeneralText.h"
#include "managed/game/services/ItemCatalog.h"
#include "managed/game/services/ItemKind.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/MemberItem.h"
#include "managed/game/services/MessageButton.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/RecipePanel.h"
#include "managed/game/world/SlotView.h"

GAME_CLASS(RecipeListPage, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;
using TessalyEngine::Color;
using TessalyEngine::GameObject;
using TessalyEngine::Mathf;

namespace
{
bool SameListText(String* a, String* b)
{
    return a == nullptr || b == nullptr ? a == b : *a == *b;
}

GameObject* ListSlotChild(GameObject* slot, String* path)
{
    return slot->GetTransform()->Find(path)->GetGameObject();
}
} // namespace

RecipeListPage::RecipeListPage() : filtered(pravix::NewObject<RecipeList>()), filter(String::Empty()) {}

String* RecipeListPage::PageText(int32_t shown, int32_t pages)
{
    return String::Concat(String::Concat(pravix::Int32::ToString(shown), pravix::Literal<"/">()),
                          pravix::Int32::ToString(pages));
}

String* RecipeListPage::CountText(int32_t count)
{
    return String::Concat(pravix::Literal<"x">(), pravix::Int32::ToString(count));
}

bool RecipeListPage::Passes(CraftRecipe* recipe, String* filterName)
{
    if (recipe == nullptr || recipe->requiredSlot > PlayerProfile::GetCurrentSlot() ||
        recipe->kind != CraftRecipe::kCreate)
        return false;
    GameItem* product = recipe->GetProduct();
    if (product == nullptr)
        return false;
    MemberItem* member = pravix::As<MemberItem>(product);
    const bool actionSlot = member != nullptr && member->slot == MemberItem::kActionSlot;
    if (SameListText(filterName, FilterA()))
        return product->kind == 0 && !actionSlot;
    if (SameListText(filterName, FilterB()))
        return product->kind == 0 && actionSlot;
    return product->kind == static_cast<int32_t>(ItemKind::Blueprint);
}

void RecipeListPage::Update()
{
    tapTimer -= TessalyEngine::Time::GetDeltaTime();
}

void RecipeListPage::SetOwner(pravix::Object* screen)
{
    owner = pravix::Cast<SlotView>(screen);
    MessageButton::requiredTarget = hintTarget;
    KiteSprite* progress = owner->GetProgressSprite();
    auto* labels = progress->GetGameObject()->CollectComponentsInChildren<UILabel>(true);
    for (int64_t i = 0; i < labels->Length(); i++)
    {
        UILabel* label = (*labels)[i];
        if (SameListText(label->GetGameObject()->GetName(), CaptionName()))
            label->SetText(GeneralText(CaptionKey()));
    }
    owner->pageLabel->GetGameObject()->SetActive(true);
    filter = String::Empty();
    SetFilter(FilterA());
}

void RecipeListPage::SetFilter(String* name)
{
    if (SameListText(name, filter))
        return;
    filter = name;
    filtered = pravix::NewObject<RecipeList>();
    for (int32_t i = 0; i < owner->recipes->Count(); i++)
        if (Passes((*owner->recipes)[i], filter))
            filtered->Add((*owner->recipes)[i]);
    // Highest level first; a stable insertion keeps equal levels in the catalogue's order.
    for (int32_t i = 1; i < filtered->Count(); i++)
    {
        pravix::Ref<CraftRecipe> moved = (*filtered)[i];
        int32_t j = i;
        while (j > 0 && (*filtered)[j - 1]->GetProduct()->level < moved->GetProduct()->level)
        {
            (*filtered)[j] = (*filtered)[j - 1];
            j--;
        }
        (*filtered)[j] = moved;
    }
    if (MessageButton::requiredTarget.Get() != nullptr &&
        TessalyEngine::Object::IsAlive(MessageButton::requiredTarget->GetGameObject()) && hintSprite.Get() != nullptr)
    {
        hintSprite->GetTransform()->SetPosition(MessageButton::requiredTarget->GetTransform()->GetPosition());
        hintSprite->SetSpriteName(HintSpriteName());
        hintSprite->MakePixelPerfect();
        hintSprite->GetComponent<KiteSpriteAnimation>()->Restart(false);
    }
    ShowPage(0, 0);
}

int32_t RecipeListPage::GetPageCount()
{
    const int32_t slots = owner->GetSlotCount();
    if (slots == 0)
        return 1;
    return Mathf::MaxOf(1, static_cast<int32_t>(Mathf::CeilValue(static_cast<float>(filtered->Count()) / slots)));
}

void RecipeListPage::ShowPage(int32_t shownPage, int32_t slot)
{
    owner->ResetAllSlots();
    page = shownPage;
    owner->pageLabel->SetText(PageText(page + 1, GetPageCount()));
    const int32_t slotCount = owner->GetSlotCount();
    PlayerProfile* profile = PlayerProfile::Instance();
    for (int32_t i = 0; i < slotCount; i++)
    {
        GameObject* slotObject = (*owner->slots)[i];
        KiteSprite* icon = ListSlotChild(slotObject, IconPath())->GetComponent<KiteSprite>();
        KiteSprite* frame = ListSlotChild(slotObject, FramePath())->GetComponent<KiteSprite>();
        GameObject* count = ListSlotChild(slotObject, CountPath());
        auto* collider = slotObject->GetComponent<TessalyEngine::Collider>();
        ListSlotChild(slotObject, MarkerPath())->SetActive(false);
        const int32_t entry = page * slotCount + i;
        if (entry >= filtered->Count())
        {
            owner->PaintSlot(i, ListedColour(entry));
            icon->SetSpriteName(String::Empty());
            count->SetActive(false);
            collider->SetEnabled(false);
            frame->SetColor(Color(1, 1, 1, 1));
            continue;
        }
        CraftRecipe* recipe = (*filtered)[entry];
        GameItem* product = ItemCatalog::Instance()->GetItem(recipe->productName);
        collider->SetEnabled(true);
        icon->SetSpriteName(product->iconName);
        icon->MakePixelPerfect();
        icon->SetColor(product->GetColor());
        Color kindColour = product->GetKindColor();
        kindColour.a = 0.5f;
        frame->SetColor(kindColour);
        const int32_t owned = profile->CountAvailableItems(product->GetDisplayName(), true);
        count->SetActive(owned > 0);
        if (owned > 0)
            count->GetComponent<UILabel>()->SetText(CountText(owned));
        owner->PaintSlot(i, ListedColour(entry));
    }
    selectedIndex = kNoSelection;
    SelectSlot(slot);
}

void RecipeListPage::ChangePage(int32_t delta)
{
    page = Mathf::ClampRange(page + delta, 0, GetPageCount() - 1);
    ShowPage(page, 0);
}

void RecipeListPage::SelectSlot(int32_t slot)
{
    const int32_t slotCount = owner->GetSlotCount();
    const int32_t index = slot + page * slotCount;
    if (index == selectedIndex && tapTimer > 0 && selectedIndex < filtered->Count() &&
        (*filtered)[selectedIndex]->CanCraft())
    {
        Craft();
        return;
    }
    tapTimer = doubleTapWindow;
    // The slot given up goes back to its listed colour (white would brighten a recipe that cannot be
    // crafted now); a selection off this page has no slot to repaint.
    const int32_t previousSlot = selectedIndex - page * slotCount;
    if (previousSlot >= 0 && previousSlot < slotCount)
        owner->PaintSlot(previousSlot, ListedColour(selectedIndex));
    selectedIndex = index;
    if (selectedIndex >= filtered->Count())
    {
        ShowEmptySelection();
        return;
    }
    owner->HighlightSlot(slot);
    ShowSelected(slot);
}

Color RecipeListPage::ListedColour(int32_t entry)
{
    if (entry < 0 || entry >= filtered->Count())
        return Color(1, 1, 1, 0.2f);
    const bool bright = (*filtered)[entry]->CanCraft() || SameListText(filter, SlotView::TabCFilter());
    return Color(1, 1, 1, bright ? 1.0f : 0.5f);
}

void RecipeListPage::ShowEmptySelection()
{
    RecipePanel* panel = owner->panel;
    panel->iconSprite->SetSpriteName(String::Empty());
    panel->nameLabel->SetText(GeneralText(EmptySlotKey()));
    panel->descriptionLabel->SetText(String::Empty());
    for (int32_t i = 0; i < panel->ingredientSlots->Count(); i++)
        (*panel->ingredientSlots)[i]->SetActive(false);
    panel->craftButton->SetActive(false);
    panel->kindLabel->SetText(String::Empty());
}

void RecipeListPage::ShowSelected(int32_t)
{
    RecipePanel* panel = owner->panel;
    CraftRecipe* recipe = (*filtered)[selectedIndex];
    panel->Show(recipe);
    GameItem* product = recipe->GetProduct();
    MemberItem* member = pravix::As<MemberItem>(product);
    if (product->kind == 0 && member != nullptr && member->memberId != MemberItem::kAnyMember)
    {
        String* name = pravix::Enum::GetName(static_cast<UnitId>(member->memberId));
        panel->kindLabel->SetText(String::Concat(
            String::Concat(LanguageSettings::Instance()->GetTextOr(RecipePanel::KindCaptionKey(),
                                                                   TextTableNames::General(), String::Empty()),
                           RecipePanel::KindSeparator()),
            name != nullptr ? name : pravix::Int32::ToString(member->memberId)));
    }
    if (recipe->ProducesRolledItem() && product->rollCount > 0)
    {
        String* text = String::Concat(panel->descriptionLabel->GetText(), RollPrefix());
        text = String::Concat(String::Concat(text, pravix::Int32::ToString(product->rollCount)), RollSeparator());
        panel->descriptionLabel->SetText(String::Concat(text, GeneralText(RollTextKey())));
    }
}

void RecipeListPage::Craft()
{
    StartCoroutine(MakeCraftRoutine().Get());
}

pravix::Routine RecipeListPage::MakeCraftRoutine()
{
    RecipePanel* panel = owner->panel;
    co_yield StartCoroutine(panel->MakeCraftRoutine((*filtered)[selectedIndex]).Get());
    GameItem* made = panel->craftedItem;
    if (!SameListText(filter, SlotView::TabCFilter()) && made != nullptr)
    {
        owner->resultPopup->SetActive(true);
        const Color kindColour = made->GetKindColor();
        owner->resultIcon->SetSpriteName(made->iconName);
        owner->resultIcon->SetColor(kindColour);
        owner->resultIcon->MakePixelPerfect();
        owner->resultName->SetText(made->GetLocalizedName());
        owner->resultName->SetColor(kindColour);
        owner->resultDescription->SetText(String::Concat(ResultPrefix(), made->BuildDescription()));
        TweenEngine::StartAmountTween(owner->resultPopup, {0.2f, 0.2f, 0}, 0.5f);
        owner->resultPopup->GetComponent<EquipDialog>()->Open(made);
    }
    tapTimer = 0;
    const int32_t slotCount = owner->GetSlotCount();
    ShowPage(page, slotCount == 0 ? selectedIndex : selectedIndex % slotCount);
}
} // namespace Game
