#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class ConditionRule;
class KiteWidget;
class UILabel;

// The modal panel of the current stage's goals, opened by activating its object: a heading naming the
// stage, then one line per goal with a description, on a backdrop that ends below the last line filled and keeps
// its bottom edge where the scene puts it, so the panel rises only as far as its lines need. With reveal set
// it judges the goals one by one (met lines get their mark and turn green, the others fade) before the continue button
// shows; while first on the pointer picker's focus list it blocks picking and closes on the controller's first face
// button. Main thread only.
class GoalResultsPanel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(GoalResultsPanel, TessalyEngine::PravixBehaviour)
public:
    GoalResultsPanel();

    static constexpr pravix::TextConstant<"- "> LinePrefix{};
    static constexpr pravix::TextConstant<"PanelClose"> CloseSound{};
    static constexpr pravix::TextConstant<"stagePanel.heading"> HeadingKey{};
    static constexpr pravix::TextConstant<"General"> HeadingTable{};
    static constexpr pravix::TextConstant<"{n}"> StagePlaceholder{};
    // Widget units of backdrop below the middle of the last line filled.
    static constexpr float kBackdropMargin = 12;

    // Fills the lines and shows the panel; a stage without goals closes it at once.
    PRAVIX_MESSAGE(void, OnEnable);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, Close);
    pravix::Routine MakeRevealRoutine();

    PRAVIX_FIELD(continueButton, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(heading, pravix::kFieldPublic, pravix::Ref<UILabel>);
    // Measured from its top (a top pivot), over the heading and the lines, which stand beside it and beside one
    // another (none under another), so that each moves once when the backdrop's top does.
    PRAVIX_FIELD(backdrop, pravix::kFieldPublic, pravix::Ref<KiteWidget>);
    PRAVIX_FIELD(lines, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<UILabel>>>);
    PRAVIX_FIELD(checkMarks, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<TessalyEngine::GameObject>>>);
    PRAVIX_FIELD(reveal, pravix::kFieldPublic, bool) = false;
    // The lines the last showing filled.
    PRAVIX_FIELD(lineCount, pravix::kFieldPublic, int32_t) = 0;

private:
    void FitBackdrop();
};
} // namespace Game
