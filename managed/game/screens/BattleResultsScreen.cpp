#include "managed/game/screens/BattleResultsScreen.h"

#include <utility>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/StringBuilder.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/state/BattleResultPanel.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(BattleResultsScreen, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;

TessalyEngine::GameObject* BattleResultsScreen::FindChild(String* name)
{
    TessalyEngine::Transform* found = GetTransform()->Find(name);
    return found != nullptr ? found->GetGameObject() : nullptr;
}

void BattleResultsScreen::Show(String* child, String* text)
{
    TessalyEngine::GameObject* found = FindChild(child);
    UILabel* label = found != nullptr ? found->GetComponent<UILabel>() : nullptr;
    if (label != nullptr)
        label->SetText(text);
}

void BattleResultsScreen::PrepareButton(String* button, String* key)
{
    TessalyEngine::GameObject* found = FindChild(button);
    if (found == nullptr)
        return;
    TessalyEngine::Transform* label = found->GetTransform()->Find(ButtonLabelName());
    if (UILabel* text = label != nullptr ? label->GetGameObject()->GetComponent<UILabel>() : nullptr)
        text->SetText(LanguageManager::Get(key, TextTable()));
    found->SetActive(false);
}

void BattleResultsScreen::SetButtonShown(String* button, bool shown)
{
    if (TessalyEngine::GameObject* found = FindChild(button))
        found->SetActive(shown);
}

void BattleResultsScreen::CountGoals()
{
    goalsMet = 0;
    goalCount = 0;
    ContentEntry* entry = ContentDatabase::currentEntry;
    if (!TessalyEngine::Object::IsAlive(entry) || entry->goalLists.Get() == nullptr)
        return;
    for (int32_t stage = 0; stage < entry->goalLists->Count(); stage++)
    {
        pravix::List<pravix::Ref<ConditionRule>>* goals = (*entry->goalLists)[stage];
        for (int32_t g = 0; goals != nullptr && g < goals->Count(); g++)
        {
            ConditionRule* goal = (*goals)[g];
            if (goal == nullptr)
                continue;
            goalCount++;
            goalsMet += goal->completed ? 1 : 0;
        }
    }
}

void BattleResultsScreen::ReadOutcome()
{
    // The profile's result record is written only by a victory, so a battle lost after an earlier win still
    // finds that win there: the hub that lost it knows better.
    GameStateHub* hub = GameStateHub::Current();
    lost = hub != nullptr ? hub->battleOver : !PlayerProfile::IsResultSuccess();
    if (lost)
    {
        score = hub != nullptr ? hub->carriedValue : 0;
        reward = 0;
    }
    else
    {
        score = PlayerProfile::GetResultScore();
        reward = PlayerProfile::GetResultScoreMax();
    }
    CountGoals();
}

void BattleResultsScreen::Start()
{
    for (String* child : {HeadingName(), OutcomeName(), GoalsName(), RewardName()})
        Show(child, String::Empty());
    PrepareButton(ContinueName(), ContinueKey());
    PrepareButton(RetryName(), RetryKey());
    PrepareButton(MenuName(), MenuKey());
    ReadOutcome();
    StartCoroutine(MakeRevealRoutine());
}

pravix::Routine BattleResultsScreen::MakeRevealRoutine()
{
    ContentEntry* entry = ContentDatabase::currentEntry;
    pravix::Ref<String> name =
        TessalyEngine::Object::IsAlive(entry) ? entry->GetGameObject()->GetName() : String::Empty();
    pravix::Ref<String> met = pravix::Int32::ToString(goalsMet);
    pravix::Ref<String> count = pravix::Int32::ToString(goalCount);
    pravix::Ref<String> scored = pravix::Int32::ToString(score);
    pravix::Ref<String> earned = pravix::Int32::ToString(reward);

    pravix::Ref<String> outcomeText = LanguageManager::Get(lost ? DefeatKey() : VictoryKey(), TextTable());
    pravix::Ref<String> goalsText = LanguageManager::Get(GoalsKey(), TextTable())
                                        ->Replace(MetPlaceholder(), met)
                                        ->Replace(CountPlaceholder(), count);
    pravix::Ref<String> rewardText = LanguageManager::Get(ScoreKey(), TextTable())
                                         ->Replace(ScorePlaceholder(), scored)
                                         ->Replace(RewardPlaceholder(), earned);
    const std::pair<String*, String*> lines[] = {
        {HeadingName(), name}, {OutcomeName(), outcomeText}, {GoalsName(), goalsText}, {RewardName(), rewardText}};
    for (const auto& [child, text] : lines)
    {
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kLineSeconds);
        Show(child, text);
    }

    GameDataStore::Instance()->Save(false);
    auto* line = pravix::NewObject<pravix::StringBuilder>();
    line->Append(OutcomeLogPrefix())->Append(name)->Append(NameSeparator())->Append(lost ? LostText() : ClearedText());
    line->Append(PartSeparator())->Append(GoalsText())->Append(met)->Append(GoalsOfText())->Append(count);
    line->Append(PartSeparator())->Append(ScoreText())->Append(scored);
    line->Append(PartSeparator())->Append(RewardText())->Append(earned);
    outcomeLine = line->ToString();
    TessalyEngine::Debug::WriteInfo(outcomeLine);
    SetButtonShown(ContinueName(), !lost);
    SetButtonShown(RetryName(), lost);
    SetButtonShown(MenuName(), lost);
}

void BattleResultsScreen::OnContinueButton()
{
    TessalyEngine::Object::Destroy(GetGameObject());
}

void BattleResultsScreen::OnRetryButton()
{
    // The battle's own result panel, when the loss showed it, retries and goes away itself: left up, it would
    // keep the hub from answering the next loss.
    MessageFeed* feed = MessageFeed::Instance();
    BattleResultPanel* panel =
        feed != nullptr && feed->IsResultPanelShown() ? feed->resultPanel->GetComponent<BattleResultPanel>() : nullptr;
    if (panel != nullptr)
        panel->OnRetryButton();
    else if (GameStateHub* hub = GameStateHub::Current())
        hub->ResumeBattle();
    TessalyEngine::Object::Destroy(GetGameObject());
}

void BattleResultsScreen::OnMenuButton()
{
    GameStateHub::RestoreStageNames();
    SceneLoader::LoadScene(ContentDatabase::MenuScene());
}
} // namespace Game
