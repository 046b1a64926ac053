#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class GameItem;
class KiteSprite;
class UILabel;

// The screen after an entry: the stage and entry numbers, the points with their bonus part, the received
// items revealed slot by slot and a bar filling towards the score; the confirm control leaves it once the
// continue object shows. The result's items reach the inventory once, all of them, however often the
// screen shows it. Each item slot carries a sprite and a tooltip and a label below it. Main thread only.
class RewardRevealScreen : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(RewardRevealScreen, TessalyEngine::PravixBehaviour)
public:
    RewardRevealScreen();

    static constexpr int32_t kSlotCount = 8;
    static constexpr pravix::TextConstant<"StageClear"> HiddenPanelName{};
    static constexpr pravix::TextConstant<"Reward"> OwnPanelName{};
    static constexpr pravix::TextConstant<"SlotSummary"> NextPanelName{};
    static constexpr pravix::TextConstant<"RewardTheme"> MusicTrack{};
    static constexpr pravix::TextConstant<"Confirm"> ConfirmSound{};
    static constexpr pravix::TextConstant<"RewardStage"> SlotWordKey{};
    static constexpr pravix::TextConstant<"RewardEntry"> EntryWordKey{};
    static constexpr pravix::TextConstant<" + "> PlusText{};
    // The item added in front when the sixth stage bears its final name after its first entry.
    static constexpr int32_t kBonusSlot = 5;
    static constexpr pravix::TextConstant<"Homeward"> BonusSlotName{};
    static constexpr pravix::TextConstant<"Gear-Any-Crest"> BonusItemName{};
    static constexpr int32_t kBonusMember = 1;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    // A tap on the continue object: the confirm control's way on, for a touch screen.
    PRAVIX_MESSAGE(void, OnContinueButton);
    pravix::Routine MakeRevealRoutine();
    // "base" or "base + extra" for a score stored raised by the result bonus.
    static pravix::String* PointsText(int32_t score, float resultBonus);
    // A / B towards which the bar fills; empty for a maximum or a score of 0.
    static float TargetFill(int32_t score, int32_t maximum);

    PRAVIX_FIELD(headerLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(pointsLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(itemSlots, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<TessalyEngine::GameObject>>>);
    PRAVIX_FIELD(continueObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(fillBar, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    float animationTime = 0;

private:
    void Leave();
    static pravix::List<pravix::Ref<GameItem>>* ReceivedItems(bool& withBonus);
    void ShowSlot(TessalyEngine::GameObject* slot, GameItem* item);
};
} // namespace Game
