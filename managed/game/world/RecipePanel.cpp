#include "managed/game/world/RecipePanel.h"

#include <iterator>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/AudioSource.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/AnalyticsEvents.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/AchievementReporter.h"
#include "managed/game/services/CraftRecipe.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/ItemCatalog.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/MemberItem.h"
#include "managed/game/services/MessageButton.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(RecipePanel, TessalyEngine::PravixBehaviour)
{
    c.StaticField("busy", &Game::RecipePanel::busy);
}

namespace Game
{
using pravix::String;
using TessalyEngine::Color;
using TessalyEngine::GameObject;

// Clears the busy flag and stops the loop sound on every way out of a run: its end, a throw, a stop.
struct RecipePanelRunGuard
{
    pravix::Ref<TessalyEngine::AudioSource> loop;
    RecipePanelRunGuard() { RecipePanel::busy = true; }
    RecipePanelRunGuard(const RecipePanelRunGuard&) = delete;
    RecipePanelRunGuard& operator=(const RecipePanelRunGuard&) = delete;
    ~RecipePanelRunGuard()
    {
        StopLoop();
        RecipePanel::busy = false;
    }
    void StopLoop()
    {
        if (!TessalyEngine::Object::IsAlive(loop))
            return;
        loop->Stop();
        TessalyEngine::Object::Destroy(loop->GetGameObject());
        loop = nullptr;
    }
};

RecipePanel::RecipePanel() : ingredientSlots(pravix::NewObject<pravix::List<pravix::Ref<GameObject>>>()) {}

String* RecipePanel::CountText(int32_t have, int32_t need)
{
    return String::Concat(String::Concat(pravix::Int32::ToString(have), pravix::Literal<"/">()),
                          pravix::Int32::ToString(need));
}

void RecipePanel::SetCraftTarget(String* target)
{
    craftButton->GetComponent<MessageButton>()->targetName = target;
}

void RecipePanel::Hide()
{
    extraObjectA->SetActive(false);
    extraObjectB->SetActive(false);
    GetTransform()->SetLocalPosition({57, 61, -4});
    SetCraftTarget(HiddenTargetName());
}

void RecipePanel::Show(CraftRecipe* shown)
{
    GetTransform()->SetLocalPosition({0, 61, -4});
    extraObjectA->SetActive(true);
    extraObjectB->SetActive(true);
    SetCraftTarget(WorkshopPanelName());
    recipe = shown;

    ItemCatalog* catalog = ItemCatalog::Instance();
    GameItem* product = catalog->GetItem(shown->productName);
    iconSprite->SetSpriteName(product->iconName);
    iconSprite->MakePixelPerfect();
    iconSprite->SetColor(product->GetColor());
    nameLabel->SetText(product->GetLocalizedName());
    descriptionLabel->SetText(String::Concat(DescriptionPrefix(), product->BuildDescription()));

    LanguageSettings* language = LanguageSettings::Instance();
    String* kind = String::Concat(
        language->GetTextOr(KindCaptionKey(), TextTableNames::General(), pravix::Literal<"">()), KindSeparator());
    MemberItem* memberItem = pravix::As<MemberItem>(product);
    const bool forOneMember =
        product->kind == 0 && (memberItem == nullptr || memberItem->memberId != MemberItem::kAnyMember);
    kindLabel->SetText(String::Concat(
        kind, forOneMember ? product->GetMemberText()
                           : language->GetTextOr(AnyMemberKey(), TextTableNames::General(), pravix::Literal<"">())));

    CraftRecipe::IngredientList* ingredients = shown->GetIngredients();
    if (ingredients->Count() == 0)
    {
        ingredientArea->SetActive(false);
        craftButton->SetActive(false);
        return;
    }
    ingredientArea->SetActive(true);
    bool all = true;
    PlayerProfile* profile = PlayerProfile::Instance();
    for (int32_t i = 0; i < kSlotCount; i++)
    {
        GameObject* slot = (*ingredientSlots)[i];
        CraftIngredient* ingredient = i < ingredients->Count() ? (*ingredients)[i].Get() : nullptr;
        GameItem* item = ingredient != nullptr && catalog->items->ContainsKey(ingredient->itemName)
                             ? catalog->GetItem(ingredient->itemName)
                             : nullptr;
        if (item == nullptr)
        {
            slot->SetActive(false);
            continue;
        }
        slot->SetActive(true);
        KiteSprite* sprite = slot->GetComponentInChildren<KiteSprite>(true);
        sprite->SetSpriteName(item->iconName);
        sprite->MakePixelPerfect();
        sprite->SetColor(Color(1, 1, 1, 1));
        const int32_t have = profile->CountAvailableItems(item->GetDisplayName(), false);
        const int32_t need = ingredient->count;
        UILabel* label = slot->GetComponentInChildren<UILabel>(true);
        label->SetText(CountText(have, need));
        label->SetColor(have < need ? Color(1, 0, 0, 1) : Color(0, 0, 0, 1));
        HoverTooltip* info = slot->GetComponent<HoverTooltip>();
        info->title = item->GetLocalizedName();
        info->description = item->BuildDescription();
        all = all && have >= need;
    }
    craftButton->SetActive(all);
}

void RecipePanel::Craft()
{
    StartCoroutine(MakeCraftRoutine(recipe).Get());
}

void RecipePanel::ReportCategory(int32_t category)
{
    // The achievement each crafted category reports, the first category's first.
    static constexpr void (AchievementReporter::*kReports[])() = {
        &AchievementReporter::ReportAchievement01, &AchievementReporter::ReportAchievement02,
        &AchievementReporter::ReportAchievement03, &AchievementReporter::ReportAchievement04,
        &AchievementReporter::ReportAchievement05};
    AchievementReporter* reporter = AchievementReporter::Instance();
    if (category >= 1 && category <= static_cast<int32_t>(std::size(kReports)))
        (reporter->*kReports[category - 1])();
}

pravix::Routine RecipePanel::MakeCraftRoutine(CraftRecipe* crafted)
{
    // A run that crafts nothing leaves no item of an earlier run for the caller to show.
    craftedItem = nullptr;
    if (!crafted->CanCraft())
        co_return;
    RecipePanelRunGuard run;
    craftedItem = crafted->Apply(nullptr);
    craftButton->SetActive(false);
    progressSprite->GetGameObject()->SetActive(true);
    progressSprite->SetFillAmount(0);
    run.loop = GameAudio::Instance()->Play(CraftLoopSound(), true, false, false, 0.35f, 1.0f, 0.0f);
    while (progressSprite->GetFillAmount() < 1)
    {
        progressSprite->SetFillAmount(progressSprite->GetFillAmount() +
                                      TessalyEngine::Time::GetDeltaTime() * kFillPerSecond);
        co_yield nullptr;
    }
    progressSprite->GetGameObject()->SetActive(false);
    run.StopLoop();
    GameAudio::Instance()->Play(CraftedSound(), false, false, false, 0.53f, 1.0f, 0.0f);
    // Refill and level-up recipes change an item the panel does not hold: nothing to report.
    if (craftedItem.Get() == nullptr)
        co_return;
    ReportCategory(craftedItem->category);
    AnalyticsEvents::SendCraftedItem(craftedItem->GetDisplayName());
}
} // namespace Game
