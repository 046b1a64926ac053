#include "managed/game/screens/LeaderScreen.h"

#include <algorithm>
#include <vector>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Collider.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextArray.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/services/AchievementReporter.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/uitoolkit/interaction/KiteButtonColor.h"

GAME_CLASS(LeaderScreen, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace leaderscreendetail
{
using pravix::String;
using TessalyEngine::Color;
using TessalyEngine::GameObject;

constexpr Color kOwnedColour(0.4f, 0.96f, 0.3f);
constexpr Color kAffordableColour(0.96f, 0.87f, 0.32f);
constexpr Color kShortColour(0.4f, 0.4f, 0.4f, 0.4f);
constexpr Color kBlack(0.0f, 0.0f, 0.0f);
constexpr Color kFaintBlack(0.0f, 0.0f, 0.0f, 0.4f);

String* Word(String* key)
{
    return LanguageSettings::Instance()->GetTextOr(key, LeaderProfile::TextTable(), key);
}

String* Whole(int32_t value)
{
    return pravix::Int32::ToString(value);
}

// The localised text with its "{0}", "{1}", … replaced in order.
String* Filled(String* key, std::initializer_list<String*> values)
{
    String* text = Word(key);
    int32_t index = 0;
    for (String* value : values)
        text = text->Replace(JoinTexts({pravix::Literal<"{">(), Whole(index++), pravix::Literal<"}">()}), value);
    return text;
}

String* CostLine(LeaderPerk* perk)
{
    return JoinTexts(
        {perk->GetDescription(), pravix::Literal<"\n">(), Filled(LeaderScreen::CostKey(), {Whole(perk->cost)})});
}

void ShowSprite(KiteSprite* sprite, String* name)
{
    if (sprite == nullptr)
        return;
    sprite->SetSpriteName(name);
    sprite->MakePixelPerfect();
}

template <class T> T* At(pravix::List<pravix::Ref<T>>* list, int32_t index)
{
    return list != nullptr && index >= 0 && index < list->Count() ? (*list)[index].Get() : nullptr;
}

void SetText(UILabel* label, String* text)
{
    if (label != nullptr)
        label->SetText(text);
}
} // namespace leaderscreendetail
using namespace leaderscreendetail;

LeaderScreen::LeaderScreen()
    : perkTitles(pravix::NewObject<pravix::List<pravix::Ref<UILabel>>>()),
      perkDescriptions(pravix::NewObject<pravix::List<pravix::Ref<UILabel>>>()),
      perkButtonLabels(pravix::NewObject<pravix::List<pravix::Ref<UILabel>>>()),
      perkButtonNotes(pravix::NewObject<pravix::List<pravix::Ref<UILabel>>>()),
      perkIcons(pravix::NewObject<pravix::List<pravix::Ref<KiteSprite>>>()),
      portraits(pravix::NewObject<pravix::List<pravix::Ref<KiteSprite>>>()),
      selectionPerkIcons(pravix::NewObject<pravix::List<pravix::Ref<KiteSprite>>>()),
      selectionPerkTitles(pravix::NewObject<pravix::List<pravix::Ref<UILabel>>>()),
      selectionPerkDescriptions(pravix::NewObject<pravix::List<pravix::Ref<UILabel>>>()),
      Leaders(pravix::NewObject<pravix::List<pravix::Ref<LeaderProfile>>>())
{
}

int32_t LeaderScreen::ThreeLivesCost(LeaderProfile* leader)
{
    return TessalyEngine::Mathf::RoundToInteger(static_cast<float>(leader->price) * 3.0f * (1.0f - leader->discount));
}

bool LeaderScreen::IsOutsideSlotRange(LeaderPerk* perk)
{
    const int32_t slot = PlayerProfile::GetCurrentSlot();
    return slot < perk->firstSlot || slot > perk->lastSlot;
}

void LeaderScreen::LoadLeaders()
{
    Leaders->Clear();
    auto* loaded = TessalyEngine::Resources::LoadAll<LeaderProfile>(LeaderFolder());
    for (int32_t i = 0; i < loaded->Length(); i++)
    {
        if ((*loaded)[i]->IsUnlocked())
            Leaders->Add((*loaded)[i]);
    }
    std::vector<pravix::Ref<LeaderProfile>> sorted;
    for (int32_t i = 0; i < Leaders->Count(); i++)
        sorted.push_back((*Leaders)[i]);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->unlockLevel < b->unlockLevel; });
    Leaders->Clear();
    for (auto& leader : sorted)
        Leaders->Add(leader);
}

void LeaderScreen::ResetPoints()
{
    PlayerProfile* profile = PlayerProfile::Instance();
    Points = TotalPoints = profile->GetBonusStats()->pointsN + profile->GetCounter();
}

void LeaderScreen::Start()
{
    GameDataStore::Instance()->SetBool(VisitedKey(), true);
    LoadLeaders();
    ResetPoints();
    if (PlayerProfile::Instance()->GetChosenPrefab() != nullptr)
    {
        RefreshPerks();
        return;
    }
    if (perkPanel != nullptr)
        perkPanel->SetActive(false);
    if (selectionPanel != nullptr)
        selectionPanel->SetActive(true);
    ShowLeader(0);
}

void LeaderScreen::Update()
{
    if (pointsFill == nullptr)
        return;
    // No points at all leave the bar empty rather than at 0 / 0.
    const float target = TotalPoints != 0 ? static_cast<float>(Points) / static_cast<float>(TotalPoints) : 0.0f;
    const float fill = pointsFill->GetFillAmount();
    pointsFill->SetFillAmount(fill + (target - fill) * 0.3f);
}

void LeaderScreen::ShowLeader(int32_t index)
{
    LeaderProfile* leader = At(Leaders.Get(), index);
    if (leader == nullptr)
        return;
    CurrentIndex = index;
    SetText(selectionName, leader->GetDisplayName());
    SetText(selectionDescription, leader->GetDescription());
    String* price = JoinTexts({Whole(leader->price), pravix::Literal<" ">(), Word(CoinsKey())});
    for (int32_t i = 0; i < leader->perks->Count(); i++)
    {
        LeaderPerk* perk = (*leader->perks)[i];
        ShowSprite(At(selectionPerkIcons.Get(), i), perk->iconSprite);
        SetText(At(selectionPerkTitles.Get(), i), perk->GetDisplayName());
        SetText(At(selectionPerkDescriptions.Get(), i), CostLine(perk));
    }
    LeaderProfile* chosen = PlayerProfile::Instance()->GetChosenPrefab();
    const bool isChosen =
        chosen != nullptr && *chosen->GetGameObject()->GetName() == *leader->GetGameObject()->GetName();
    if (isChosen)
        price = JoinTexts({price, pravix::Literal<" ">(), Word(ChosenKey())});
    if (chooseButton != nullptr)
        chooseButton->SetActive(!isChosen);
    SetText(selectionPrice, price);
    LayoutCarousel();
}

void LeaderScreen::LayoutCarousel()
{
    static constexpr float kScales[5] = {0.6f, 0.8f, 1.0f, 0.8f, 0.6f};
    for (int32_t slot = 0; slot < portraits->Count() && slot < 5; slot++)
    {
        KiteSprite* portrait = (*portraits)[slot];
        LeaderProfile* leader = At(Leaders.Get(), CurrentIndex - 2 + slot);
        portrait->GetGameObject()->SetActive(leader != nullptr);
        if (leader == nullptr)
            continue;
        ShowSprite(portrait, leader->spriteName);
        if (slot != 2)
            portrait->GetTransform()->SetLocalScale(TessalyEngine::Vector3(kScales[slot], kScales[slot], 1.0f));
    }
}

void LeaderScreen::Step(int32_t delta)
{
    const int32_t index = CurrentIndex + delta;
    if (index >= 0 && index < Leaders->Count())
        ShowLeader(index);
}

void LeaderScreen::OnChoose()
{
    LeaderProfile* chosen = PlayerProfile::Instance()->GetChosenPrefab();
    if (chosen != nullptr)
    {
        auto* options = TextArray({Word(AbandonKey()), Word(CancelKey())});
        PopupDialog::Show(GetGameObject(), Word(AbandonTitleKey()),
                          Filled(AbandonTextKey(), {chosen->GetDisplayName(), Whole(LeaderProfile::GetLivesLeft()),
                                                    Whole(chosen->price)}),
                          options, AbandonAnswerMessage());
        return;
    }
    LeaderProfile* leader = At(Leaders.Get(), CurrentIndex);
    if (leader == nullptr)
        return;
    // Ordered by the answers: 0 one life, 1 cancel, 2 three lives.
    auto* options = TextArray({Filled(OneLifeKey(), {Whole(leader->price)}), Word(CancelKey()),
                               Filled(ThreeLivesKey(), {Whole(ThreeLivesCost(leader))})});
    PopupDialog::Show(GetGameObject(), Word(ChooseTitleKey()), Filled(ChooseTextKey(), {leader->GetDisplayName()}),
                      options, ChooseAnswerMessage());
}

void LeaderScreen::OnChooseAnswer(int32_t button)
{
    LeaderProfile* leader = At(Leaders.Get(), CurrentIndex);
    if (button == 1 || leader == nullptr)
        return;
    PlayerProfile* profile = PlayerProfile::Instance();
    profile->SetChosenPrefab(leader->GetGameObject());
    const int32_t mode = button == 2 ? 3 : 1;
    LeaderProfile::SetLivesMode(mode);
    LeaderProfile::SetLivesLeft(mode);
    if (LeaderProfile* chosen = profile->GetChosenPrefab())
    {
        for (int32_t i = 0; i < 3 && i < chosen->perks->Count(); i++)
            (*chosen->perks)[i]->SetOwned(false);
        FlowController::AddExtraCost(chosen->GetRunCost());
    }
    RefreshPerks();
    if (mode == 3)
        AchievementReporter::Instance()->ReportAchievement24();
}

void LeaderScreen::OnAbandonAnswer(int32_t button)
{
    PlayerProfile* profile = PlayerProfile::Instance();
    LeaderProfile* chosen = profile->GetChosenPrefab();
    if (button != 0 || chosen == nullptr)
        return;
    profile->SetMaskedValue(profile->GetMaskedValue() - chosen->price);
    FlowController::AddExtraCost(chosen->price);
    FlowController::AddExtraCost(-chosen->GetRunCost());
    profile->SetChosenPrefab(nullptr);
    OnChoose();
}

LeaderPerk* LeaderScreen::PerkAt(int32_t position)
{
    LeaderProfile* leader = PlayerProfile::Instance()->GetChosenPrefab();
    if (leader == nullptr)
        return nullptr;
    if (position < 3)
        return At(leader->perks.Get(), position);
    return GetSpecialPerk();
}

void LeaderScreen::RefreshPerks()
{
    LeaderProfile* leader = PlayerProfile::Instance()->GetChosenPrefab();
    if (leader == nullptr)
        return;
    ResetPoints();
    if (perkPanel != nullptr)
        perkPanel->SetActive(true);
    if (selectionPanel != nullptr)
        selectionPanel->SetActive(false);

    SetText(nameLabel, leader->GetDisplayName());
    SetText(descriptionLabel, leader->GetDescription());
    ShowSprite(leaderSprite, leader->spriteName);
    const int32_t lives = LeaderProfile::GetLivesLeft();
    SetText(livesLabel, JoinTexts({Whole(lives), pravix::Literal<" ">(), Word(lives < 2 ? LifeKey() : LivesKey())}));
    SetText(priceLabel, JoinTexts({Whole(leader->GetRunCost()), pravix::Literal<" ">(), Word(CoinsKey())}));

    std::vector<LeaderPerk*> list;
    for (int32_t i = 0; i < leader->perks->Count(); i++)
        list.push_back((*leader->perks)[i]);
    if (LeaderPerk* special = GetSpecialPerk())
        list.push_back(special);
    bool allOwned = true;
    for (size_t i = 0; i < list.size(); i++)
    {
        const bool owned = list[i]->IsOwned();
        allOwned = allOwned && owned;
        if (owned && i < 4)
            Points -= list[i]->cost;
    }
    if (allOwned)
        AchievementReporter::Instance()->ReportAchievement17();
    for (int32_t j = 0; j < 4; j++)
        ShowPerkButton(j, j < static_cast<int32_t>(list.size()) ? list[static_cast<size_t>(j)] : nullptr);
    SetText(pointsLabel, JoinTexts({Whole(Points), pravix::Literal<" / ">(), Whole(TotalPoints)}));
}

void LeaderScreen::ShowPerkButton(int32_t position, LeaderPerk* perk)
{
    UILabel* buttonLabel = At(perkButtonLabels.Get(), position);
    GameObject* button = buttonLabel != nullptr ? buttonLabel->GetTransform()->GetParent()->GetGameObject() : nullptr;
    // A leader without a special perk for this slot shows no fourth button.
    if (button != nullptr)
        button->SetActive(perk != nullptr);
    if (perk == nullptr)
        return;
    SetText(At(perkTitles.Get(), position), perk->GetDisplayName());
    SetText(At(perkDescriptions.Get(), position), CostLine(perk));
    ShowSprite(At(perkIcons.Get(), position), perk->iconSprite);
    if (buttonLabel == nullptr)
        return;

    const bool owned = perk->IsOwned();
    const bool affordable = owned || perk->cost <= Points;
    const Color background = owned ? kOwnedColour : affordable ? kAffordableColour : kShortColour;
    buttonLabel->SetText(Word(owned ? OwnedKey() : BuyKey()));
    buttonLabel->SetColor(affordable ? kBlack : kFaintBlack);
    if (owned)
        SetText(At(perkButtonNotes.Get(), position), Word(OwnedNoteKey()));
    if (auto* sprite = button->GetComponent<KiteSprite>())
        sprite->SetColor(background);
    if (auto* colour = button->GetComponent<KiteButtonColor>())
    {
        colour->SetDefaultColor(background);
        colour->SetEnabled(affordable);
    }
    if (auto* collider = button->GetComponent<TessalyEngine::Collider>())
        collider->SetEnabled(affordable);
}

void LeaderScreen::OnPerkClicked(int32_t position)
{
    LeaderPerk* perk = PerkAt(position);
    if (perk == nullptr)
        return;
    if (perk->IsOwned())
    {
        perk->SetOwned(false);
        GameAudio::Instance()->Play(GiveBackSound(), false, false, false, 0.7f, 1.0f, 0.0f);
    }
    else if (perk->cost > Points)
    {
        auto* options = TextArray({Word(ShortButtonKey())});
        PopupDialog::Show(GetGameObject(), Word(ShortTitleKey()),
                          JoinTexts({pravix::Literal<"\n">(), Word(ShortTextKey())}), options, String::Empty());
    }
    else
    {
        perk->SetOwned(true);
        GameAudio::Instance()->Play(TakeSound(), false, false, false, 0.45f, 1.0f, 0.0f);
    }
    RefreshPerks();
}

LeaderPerk* LeaderScreen::GetSpecialPerk()
{
    GameDataStore* store = GameDataStore::Instance();
    if (SpecialPerk != nullptr && store->HasKey(SpecialPerkKey()))
        return SpecialPerk;
    if (store->HasKey(SpecialPerkKey()))
    {
        // The name comes from the save file: only a plain name inside the perk folder is loaded.
        String* name = store->GetString(SpecialPerkKey());
        if (name != nullptr && name->Length() > 0 && name->IndexOf(u'/') < 0 && name->IndexOf(u'\\') < 0 &&
            name->IndexOf(u'.') < 0)
        {
            auto* perk = TessalyEngine::Resources::Load<LeaderPerk>(String::Concat(PerkPathPrefix(), name));
            if (TessalyEngine::Object::IsAlive(perk))
            {
                SpecialPerk = perk;
                SpecialPerk->index = 3;
                return SpecialPerk;
            }
        }
    }
    auto* loaded = TessalyEngine::Resources::LoadAll<LeaderPerk>(PerkFolder());
    std::vector<LeaderPerk*> fitting;
    for (int32_t i = 0; i < loaded->Length(); i++)
    {
        if (!IsOutsideSlotRange((*loaded)[i]))
            fitting.push_back((*loaded)[i]);
    }
    if (fitting.empty())
        return nullptr;
    SpecialPerk = fitting[static_cast<size_t>(TessalyEngine::Random::Range(0, static_cast<int32_t>(fitting.size())))];
    SpecialPerk->index = 3;
    SpecialPerk->SetOwned(false);
    store->SetString(SpecialPerkKey(), SpecialPerk->GetGameObject()->GetName());
    return SpecialPerk;
}

void LeaderScreen::OnBack()
{
    if (PlayerProfile::Instance()->GetChosenPrefab() != nullptr)
    {
        RefreshPerks();
        return;
    }
    if (PanelRegistry* registry = PanelRegistry::Instance())
    {
        registry->HideObject(GetGameObject());
        registry->Show(NextPanel());
    }
}
} // namespace Game
