#include "managed/game/state/BattleResultsScreen.h"

#include <utility>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/StringBuilder.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/content/PlayerProfile.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(BattleResultsScreen, TessalyEngine::PravixBehaviour)
{
    c.Method("OnContinueButton", &Game::BattleResultsScreen::OnContinueButton);
}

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

void BattleResultsScreen::Start()
{
    for (String* child : {HeadingName(), OutcomeName(), GoalsName(), RewardName()})
        Show(child, String::Empty());
    if (TessalyEngine::GameObject* button = FindChild(ContinueName()))
        button->SetActive(false);
    StartCoroutine(MakeRevealRoutine());
}

pravix::Routine BattleResultsScreen::MakeRevealRoutine()
{
    ContentEntry* entry = ContentDatabase::currentEntry;
    pravix::Ref<String> name =
        TessalyEngine::Object::IsAlive(entry) ? entry->GetGameObject()->GetName() : String::Empty();
    pravix::Ref<String> outcome = PlayerProfile::IsResultSuccess() ? ClearedText() : LostText();
    CountGoals();
    auto* goals = pravix::NewObject<pravix::StringBuilder>();
    goals->Append(GoalsText())->Append(pravix::Int32::ToString(goalsMet))->Append(GoalsOfText());
    goals->Append(pravix::Int32::ToString(goalCount));
    pravix::Ref<String> goalsText = goals->ToString();
    auto* reward = pravix::NewObject<pravix::StringBuilder>();
    reward->Append(ScoreText())->Append(pravix::Int32::ToString(PlayerProfile::GetResultScore()));
    reward->Append(PartSeparator())->Append(RewardText());
    reward->Append(pravix::Int32::ToString(PlayerProfile::GetResultScoreMax()));
    pravix::Ref<String> rewardText = reward->ToString();

    const std::pair<String*, String*> lines[] = {
        {HeadingName(), name}, {OutcomeName(), outcome}, {GoalsName(), goalsText}, {RewardName(), rewardText}};
    for (const auto& [child, text] : lines)
    {
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kLineSeconds);
        Show(child, text);
    }

    GameDataStore::Instance()->Save(false);
    auto* line = pravix::NewObject<pravix::StringBuilder>();
    line->Append(OutcomeLogPrefix())->Append(name)->Append(NameSeparator())->Append(outcome);
    line->Append(PartSeparator())->Append(goalsText)->Append(PartSeparator())->Append(rewardText);
    outcomeLine = line->ToString();
    TessalyEngine::Debug::WriteInfo(outcomeLine);
    if (TessalyEngine::GameObject* button = FindChild(ContinueName()))
        button->SetActive(true);
}

void BattleResultsScreen::OnApplicationQuit()
{
    if (outcomeLine != nullptr)
        TessalyEngine::Debug::WriteInfo(outcomeLine);
}

void BattleResultsScreen::OnContinueButton()
{
    TessalyEngine::Object::Destroy(GetGameObject());
}
} // namespace Game
