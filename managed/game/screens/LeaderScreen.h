#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/services/LeaderPerk.h"
#include "managed/game/services/LeaderProfile.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
// Picks the run's leader from a carousel of the unlocked ones, then spends the run's points on its perks.
class LeaderScreen : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(LeaderScreen, TessalyEngine::PravixBehaviour)
public:
    LeaderScreen();

    static pravix::String* LeaderFolder() { return pravix::Literal<"Leaders">(); }
    static pravix::String* PerkFolder() { return pravix::Literal<"Perks">(); }
    static pravix::String* PerkPathPrefix() { return pravix::Literal<"Perks/">(); }
    static pravix::String* SpecialPerkKey() { return pravix::Literal<"specialPerk">(); }
    static pravix::String* VisitedKey() { return pravix::Literal<"leaderScreenVisited">(); }
    static pravix::String* AbandonAnswerMessage() { return pravix::Literal<"OnAbandonAnswer">(); }
    static pravix::String* ChooseAnswerMessage() { return pravix::Literal<"OnChooseAnswer">(); }
    static pravix::String* NextPanel() { return pravix::Literal<"Mission">(); }
    static pravix::String* GiveBackSound() { return pravix::Literal<"PerkReturn">(); }
    static pravix::String* TakeSound() { return pravix::Literal<"PerkTake">(); }
    static pravix::String* OwnedKey() { return pravix::Literal<"perkOwnedButton">(); }
    static pravix::String* OwnedNoteKey() { return pravix::Literal<"perkOwnedNote">(); }
    static pravix::String* BuyKey() { return pravix::Literal<"perkBuy">(); }
    static pravix::String* CostKey() { return pravix::Literal<"perkCost">(); }
    static pravix::String* CoinsKey() { return pravix::Literal<"leaderCoins">(); }
    static pravix::String* ChosenKey() { return pravix::Literal<"leaderChosen">(); }
    static pravix::String* LifeKey() { return pravix::Literal<"leaderLife">(); }
    static pravix::String* LivesKey() { return pravix::Literal<"leaderLives">(); }
    static pravix::String* ChooseTitleKey() { return pravix::Literal<"leaderChooseTitle">(); }
    static pravix::String* ChooseTextKey() { return pravix::Literal<"leaderChooseText">(); }
    static pravix::String* OneLifeKey() { return pravix::Literal<"leaderOneLife">(); }
    static pravix::String* ThreeLivesKey() { return pravix::Literal<"leaderThreeLives">(); }
    static pravix::String* CancelKey() { return pravix::Literal<"leaderCancel">(); }
    static pravix::String* AbandonTitleKey() { return pravix::Literal<"leaderAbandonTitle">(); }
    static pravix::String* AbandonTextKey() { return pravix::Literal<"leaderAbandonText">(); }
    static pravix::String* AbandonKey() { return pravix::Literal<"leaderAbandon">(); }
    static pravix::String* ShortTitleKey() { return pravix::Literal<"perkShortTitle">(); }
    static pravix::String* ShortTextKey() { return pravix::Literal<"perkShortText">(); }
    static pravix::String* ShortButtonKey() { return pravix::Literal<"perkShortButton">(); }

    // Three lives cost the price three times less the discount, halves to even.
    static int32_t ThreeLivesCost(LeaderProfile* leader);
    static bool IsOutsideSlotRange(LeaderPerk* perk);

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, OnChooseAnswer, int32_t button);
    PRAVIX_MESSAGE(void, OnAbandonAnswer, int32_t button);

    void ShowLeader(int32_t index);
    void LayoutCarousel();
    void Step(int32_t delta);
    void OnChoose();
    void RefreshPerks();
    void OnPerkClicked(int32_t position);
    // Null when no perk is saved and none fits the current slot.
    LeaderPerk* GetSpecialPerk();
    void OnBack();

    PRAVIX_FIELD(Points, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(TotalPoints, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(selectionPanel, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(perkPanel, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(pointsLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(nameLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(descriptionLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(livesLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(priceLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(captionLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(leaderSprite, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(perkTitles, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<UILabel>>>);
    PRAVIX_FIELD(perkDescriptions, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<UILabel>>>);
    // Each label's parent is the perk's button: its sprite is the background, with a colour component and a
    // collider.
    PRAVIX_FIELD(perkButtonLabels, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<UILabel>>>);
    PRAVIX_FIELD(perkButtonNotes, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<UILabel>>>);
    PRAVIX_FIELD(perkIcons, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<KiteSprite>>>);
    PRAVIX_FIELD(portraits, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<KiteSprite>>>);
    PRAVIX_FIELD(selectionName, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(selectionDescription, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(selectionPrice, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(selectionPerkIcons, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<KiteSprite>>>);
    PRAVIX_FIELD(selectionPerkTitles, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<UILabel>>>);
    PRAVIX_FIELD(selectionPerkDescriptions, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<UILabel>>>);
    PRAVIX_FIELD(chooseButton, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    pravix::Ref<pravix::List<pravix::Ref<LeaderProfile>>> Leaders;
    PRAVIX_FIELD(CurrentIndex, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(SpecialPerk, pravix::kFieldPublic, pravix::Ref<LeaderPerk>);
    PRAVIX_FIELD(pointsFill, pravix::kFieldPublic, pravix::Ref<KiteSprite>);

private:
    void ShowPerkButton(int32_t position, LeaderPerk* perk);
    LeaderPerk* PerkAt(int32_t position);
    void LoadLeaders();
    void ResetPoints();
};
} // namespace Game
