#include "managed/game/world/GoalTracker.h"
#include "managed/game/core/TextJoin.h"

#include "Platform/Pravix/Number.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalResultsPanel.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/ValueFields.h"
#include "managed/game/uitoolkit/widgets/KiteAnchor.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(GoalTracker, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;

void GoalTracker::Update()
{
    if (anchor.Get() == nullptr)
        anchor = GetComponent<KiteAnchor>();
    if (anchor.Get() != nullptr)
        anchor->pixelOffset.y = sideObject->GetActiveSelf() ? 0.0f : -18.0f;

    MessageFeed* feed = MessageFeed::Instance();
    auto* goals = ConditionRule::GetStageGoals();
    if (!TessalyEngine::Object::IsAlive(feed) || !feed->hudShown || goals == nullptr || goals->Count() == 0)
    {
        panel->GetGameObject()->SetActive(false);
        return;
    }
    panel->GetGameObject()->SetActive(true);
    const uint64_t stamp = LinesStamp(goals);
    if (m_Lines.Get() != nullptr && stamp == m_LinesStamp && label->GetText() == m_Lines.Get())
        return;
    String* text = String::Empty();
    for (int32_t g = 0; g < goals->Count(); g++)
    {
        ConditionRule* goal = (*goals)[g];
        String* progress = goal->GetProgressText();
        if (String::IsNullOrEmpty(progress) || goal->closed)
            continue;
        String* mark = goal->completed ? MetMark() : goal->achievable ? PendingMark() : FailedMark();
        text = JoinTexts({text, mark, GoalResultsPanel::LinePrefix(), progress, LineBreak()});
    }
    ContentEntry* entry = ContentDatabase::currentEntry;
    const int32_t stage = GameStateHub::Instance()->stageIndex;
    if (stage < entry->subEntryKinds->Count() && (*entry->subEntryKinds)[stage] == kRoundGoalMode)
        text = String::Concat(text, RoundCountLine());
    label->SetText(text);
    m_Lines = label->GetText();
    m_LinesStamp = stamp;
}

uint64_t GoalTracker::LinesStamp(pravix::List<pravix::Ref<ConditionRule>>* goals)
{
    uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](const void* data, size_t size)
    {
        for (size_t i = 0; i < size; i++)
        {
            hash ^= static_cast<const unsigned char*>(data)[i];
            hash *= 1099511628211ull;
        }
    };
    const auto mixValue = [&mix](const auto& value) { mix(&value, sizeof value); };
    GameStateHub* hub = GameStateHub::Instance();
    mixValue(static_cast<int32_t>(hub->stageIndex));
    mixValue(static_cast<int32_t>(hub->roundNumber));
    // Some goals count the battle's defeats from the hub rather than in a field of their own.
    mixValue(static_cast<int32_t>(hub->defeatCount));
    mixValue(ContentDatabase::currentEntry.Get());
    mixValue(LanguageManager::GetLanguage());
    for (int32_t g = 0; g < goals->Count(); g++)
    {
        ConditionRule* goal = (*goals)[g];
        mixValue(goal);
        mixValue(goal->key.Get());
        ForEachValueField(goal, [&mix](const pravix::Field& field, const char* at)
                          { mix(at, field.type->kind == pravix::kElementBoolean ? sizeof(bool) : sizeof(int32_t)); });
    }
    return hash;
}

String* GoalTracker::RoundCountLine()
{
    auto* rounds = ContentDatabase::currentEntry->roundGoals.Get();
    if (rounds->Count() == 0)
        return String::Empty();
    const int32_t goalRound = (*rounds)[0];
    String* line = LanguageSettings::Instance()->GetTextOr(RoundCountKey(), RoundCountTable(), String::Empty());
    line = line->Replace(GoalTexts::LimitPlaceholder(), pravix::Int32::ToString(goalRound));
    line = line->Replace(RemainingPlaceholder(),
                         pravix::Int32::ToString(goalRound - GameStateHub::Instance()->roundNumber));
    return JoinTexts({RoundCountPrefix(), line, RoundCountClosing()});
}
} // namespace Game
