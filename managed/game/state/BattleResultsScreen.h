#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class UILabel;

// A battle's closing scene: its labels show, one every half second, the entry's name, its outcome from the
// profile's result record, the goals met over all its stages and the result's score and reward. Once all
// show it saves the game, logs the outcome and shows Continue, which ends the scene and with it the hub's
// wait on it; a run quit while it shows logs the outcome again as its last line. Main thread only.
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

    static pravix::String* ContinueName() { return pravix::Literal<"Continue">(); }
    static constexpr float kLineSeconds = 0.5f;

    // Empties the labels, hides Continue and starts the reveal.
    PRAVIX_MESSAGE(void, Start);
    // Fills the labels in turn, saves the game, logs "BattleResultsScreen: <entry>: stage cleared, goals met
    // <m> of <n>, score <s>, reward <r>" (or "stage lost") and shows Continue.
    pravix::Routine MakeRevealRoutine();
    // A run that ends on the shown results names its outcome once more, as its last line.
    PRAVIX_MESSAGE(void, OnApplicationQuit);
    // The Continue button's message: the scene is over.
    void OnContinueButton();

    // The labels are the children of these names.
    static pravix::String* HeadingName() { return pravix::Literal<"Heading">(); }
    static pravix::String* OutcomeName() { return pravix::Literal<"Outcome">(); }
    static pravix::String* GoalsName() { return pravix::Literal<"Goals">(); }
    static pravix::String* RewardName() { return pravix::Literal<"Reward">(); }
    // Goals met and goals counted at the last start.
    int32_t goalsMet = 0;
    int32_t goalCount = 0;
    // The outcome line once logged, else none.
    pravix::Ref<pravix::String> outcomeLine;

private:
    void CountGoals();
    TessalyEngine::GameObject* FindChild(pravix::String* name);
    // The text on the label of the named child, when there is one.
    void Show(pravix::String* child, pravix::String* text);
};
} // namespace Game
