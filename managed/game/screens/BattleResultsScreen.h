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

    static pravix::String* OutcomeLogPrefix() { return pravix::Literal<"BattleResultsScreen: ">(); }
    static pravix::String* ClearedText() { return pravix::Literal<"stage cleared">(); }
    static pravix::String* LostText() { return pravix::Literal<"stage lost">(); }
    static pravix::String* GoalsText() { return pravix::Literal<"goals met ">(); }
    static pravix::String* GoalsOfText() { return pravix::Literal<" of ">(); }
    static pravix::String* ScoreText() { return pravix::Literal<"score ">(); }
    static pravix::String* RewardText() { return pravix::Literal<"reward ">(); }
    static pravix::String* PartSeparator() { return pravix::Literal<", ">(); }
    static pravix::String* NameSeparator() { return pravix::Literal<": ">(); }

    // The drawn words: keys of the text table, and the placeholders their numbers fill.
    static pravix::String* TextTable() { return pravix::Literal<"General">(); }
    static pravix::String* VictoryKey() { return pravix::Literal<"results.victory">(); }
    static pravix::String* DefeatKey() { return pravix::Literal<"results.defeat">(); }
    static pravix::String* GoalsKey() { return pravix::Literal<"results.goals">(); }
    static pravix::String* ScoreKey() { return pravix::Literal<"results.score">(); }
    static pravix::String* ContinueKey() { return pravix::Literal<"results.continue">(); }
    static pravix::String* RetryKey() { return pravix::Literal<"results.retry">(); }
    static pravix::String* MenuKey() { return pravix::Literal<"results.menu">(); }
    static pravix::String* MetPlaceholder() { return pravix::Literal<"{met}">(); }
    static pravix::String* CountPlaceholder() { return pravix::Literal<"{count}">(); }
    static pravix::String* ScorePlaceholder() { return pravix::Literal<"{score}">(); }
    static pravix::String* RewardPlaceholder() { return pravix::Literal<"{reward}">(); }

    static constexpr float kLineSeconds = 0.5f;

    // Empties the labels, labels and hides the buttons, reads the outcome and starts the reveal.
    PRAVIX_MESSAGE(void, Start);
    // Fills the labels in turn, saves the game, logs "BattleResultsScreen: <entry>: stage cleared, goals met
    // <m> of <n>, score <s>, reward <r>" (or "stage lost") and shows the outcome's buttons.
    pravix::Routine MakeRevealRoutine();
    // A run that ends on the shown results names its outcome once more, as its last line.
    PRAVIX_MESSAGE(void, OnApplicationQuit);
    // Continue: the scene is over.
    void OnContinueButton();
    // Retry, as the battle's result panel retries a lost battle: the hub takes up its record again, and the
    // scene is over.
    void OnRetryButton();
    // Menu, as the result panel's quit: the stage names the battle set aside come back, then the menu loads.
    void OnMenuButton();

    // The labels and buttons are the children of these names; a button's label is its child "Label".
    static pravix::String* HeadingName() { return pravix::Literal<"Heading">(); }
    static pravix::String* OutcomeName() { return pravix::Literal<"Outcome">(); }
    static pravix::String* GoalsName() { return pravix::Literal<"Goals">(); }
    static pravix::String* RewardName() { return pravix::Literal<"Reward">(); }
    static pravix::String* ContinueName() { return pravix::Literal<"Continue">(); }
    static pravix::String* RetryName() { return pravix::Literal<"Retry">(); }
    static pravix::String* MenuName() { return pravix::Literal<"Menu">(); }
    static pravix::String* ButtonLabelName() { return pravix::Literal<"Label">(); }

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
