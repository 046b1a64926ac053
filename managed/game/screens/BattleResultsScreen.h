#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class UILabel;

// A battle's closing scene: its labels show, one every half second, the entry's name, whether the battle
// was won or lost, the goals met over all its stages and the score and reward, in the words of the text
// tables. Once all show it saves the game, logs the outcome and shows its buttons: Continue after a won
// battle, which ends the scene and with it the hub's wait on it; Retry and Menu after a lost one, which take
// the recorded battle up again or leave for the menu. A run quit while it shows logs the outcome again as
// its last line. Main thread only.
class BattleResultsScreen : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(BattleResultsScreen, TessalyEngine::PravixBehaviour)
public:
    BattleResultsScreen() = default;

    static constexpr pravix::TextConstant<"BattleResultsScreen: "> OutcomeLogPrefix{};
    static constexpr pravix::TextConstant<"stage cleared"> ClearedText{};
    static constexpr pravix::TextConstant<"stage lost"> LostText{};
    static constexpr pravix::TextConstant<"goals met "> GoalsText{};
    static constexpr pravix::TextConstant<" of "> GoalsOfText{};
    static constexpr pravix::TextConstant<"score "> ScoreText{};
    static constexpr pravix::TextConstant<"reward "> RewardText{};
    static constexpr pravix::TextConstant<", "> PartSeparator{};
    static constexpr pravix::TextConstant<": "> NameSeparator{};

    // The drawn words: keys of the text table, and the placeholders their numbers fill.
    static constexpr pravix::TextConstant<"General"> TextTable{};
    static constexpr pravix::TextConstant<"results.victory"> VictoryKey{};
    static constexpr pravix::TextConstant<"results.defeat"> DefeatKey{};
    static constexpr pravix::TextConstant<"results.goals"> GoalsKey{};
    static constexpr pravix::TextConstant<"results.score"> ScoreKey{};
    static constexpr pravix::TextConstant<"results.continue"> ContinueKey{};
    static constexpr pravix::TextConstant<"results.retry"> RetryKey{};
    static constexpr pravix::TextConstant<"results.menu"> MenuKey{};
    static constexpr pravix::TextConstant<"{met}"> MetPlaceholder{};
    static constexpr pravix::TextConstant<"{count}"> CountPlaceholder{};
    static constexpr pravix::TextConstant<"{score}"> ScorePlaceholder{};
    static constexpr pravix::TextConstant<"{reward}"> RewardPlaceholder{};

    static constexpr float kLineSeconds = 0.5f;

    // Empties the labels, labels and hides the buttons, reads the outcome and starts the reveal.
    PRAVIX_MESSAGE(void, Start);
    // Fills the labels in turn, saves the game, logs "BattleResultsScreen: <entry>: stage cleared, goals met
    // <m> of <n>, score <s>, reward <r>" (or "stage lost") and shows the outcome's buttons.
    pravix::Routine MakeRevealRoutine();
    // Continue: the scene is over.
    PRAVIX_MESSAGE(void, OnContinueButton);
    // Retry, as the battle's result panel retries a lost battle: the hub takes up its record again, and the
    // scene is over.
    PRAVIX_MESSAGE(void, OnRetryButton);
    // Menu, as the result panel's quit: the stage names the battle set aside come back, then the menu loads.
    PRAVIX_MESSAGE(void, OnMenuButton);

    // The labels and buttons are the children of these names; a button's label is its child "Label".
    static constexpr pravix::TextConstant<"Heading"> HeadingName{};
    static constexpr pravix::TextConstant<"Outcome"> OutcomeName{};
    static constexpr pravix::TextConstant<"Goals"> GoalsName{};
    static constexpr pravix::TextConstant<"Reward"> RewardName{};
    static constexpr pravix::TextConstant<"Continue"> ContinueName{};
    static constexpr pravix::TextConstant<"Retry"> RetryName{};
    static constexpr pravix::TextConstant<"Menu"> MenuName{};
    static constexpr pravix::TextConstant<"Label"> ButtonLabelName{};

    // What the last start read: whether the battle was lost, the goals met and counted, the score and the
    // reward. A lost battle earns no reward; its score is the points the battle carried when it fell.
    bool lost = false;
    int32_t goalsMet = 0;
    int32_t goalCount = 0;
    int32_t score = 0;
    int32_t reward = 0;
    // The outcome line once logged, else none.
    pravix::Ref<pravix::String> outcomeLine;

private:
    void ReadOutcome();
    void CountGoals();
    TessalyEngine::GameObject* FindChild(pravix::String* name);
    // The text on the label of the named child, when there is one.
    void Show(pravix::String* child, pravix::String* text);
    // The button's label from the text table; the button starts hidden.
    void PrepareButton(pravix::String* button, pravix::String* key);
    void SetButtonShown(pravix::String* button, bool shown);
};
} // namespace Game
