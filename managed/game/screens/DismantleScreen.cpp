#include "managed/game/screens/DismantleScreen.h"

#include <algorithm>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/AudioSource.h"
#include "managed/engine/Collider.h"
#include "managed/engine/Random.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/battle/RepairScreen.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextByIndex.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/services/CraftRecipe.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/GeneralText.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/ItemCatalog.h"
#include "managed/game/services/MemberItem.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/RecipePanel.h"
#include "managed/game/world/SlotView.h"

GAME_CLASS(DismantleScreen, TessalyEngine::PravixBehaviour)
{
    // The workshop screen's messages to the page it shows: its owner, then its slots' taps.
    c.Method("SelectSlot", &Game::DismantleScreen::Select);
}

namespace Game
{
using pravix::String;
using TessalyEngine::Color;
using TessalyEngine::GameObject;
using TessalyEngine::Object;

namespace
{
constexpr float kDefaultChances[DismantleScreen::kChanceCount] = {1.0f, 0.75f, 0.5f, 0.3f, 0.15f, 0.05f};

GameObject* DismantleChild(GameObject* slot, String* path)
{
    TessalyEngine::Transform* found = slot->GetTransform()->Find(path);
    return found != nullptr ? found->GetGameObject() : nullptr;
}

} // namespace

// Clears the busy flag and stops the work sound on every way out of a run.
struct DismantleRunGuard
{
    pravix::Ref<TessalyEngine::AudioSource> loop;
    DismantleRunGuard() { RecipePanel::busy = true; }
    DismantleRunGuard(const DismantleRunGuard&) = delete;
    DismantleRunGuard& operator=(const DismantleRunGuard&) = delete;
    ~DismantleRunGuard()
    {
        if (Object::IsAlive(loop))
            Object::Destroy(loop->GetGameObject());
        RecipePanel::busy = false;
    }
};

DismantleScreen::DismantleScreen()
    : recipes(pravix::NewObject<RecipeList>()), items(pravix::NewObject<ItemList>()),
      chances(pravix::Array<float>::New(kChanceCount))
{
    for (int32_t i = 0; i < kChanceCount; i++)
        (*chances)[i] = kDefaultChances[i];
}

String* DismantleScreen::SlotText(int32_t slot)
{
    return TextByIndex(slot, {pravix::Literal<"Head">(), pravix::Literal<"Body">(), pravix::Literal<"Art">()},
                       pravix::Literal<"Other">());
}

void DismantleScreen::SetOwner(pravix::Object* screen)
{
    Open(pravix::Cast<SlotView>(screen));
}

void DismantleScreen::Open(SlotView* workshop)
{
    panel = workshop;
    recipes = pravix::NewObject<RecipeList>();
    for (int32_t i = 0; i < workshop->recipes->Count(); i++)
    {
        if ((*workshop->recipes)[i]->kind == CraftRecipe::kDismantle)
            recipes->Add((*workshop->recipes)[i]);
    }
    items = pravix::NewObject<ItemList>();
    ItemList* inventory = PlayerProfile::Instance()->inventory;
    for (int32_t i = 0; i < inventory->Count(); i++)
    {
        GameItem* item = (*inventory)[i];
        if (item->kind == 0 && item->ownerIndex < 0)
            items->Add(item);
    }
    if (items->Count() > 1)
    {
        pravix::Ref<GameItem>* first = items->Items()->Data();
        std::stable_sort(first, first + items->Count(),
                         [](const pravix::Ref<GameItem>& a, const pravix::Ref<GameItem>& b)
                         { return RepairScreen::SortKey(a) < RepairScreen::SortKey(b); });
    }
    if (KiteSprite* bar = panel->GetProgressSprite())
    {
        auto* labels = bar->GetGameObject()->CollectComponentsInChildren<UILabel>(true);
        for (int64_t i = 0; i < labels->Length(); i++)
        {
            if (*(*labels)[i]->GetGameObject()->GetName() == *CaptionName())
                (*labels)[i]->SetText(GeneralText(CaptionKey()));
        }
    }
    if (panel->pageLabel.Get() != nullptr)
        panel->pageLabel->GetGameObject()->SetActive(true);
    if (GameObject* details = panel->GetIngredientArea())
        details->SetActive(true);
    ShowPage(0);
}

int32_t DismantleScreen::PageCount()
{
    const int32_t slots = std::max(1, panel->GetSlotCount());
    return std::max(1, (items->Count() + slots - 1) / slots);
}

void DismantleScreen::ShowPage(int32_t shownPage)
{
    panel->ResetAllSlots();
    const int32_t pages = PageCount();
    page = std::clamp(shownPage, 0, pages - 1);
    if (UILabel* label = panel->pageLabel)
        label->SetText(JoinTexts({pravix::Int32::ToString(page + 1), PageSeparator(), pravix::Int32::ToString(pages)}));
    const int32_t slots = panel->GetSlotCount();
    for (int32_t i = 0; i < slots; i++)
    {
        GameObject* slot = (*panel->slots)[i];
        const int32_t index = page * slots + i;
        GameItem* item = index < items->Count() ? (*items)[index].Get() : nullptr;
        if (auto* collider = slot->GetComponent<TessalyEngine::Collider>())
            collider->SetEnabled(item != nullptr);
        for (String* marker : {RepairScreen::MarkerPath(), RepairScreen::OwnerPath()})
        {
            if (GameObject* found = DismantleChild(slot, marker))
                found->SetActive(false);
        }
        GameObject* frame = DismantleChild(slot, RepairScreen::FramePath());
        GameObject* icon = DismantleChild(slot, RepairScreen::IconPath());
        const Color kind = item != nullptr ? item->GetKindColor() : Color(1, 1, 1, 1);
        if (frame != nullptr)
            frame->GetComponent<KiteWidget>()->SetColor(Color(kind.r, kind.g, kind.b, item != nullptr ? 0.5f : 0.2f));
        // An empty slot fades as a whole: its own plate too, which the slots' reset left white.
        if (item == nullptr)
            panel->PaintSlot(i, Color(1, 1, 1, 0.2f));
        if (icon != nullptr)
        {
            auto* sprite = icon->GetComponent<KiteSprite>();
            sprite->SetSpriteName(item != nullptr ? item->iconName.Get() : String::Empty());
            if (item != nullptr)
                sprite->SetColor(item->GetColor());
        }
    }
    selectedIndex = page * slots;
    Select(0);
}

void DismantleScreen::Select(int32_t slot)
{
    const int32_t slots = std::max(1, panel->GetSlotCount());
    panel->ResetSlot(selectedIndex % slots);
    panel->HighlightSlot(slot);
    selectedIndex = slot + page * slots;
    recipe = nullptr;
    if (selectedIndex >= items->Count())
    {
        ShowEmptySelection();
        return;
    }
    GameItem* item = (*items)[selectedIndex];
    String* name = JoinTexts({RecipePrefix(), SlotText(GameItem::AsDerived(item)->slot), RecipeSeparator(),
                              pravix::Int32::ToString(item->level)});
    for (int32_t i = 0; i < recipes->Count() && recipe.Get() == nullptr; i++)
    {
        if (*(*recipes)[i]->GetGameObject()->GetName() == *name)
            recipe = (*recipes)[i];
    }
    KiteSprite* icon = panel->GetIconSprite();
    icon->SetSpriteName(item->iconName);
    icon->SetColor(item->GetColor());
    panel->GetNameLabel()->SetText(
        JoinTexts({TitlePrefix(), GeneralText(TitleKey()), TitleSeparator(), item->GetLocalizedName()}));
    panel->GetDescriptionLabel()->SetText(item->BuildDescription());
    ShowParts(recipe);
    startButton->SetActive(recipe.Get() != nullptr);
}

void DismantleScreen::ShowEmptySelection()
{
    panel->GetIconSprite()->SetSpriteName(String::Empty());
    panel->GetNameLabel()->SetText(GeneralText(EmptySelectionKey()));
    panel->GetDescriptionLabel()->SetText(String::Empty());
    ShowParts(nullptr);
    startButton->SetActive(false);
}

void DismantleScreen::ShowParts(CraftRecipe* shown)
{
    auto* partSlots = panel->GetLinkedList();
    auto* parts = shown != nullptr ? shown->GetIngredients() : nullptr;
    const int32_t count = parts != nullptr ? std::min(parts->Count(), kShownParts) : 0;
    ItemCatalog* catalog = ItemCatalog::Instance();
    for (int32_t i = 0; i < partSlots->Count(); i++)
    {
        GameObject* slot = (*partSlots)[i];
        slot->SetActive(i < count);
        if (i >= count)
            continue;
        UILabel* label = slot->GetComponentInChildren<UILabel>(true);
        label->SetText(String::Concat(pravix::Single::ToString((*chances)[i] * 100.0f, nullptr), PercentText()));
        label->SetColor(Color(0, 0, 0, 1));
        KiteSprite* sprite = slot->GetComponentInChildren<KiteSprite>(true);
        sprite->SetColor(Color(1, 1, 1, 1));
        auto* tip = slot->GetComponent<HoverTooltip>();
        String* partName = (*parts)[i]->itemName;
        GameItem* part =
            i < kShownParts - 1 && catalog->items->ContainsKey(partName) ? catalog->GetItem(partName) : nullptr;
        sprite->SetSpriteName(part != nullptr ? part->iconName.Get() : PlaceholderSprite());
        if (tip == nullptr)
            continue;
        if (part != nullptr)
        {
            tip->title = part->GetLocalizedName();
            tip->description = part->BuildDescription();
        }
        else if (i < kShownParts - 1)
        {
            tip->title = String::Concat(MissingPartTip(), partName);
            tip->description = String::Empty();
        }
        else
        {
            tip->title = GeneralText(LastPartTitleKey());
            tip->description = GeneralText(LastPartTextKey());
        }
    }
}

void DismantleScreen::ChangePage(int32_t step)
{
    ShowPage(std::clamp(page + step, 0, PageCount() - 1));
}

void DismantleScreen::StartDismantle()
{
    StartCoroutine(MakeDismantleRoutine().Get());
}

void DismantleScreen::ShowRoll(int32_t part, GameItem* gained, bool known, bool rolledWell)
{
    auto* partSlots = panel->GetLinkedList();
    if (part >= kShownParts || part >= partSlots->Count())
        return;
    GameObject* slot = (*partSlots)[part];
    UILabel* label = slot->GetComponentInChildren<UILabel>(true);
    KiteSprite* sprite = slot->GetComponentInChildren<KiteSprite>(true);
    if (!rolledWell)
    {
        label->SetText(LostText());
        label->SetColor(Color(1, 0, 0, 1));
        sprite->SetColor(Color(0.7f, 0.7f, 0.7f, 1));
        return;
    }
    if (!known)
    {
        label->SetText(MissingPartText());
        return;
    }
    label->SetText(GainedText());
    label->SetColor(Color(0.2f, 0.5f, 0.1f, 1));
    sprite->SetSpriteName(gained->iconName);
    TweenEngine::StartPunchPosition(sprite->GetGameObject(), TessalyEngine::Vector3(0.4f, 0.4f, 0), 0.5f);
}

pravix::Routine DismantleScreen::MakeDismantleRoutine()
{
    if (recipe.Get() == nullptr || selectedIndex >= items->Count())
        co_return;
    DismantleRunGuard run;
    pravix::Ref<CraftRecipe> taken = recipe;
    pravix::Ref<GameItem> item = (*items)[selectedIndex];
    auto* parts = taken->GetIngredients();
    const int32_t count = parts->Count();
    startButton->SetActive(false);
    KiteSprite* bar = panel->GetProgressSprite();
    bar->GetGameObject()->SetActive(true);
    bar->SetFillAmount(0);
    const float total = kStepSeconds * static_cast<float>(count + 2);
    float timer = 0;
    int32_t step = 0;
    run.loop = GameAudio::Instance()->Play(WorkSound(), true, false, false, 0.35f, 1.0f, 0.0f);
    PlayerProfile* profile = PlayerProfile::Instance();
    ItemCatalog* catalog = ItemCatalog::Instance();
    while (bar->GetFillAmount() < 1)
    {
        const float dt = TessalyEngine::Time::GetDeltaTime();
        bar->SetFillAmount(bar->GetFillAmount() + dt / total);
        timer += dt;
        if (timer >= kStepSeconds)
        {
            if (step < count)
            {
                // A part past the chance table never comes out.
                const float chance = step < kChanceCount ? (*chances)[step] : 0.0f;
                const bool rolledWell = GivesPart(TessalyEngine::Random::Range(0.0f, 1.0f), chance);
                String* name = (*parts)[step]->itemName;
                const bool known = catalog->items->ContainsKey(name);
                GameItem* gained = rolledWell && known ? profile->AddItems(name, 1) : nullptr;
                ShowRoll(step, gained, known, rolledWell);
            }
            step++;
            timer = 0;
        }
        co_yield nullptr;
    }
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kStepSeconds);
    bar->GetGameObject()->SetActive(false);
    startButton->SetActive(true);
    if (Object::IsAlive(run.loop))
        Object::Destroy(run.loop->GetGameObject());
    GameAudio::Instance()->Play(FinishSound(), false, false, false, 0.53f, 1.0f, 0.0f);
    if (const int32_t at = items->IndexOf(item); at >= 0)
        items->RemoveAt(at);
    profile->RemoveItem(item);
    profile->SetCounter(profile->GetCounter() + profile->GetBonusStats()->dismantleBonus);
    ShowPage(page);
}
} // namespace Game
