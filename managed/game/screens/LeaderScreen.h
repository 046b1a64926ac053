#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/screens/LeaderPerk.h"
#include "managed/game/screens/LeaderProfile.h"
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

    int32_t Points = 0;
    int32_t TotalPoints = 0;
    pravix::Ref<TessalyEngine::GameObject> selectionPanel;
    pravix::Ref<TessalyEngine::GameObject> perkPanel;
    pravix::Ref<UILabel> pointsLabel;
    pravix::Ref<UILabel> nameLabel;
    pravix::Ref<UILabel> descriptionLabel;
    pravix::Ref<UILabel> livesLabel;
    pravix::Ref<UILabel> priceLabel;
    pravix::Ref<UILabel> captionLabel;
    pravix::Ref<KiteSprite> leaderSprite;
    pravix::Ref<pravix::List<pravix::Ref<UILabel>>> perkTitles;
    pravix::Ref<pravix::List<pravix::Ref<UILabel>>> perkDescriptions;
    // Each label's parent is the perk's button: its sprite is the background, with a colour component and a
    // collider.
    pravix::Ref<pravix::List<pravix::Ref<UILabel>>> perkButtonLabels;
    pravix::Ref<pravix::List<pravix::Ref<UILabel>>> perkButtonNotes;
    pravix::Ref<pravix::List<pravix::Ref<KiteSprite>>> perkIcons;
    pravix::Ref<pravix::List<pravix::Ref<KiteSprite>>> portraits;
    pravix::Ref<UILabel> selectionName;
    pravix::Ref<UILabel> selectionDescription;
    pravix::Ref<UILabel> selectionPrice;
    pravix::Ref<pravix::List<pravix::Ref<KiteSprite>>> selectionPerkIcons;
    pravix::Ref<pravix::List<pravix::Ref<UILabel>>> selectionPerkTitles;
    pravix::Ref<pravix::List<pravix::Ref<UILabel>>> selectionPerkDescriptions;
    pravix::Ref<TessalyEngine::GameObject> chooseButton;
    pravix::Ref<pravix::List<pravix::Ref<LeaderProfile>>> Leaders;
    int32_t CurrentIndex = 0;
    pravix::Ref<LeaderPerk> SpecialPerk;
    pravix::Ref<KiteSprite> pointsFill;

private:
    void ShowPerkButton(int32_t position, LeaderPerk* perk);
    LeaderPerk* PerkAt(int32_t position);
    void LoadLeaders();
    void ResetPoints();
};
} // namespace Game
