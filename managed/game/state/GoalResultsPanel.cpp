#include "managed/game/state/GoalResultsPanel.h"

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/uitoolkit/tweens/KiteTweenAlpha.h"
#include "managed/game/uitoolkit/tweens/KiteTweenColor.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(GoalResultsPanel, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;
using TessalyEngine::Color;
using TessalyEngine::GameObject;
using TessalyEngine::Transform;
using TessalyEngine::Vector3;

namespace
{
constexpr float kFadeSeconds = 0.5f;

template <class Tween> Tween* AddTween(GameObject* object)
{
    Tween* tween = object->AddComponent<Tween>();
    tween->duration = kFadeSeconds;
    return tween;
}
} // namespace

GoalResultsPanel::GoalResultsPanel()
    : lines(pravix::NewObject<pravix::List<pravix::Ref<UILabel>>>()),
      checkMarks(pravix::NewObject<pravix::List<pravix::Ref<GameObject>>>())
{
}

void GoalResultsPanel::OnEnable()
{
    auto* goals = ConditionRule::GetStageGoals();
    if (goals == nullptr || goals->Count() == 0)
    {
        Close();
        return;
    }
    TessalyEngine::Time::SetTimeScale(1.0f);
    PointerPicker::PushFocus(this);
    PointerPicker::FocusClaimed = true;

    for (int32_t i = 0; i < checkMarks->Count(); i++)
        (*checkMarks)[i]->SetActive(false);
    KiteTweenAlpha* fadeIn = AddTween<KiteTweenAlpha>(GetGameObject());
    fadeIn->from = 0.0f;
    fadeIn->to = 1.0f;

    int32_t filled = 0;
    for (int32_t g = 0; g < goals->Count() && filled < lines->Count(); g++)
    {
        String* description = (*goals)[g]->GetDescription();
        if (String::IsNullOrEmpty(description))
            continue;
        (*lines)[filled++]->SetText(String::Concat(LinePrefix(), description));
    }
    lineCount = filled;
    // Every line past the last filled one is emptied, so no text of an earlier stage stays.
    for (int32_t i = filled; i < lines->Count(); i++)
        (*lines)[i]->SetText(String::Empty());
    for (int32_t i = 0; i < lines->Count(); i++)
        (*lines)[i]->SetColor(Color(1, 1, 1, 1));
    heading->SetText(LanguageSettings::Instance()->GetTextReplaced(
        HeadingKey(), HeadingTable(), StagePlaceholder(),
        pravix::Int32::ToString(GameStateHub::Instance()->stageIndex + 1)));
    FitBackdrop();

    if (reveal)
    {
        continueButton->SetActive(false);
        StartCoroutine(MakeRevealRoutine());
    }
    else
        continueButton->SetActive(true);
}

void GoalResultsPanel::FitBackdrop()
{
    Transform* last = (lineCount > 0 ? (*lines)[lineCount - 1] : heading)->GetTransform();
    const float lineY = backdrop->GetTransform()->InverseTransformPoint(last->GetPosition()).y;
    const Vector3 bottom = (*backdrop->GetWorldCorners())[0];
    backdrop->SetHeight(TessalyEngine::Mathf::RoundToInteger(kBackdropMargin - lineY));
    // The backdrop stands on its bottom edge, so a stage of few goals leaves the board above it in sight: the
    // backdrop, the heading, the lines and their marks move together by what the edge moved.
    const Vector3 shift = Vector3::Sub(bottom, (*backdrop->GetWorldCorners())[0]);
    const auto move = [&shift](Transform* transform)
    { transform->SetPosition(Vector3::Add(transform->GetPosition(), shift)); };
    move(backdrop->GetTransform());
    move(heading->GetTransform());
    for (int32_t i = 0; i < lines->Count(); i++)
        move((*lines)[i]->GetTransform());
    for (int32_t i = 0; i < checkMarks->Count(); i++)
        move((*checkMarks)[i]->GetTransform());
}

pravix::Routine GoalResultsPanel::MakeRevealRoutine()
{
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kFadeSeconds);
    auto* goals = ConditionRule::GetStageGoals();
    // Lines go to the goals with a description only, so the line index follows the filled lines.
    int32_t line = 0;
    for (int32_t g = 0; goals != nullptr && g < goals->Count(); g++)
    {
        ConditionRule* goal = (*goals)[g];
        const bool shown = !String::IsNullOrEmpty(goal->GetDescription());
        goal->Finish();
        if (!shown || line >= lineCount)
            continue;
        GameObject* lineObject = (*lines)[line]->GetGameObject();
        if (goal->completed)
        {
            if (line < checkMarks->Count())
                (*checkMarks)[line]->SetActive(true);
            KiteTweenColor* green = AddTween<KiteTweenColor>(lineObject);
            green->from = Color(1, 1, 1, 1);
            green->to = Color(0, 1.3f, 0, 1.3f);
            TessalyEngine::Object::Destroy(green, kFadeSeconds);
        }
        else
        {
            KiteTweenAlpha* fade = AddTween<KiteTweenAlpha>(lineObject);
            fade->from = 1.0f;
            fade->to = 0.2f;
            TessalyEngine::Object::Destroy(fade, kFadeSeconds);
        }
        line++;
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(1.0f);
    }
    continueButton->SetActive(true);
}

void GoalResultsPanel::Update()
{
    if (continueButton->GetActiveSelf() && PointerPicker::ConfirmedWhileFocused(this))
        Close();
}

void GoalResultsPanel::Close()
{
    GameAudio::Instance()->Play(CloseSound(), false, false, false, 0.7f, 1.0f, 0);
    PointerPicker::RemoveFocus(this);
    GetGameObject()->SetActive(false);
}
} // namespace Game
