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

    static constexpr pravix::TextConstant<"Leaders"> LeaderFolder{};
    static constexpr pravix::TextConstant<"Perks"> PerkFolder{};
    static constexpr pravix::TextConstant<"Perks/"> PerkPathPrefix{};
    static constexpr pravix::TextConstant<"specialPerk"> SpecialPerkKey{};
    static constexpr pravix::TextConstant<"leaderScreenVisited"> VisitedKey{};
    static constexpr pravix::TextConstant<"OnAbandonAnswer"> AbandonAnswerMessage{};
    static constexpr pravix::TextConstant<"OnChooseAnswer"> ChooseAnswerMessage{};
    static constexpr pravix::TextConstant<"Mission"> NextPanel{};
    static constexpr pravix::TextConstant<"PerkReturn"> GiveBackSound{};
    static constexpr pravix::TextConstant<"PerkTake"> TakeSound{};
    static constexpr pravix::TextConstant<"perkOwnedButton"> OwnedKey{};
    static constexpr pravix::TextConstant<"perkOwnedNote"> OwnedNoteKey{};
    static constexpr pravix::TextConstant<"perkBuy"> BuyKey{};
    static constexpr pravix::TextConstant<"perkCost"> CostKey{};
    static constexpr pravix::TextConstant<"leaderCoins"> CoinsKey{};
    static constexpr pravix::TextConstant<"leaderChosen"> ChosenKey{};
    static constexpr pravix::TextConstant<"leaderLife"> LifeKey{};
    static constexpr pravix::TextConstant<"leaderLives"> LivesKey{};
    static constexpr pravix::TextConstant<"leaderChooseTitle"> ChooseTitleKey{};
    static constexpr pravix::TextConstant<"leaderChooseText"> ChooseTextKey{};
    static constexpr pravix::TextConstant<"leaderOneLife"> OneLifeKey{};
    static constexpr pravix::TextConstant<"leaderThreeLives"> ThreeLivesKey{};
    static constexpr pravix::TextConstant<"leaderCancel"> CancelKey{};
    static constexpr pravix::TextConstant<"leaderAbandonTitle"> AbandonTitleKey{};
    static constexpr pravix::TextConstant<"leaderAbandonText"> AbandonTextKey{};
    static constexpr pravix::TextConstant<"leaderAbandon"> AbandonKey{};
    static constexpr pravix::TextConstant<"perkShortTitle"> ShortTitleKey{};
    static constexpr pravix::TextConstant<"perkShortText"> ShortTextKey{};
    static constexpr pravix::TextConstant<"perkShortButton"> ShortButtonKey{};

    // Three lives cost the price three times less the discount, halves to even.
    static int32_t ThreeLivesCost(LeaderProfile* leader);
    static bool IsOutsideSlotRange(LeaderPerk* perk);

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, OnChooseAnswer, int32_t button);
    PRAVIX_MESSAGE(void, OnAbandonAnswer, int32_t button);

    void ShowLeader(int32_t index);
    void LayoutCarousel();
    PRAVIX_MESSAGE(void, Step, int32_t delta);
    PRAVIX_MESSAGE(void, OnChoose);
    void RefreshPerks();
    PRAVIX_MESSAGE(void, OnPerkClicked, int32_t position);
    // Null when no perk is saved and none fits the current slot.
    LeaderPerk* GetSpecialPerk();
    PRAVIX_MESSAGE(void, OnBack);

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
