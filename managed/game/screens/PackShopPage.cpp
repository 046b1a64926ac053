#include "managed/game/screens/PackShopPage.h"

#include <cmath>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/CultureInfo.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/AudioSource.h"
#include "managed/engine/Collider.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Random.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/battle/RecipeListPage.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextArray.h"
#include "managed/game/screens/ItemPack.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/ItemCatalog.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/RecipePanel.h"
#include "managed/game/world/SlotView.h"

GAME_CLASS(PackShopPage, TessalyEngine::PravixBehaviour)
{
    c.Method("SelectSlot", &Game::PackShopPage::Select);
}

namespace Game
{
using pravix::String;
using TessalyEngine::Color;
using TessalyEngine::GameObject;

// Clears the busy flag however an opening ends: its end, a throw, the page's routines stopped.
struct PackShopRunGuard
{
    PackShopRunGuard() { RecipePanel::busy = true; }
    PackShopRunGuard(const PackShopRunGuard&) = delete;
    PackShopRunGuard& operator=(const PackShopRunGuard&) = delete;
    ~PackShopRunGuard() { RecipePanel::busy = false; }
};

namespace
{
GameObject* PackSlotChild(GameObject* slot, String* path)
{
    return slot->GetTransform()->Find(path)->GetGameObject();
}

String* PriceText(float price)
{
    return pravix::Single::ToString(price, pravix::CultureInfo::InvariantCulture());
}

void ShowItemIn(KiteSprite* sprite, GameItem* item)
{
    sprite->SetSpriteName(item->iconName);
    sprite->MakePixelPerfect();
    sprite->SetColor(Color(1, 1, 1, 1));
}
} // namespace

PackShopPage::PackShopPage()
    : packs(pravix::NewObject<PackList>()), resultSlots(pravix::NewObject<pravix::List<pravix::Ref<GameObject>>>())
{
}

float PackShopPage::ShownPrice(ItemPack* pack, float reduction)
{
    return static_cast<float>(pack->amount) * (1.0f - reduction);
}

int32_t PackShopPage::ChargedPrice(ItemPack* pack, float reduction)
{
    return static_cast<int32_t>(std::floor(ShownPrice(pack, reduction)));
}

float PackShopPage::Reduction()
{
    return PlayerProfile::Instance()->GetBonusStats()->extra21;
}

int32_t PackShopPage::PickEntry(ItemPack* pack, int32_t roll)
{
    for (int32_t i = 0; i < pack->entries->Count(); i++)
    {
        roll -= (*pack->entries)[i]->weight;
        if (roll < 0)
            return i;
    }
    return pack->entries->Count() - 1;
}

bool PackShopPage::CanDraw(ItemPack* pack)
{
    ItemCatalog* catalog = ItemCatalog::Instance();
    catalog->GetAllItems();
    if (pack->entries->Count() == 0)
        return false;
    for (int32_t i = 0; i < pack->entries->Count(); i++)
    {
        ItemPackEntry* entry = (*pack->entries)[i];
        if (entry->weight <= 0 || entry->itemName.Get() == nullptr || !catalog->items->ContainsKey(entry->itemName))
            return false;
    }
    return true;
}

PackShopPage::PackList* PackShopPage::Offered(PackList* all, int32_t currentSlot)
{
    auto* offered = pravix::NewObject<PackList>();
    for (int32_t i = 0; i < all->Count(); i++)
    {
        ItemPack* pack = (*all)[i];
        if (pack->requiredSlot > currentSlot)
            continue;
        // Inserted after every pack of the same or a lower slot, so the folder's order holds among equals.
        int32_t at = offered->Count();
        while (at > 0 && (*offered)[at - 1]->requiredSlot > pack->requiredSlot)
            at--;
        offered->Insert(at, pack);
    }
    return offered;
}

void PackShopPage::SetOwner(pravix::Object* screen)
{
    owner = pravix::Cast<SlotView>(screen);
    owner->pageLabel->GetGameObject()->SetActive(false);
    auto* all = pravix::NewObject<PackList>();
    auto* loaded = TessalyEngine::Resources::LoadAll(PackFolder());
    for (int32_t i = 0; i < loaded->Length(); i++)
        all->Add(pravix::Cast<GameObject>(loaded->Data()[i].Get())->GetComponent<ItemPack>());
    packs = Offered(all, PlayerProfile::GetCurrentSlot());
    owner->GetLinkedObject()->SetActive(false);
    resultArea->SetActive(false);
    owner->GetIngredientArea()->SetActive(true);
    owner->GetKindLabel()->SetText(String::Empty());
    FillSlots();
    Select(0);
}

void PackShopPage::FillSlots()
{
    owner->ResetAllSlots();
    const float reduction = Reduction();
    for (int32_t i = 0; i < owner->GetSlotCount(); i++)
    {
        GameObject* slot = (*owner->slots)[i];
        KiteSprite* icon = PackSlotChild(slot, RecipeListPage::IconPath())->GetComponent<KiteSprite>();
        GameObject* price = PackSlotChild(slot, RecipeListPage::MarkerPath());
        icon->SetColor(Color(1, 1, 1, 1));
        PackSlotChild(slot, RecipeListPage::FramePath())
            ->GetComponent<KiteSprite>()
            ->SetColor(Color(0.7f, 0.7f, 0.7f, 1));
        auto* collider = slot->GetComponent<TessalyEngine::Collider>();
        if (i < packs->Count())
        {
            ItemPack* pack = (*packs)[i];
            collider->SetEnabled(true);
            owner->PaintSlot(i, Color(1, 1, 1, 1));
            icon->SetSpriteName(pack->iconSprite);
            icon->MakePixelPerfect();
            price->SetActive(true);
            price->GetComponent<UILabel>()->SetText(PriceText(ShownPrice(pack, reduction)));
        }
        else
        {
            owner->PaintSlot(i, Color(1, 1, 1, 0.2f));
            icon->SetSpriteName(String::Empty());
            collider->SetEnabled(false);
            price->SetActive(false);
        }
        PackSlotChild(slot, RecipeListPage::CountPath())->SetActive(false);
    }
}

void PackShopPage::Select(int32_t slot)
{
    owner->ResetSlot(selectedIndex);
    selectedIndex = slot;
    owner->HighlightSlot(slot);
    // Without packs (or past them) there is nothing to describe; the offer stays as it was.
    if (slot < 0 || slot >= packs->Count())
        return;
    ItemPack* pack = (*packs)[slot];
    KiteSprite* icon = owner->GetIconSprite();
    icon->SetSpriteName(pack->iconSprite);
    icon->MakePixelPerfect();
    icon->SetColor(Color(1, 1, 1, 1));
    owner->GetNameLabel()->SetText(String::Concat(TextPrefix(), pack->GetLocalizedName()));
    owner->GetDescriptionLabel()->SetText(
        String::Concat(String::Concat(String::Concat(TextPrefix(), pack->GetLocalizedDescription()), LineSeparator()),
                       PriceText(ShownPrice(pack, Reduction()))));

    ItemCatalog* catalog = ItemCatalog::Instance();
    auto* ingredientSlots = owner->GetLinkedList();
    for (int32_t j = 0; j < ingredientSlots->Count(); j++)
    {
        GameObject* shown = (*ingredientSlots)[j];
        GameItem* item = j < pack->entries->Count() && j < kShownContents
                             ? catalog->GetItem((*pack->entries)[j]->itemName)
                             : nullptr;
        shown->SetActive(item != nullptr);
        if (item == nullptr)
            continue;
        ShowItemIn(shown->GetComponentInChildren<KiteSprite>(true), item);
        UILabel* label = shown->GetComponentInChildren<UILabel>(true);
        label->SetText(item->GetLocalizedName());
        label->SetColor(Color(0, 0, 0, 1));
        HoverTooltip* info = shown->GetComponent<HoverTooltip>();
        info->title = item->GetLocalizedName();
        info->description = item->BuildDescription();
    }
    offerArea->SetActive(true);
}

void PackShopPage::Buy()
{
    StartCoroutine(MakeOpenRoutine().Get());
}

pravix::Routine PackShopPage::MakeOpenRoutine()
{
    if (selectedIndex < 0 || selectedIndex >= packs->Count())
        co_return;
    ItemPack* pack = (*packs)[selectedIndex];
    const int32_t cost = ChargedPrice(pack, Reduction());
    PlayerProfile* profile = PlayerProfile::Instance();
    if (profile->GetMaskedValue() < cost)
    {
        auto* options = TextArray({OkOption()});
        PopupDialog::Show(nullptr, LanguageManager::Get(ShortTitleKey(), TextTableNames::General()),
                          LanguageManager::Get(ShortTextKey(), TextTableNames::General()), options, String::Empty());
        co_return;
    }
    // A pack the draw cannot finish would take the money and give nothing.
    if (!CanDraw(pack))
    {
        TessalyEngine::Debug::WriteError(String::Concat(
            pravix::Literal<"PackShopPage: the pack cannot be drawn from: ">(), pack->GetGameObject()->GetName()));
        co_return;
    }
    PackShopRunGuard run;
    offerArea->SetActive(false);
    resultArea->SetActive(true);
    buyButton->SetActive(false);
    for (int32_t i = 0; i < resultSlots->Count(); i++)
        (*resultSlots)[i]->SetActive(false);
    TessalyEngine::AudioSource* loop =
        GameAudio::Instance()->Play(RecipePanel::CraftLoopSound(), true, false, false, 0.35f, 1.0f, 0.0f);
    if (loop != nullptr)
        TessalyEngine::Object::Destroy(loop->GetGameObject(), kDraws * kRevealSeconds + kRevealSeconds);

    int32_t total = 0;
    for (int32_t i = 0; i < pack->entries->Count(); i++)
        total += (*pack->entries)[i]->weight;
    ItemCatalog* catalog = ItemCatalog::Instance();
    auto* results = pravix::NewObject<pravix::List<pravix::Ref<GameItem>>>();
    for (int32_t draw = 0; draw < kDraws; draw++)
    {
        ItemPackEntry* entry = (*pack->entries)[PickEntry(pack, TessalyEngine::Random::Range(0, total))];
        GameItem* item = catalog->GetItem(entry->itemName);
        profile->AddItems(item->GetDisplayName(), 1);
        results->Add(item);
    }
    profile->SetMaskedValue(profile->GetMaskedValue() - cost);

    for (int32_t n = 0; n < results->Count(); n++)
    {
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kRevealSeconds);
        GameObject* slot = (*resultSlots)[n];
        slot->SetActive(true);
        UILabel* label = slot->GetComponentInChildren<UILabel>(true);
        label->SetText((*results)[n]->GetLocalizedName());
        label->SetColor(Color(0, 0, 0, 1));
        KiteSprite* sprite = slot->GetComponentInChildren<KiteSprite>(true);
        sprite->SetSpriteName((*results)[n]->iconName);
        sprite->MakePixelPerfect();
        TweenEngine::StartAmountTween(sprite->GetGameObject(), {0.4f, 0.4f, 0}, kRevealSeconds);
    }
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kRevealSeconds);
    buyButton->SetActive(true);
    offerArea->SetActive(true);
    GameAudio::Instance()->Play(RecipePanel::CraftedSound(), false, false, false, 0.53f, 1.0f, 0.0f);
    Select(selectedIndex);
}

void PackShopPage::CloseResults()
{
    resultArea->SetActive(false);
}

void PackShopPage::StopRoutines()
{
    StopAllCoroutines();
}
} // namespace Game
