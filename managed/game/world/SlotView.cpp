#include "managed/game/world/SlotView.h"

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/CraftRecipe.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/ItemCatalog.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/uitoolkit/interaction/KiteButtonColor.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/RecipePanel.h"

GAME_CLASS(SlotView, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;
using TessalyEngine::GameObject;

namespace
{
bool SameTabName(String* a, String* b)
{
    return a == nullptr || b == nullptr ? a == b : *a == *b;
}
} // namespace

SlotView::SlotView()
    : recipes(pravix::NewObject<pravix::List<pravix::Ref<CraftRecipe>>>()),
      slots(pravix::NewObject<pravix::List<pravix::Ref<GameObject>>>()), currentTab(String::Empty())
{
}

void SlotView::Open()
{
    GameDataStore::Instance()->SetBool(SeenKey(), true);
    recipes = ItemCatalog::Instance()->GetRecipes();
    resultPopup->SetActive(false);
    PanelRegistry::Instance()->Show(RecipePanel::WorkshopPanelName());
    currentTab = String::Empty();
    SwitchTab(TabA());
}

void SlotView::ShowPage(GameObject* page)
{
    if (page == nullptr)
        return;
    currentPage = page;
    page->SetActive(true);
    page->SendMessage(SetOwnerMessage(), this);
}

void SlotView::SwitchTab(String* name)
{
    if (SameTabName(name, currentTab))
        return;
    currentTab = name;
    // A screen may have fewer than four pages; a tab of a page it lacks shows none.
    for (GameObject* page : {pageA.Get(), pageB.Get(), pageC.Get(), pageD.Get()})
        if (page != nullptr)
            page->SetActive(false);
    ResetAllSlots();
    if (SameTabName(name, TabA()))
        ShowPage(pageA);
    else if (SameTabName(name, TabB()))
        ShowPage(pageB);
    else if (SameTabName(name, TabD()))
        ShowPage(pageD);
    else if (SameTabName(name, TabC()) && pageC != nullptr)
    {
        ShowPage(pageC);
        pageC->SendMessage(SetFilterMessage(), TabCFilter());
    }
}

void SlotView::Close()
{
    PanelRegistry::Instance()->Hide(RecipePanel::WorkshopPanelName());
}

void SlotView::CloseResult()
{
    resultPopup->SetActive(false);
}

void SlotView::SendObjectToPage(pravix::Object* value)
{
    currentPage->SendMessage(SetFilterMessage(), value);
}

void SlotView::SendIntToPage(int32_t value)
{
    currentPage->SendMessage(IntMessage(), pravix::BoxValue(value));
}

void SlotView::SendSecondIntToPage(int32_t value)
{
    currentPage->SendMessage(SecondIntMessage(), pravix::BoxValue(value));
}

void SlotView::SendTabMessage()
{
    currentPage->SendMessage(TabA());
}

void SlotView::PaintSlot(int32_t index, TessalyEngine::Color color)
{
    if (index < 0 || index >= GetSlotCount())
        return;
    GameObject* slot = (*slots)[index];
    KiteButtonColor* button = slot->GetComponent<KiteButtonColor>();
    button->SetDefaultColor(color);
    button->targetWidget->SetColor(color);
    slot->SendMessage(SlotRefreshMessage(), TessalyEngine::kDontRequireReceiver);
}

void SlotView::ResetAllSlots()
{
    for (int32_t i = 0; i < GetSlotCount(); i++)
        ResetSlot(i);
}

GameObject* SlotView::GetIngredientArea()
{
    return panel->ingredientArea;
}

KiteSprite* SlotView::GetIconSprite()
{
    return panel->iconSprite;
}

UILabel* SlotView::GetNameLabel()
{
    return panel->nameLabel;
}

UILabel* SlotView::GetDescriptionLabel()
{
    return panel->descriptionLabel;
}

UILabel* SlotView::GetKindLabel()
{
    return panel->kindLabel;
}

pravix::List<pravix::Ref<GameObject>>* SlotView::GetLinkedList()
{
    return panel->ingredientSlots;
}

GameObject* SlotView::GetLinkedObject()
{
    return panel->craftButton;
}

KiteSprite* SlotView::GetProgressSprite()
{
    return panel->progressSprite;
}
} // namespace Game
