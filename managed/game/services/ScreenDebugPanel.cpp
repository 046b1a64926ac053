#include "managed/game/services/ScreenDebugPanel.h"

#include <algorithm>

#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GUI.h"
#include "managed/engine/GUIAutoLayout.h"
#include "managed/engine/Matrix4x4.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Screen.h"
#include "managed/engine/Vector3.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/AchievementReporter.h"

GAME_CLASS(ScreenDebugPanel, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace screendebugpaneldetail
{
using pravix::Literal;
using pravix::String;

constexpr float kResetGap = 30.0f;
constexpr int32_t kPlainBeforeTier = 14;
constexpr int32_t kLastPlainOnPanel = 32;
constexpr int32_t kAtLeastNineValue = 9;

// The reporter is made only when a button asks for it: drawing the panel signs nobody in.
AchievementReporter* Reporter()
{
    return AchievementReporter::Instance();
}
} // namespace screendebugpaneldetail
using namespace screendebugpaneldetail;

bool ScreenDebugPanel::Button(String* label)
{
    return TessalyEngine::GUIAutoLayout::Button(label, nullptr);
}

void ScreenDebugPanel::PlainButton(int32_t number)
{
    String* digits = pravix::Int32::ToString(number);
    if (number < 10)
        digits = String::Concat(Literal<"0">(), digits);
    if (Button(String::Concat(Literal<"Achievement ">(), digits)))
        Reporter()->ReportPlain(number);
}

void ScreenDebugPanel::TierButton()
{
    if (!Button(String::Concat(Literal<"Tier ">(), pravix::Int32::ToString(tierCounter))))
        return;
    Reporter()->ReportTier(tierCounter);
    tierCounter++;
}

void ScreenDebugPanel::SpendingButton()
{
    if (!Button(Literal<"Spending">()))
        return;
    spendingValue *= 2;
    TessalyEngine::Debug::WriteInfo(
        String::Concat(Literal<"ScreenDebugPanel: spending ">(), pravix::Int32::ToString(spendingValue)));
    Reporter()->AddSpending(spendingValue);
}

void ScreenDebugPanel::OnGUI()
{
    using TessalyEngine::GUIAutoLayout;
    const float height = static_cast<float>(TessalyEngine::Screen::GetHeight());
    const float scale = height / kDesignHeight;
    TessalyEngine::GUI::SetMatrix(TessalyEngine::Matrix4x4::TRS(TessalyEngine::Vector3::ZeroVector(),
                                                                TessalyEngine::Quaternion::IdentityRotation(),
                                                                TessalyEngine::Vector3(scale, scale, 1.0f)));
    scrollPosition = GUIAutoLayout::BeginScrollView(scrollPosition, nullptr);
    for (int32_t number = 1; number <= kPlainBeforeTier; number++)
        PlainButton(number);
    TierButton();
    for (int32_t number = kPlainBeforeTier + 1; number <= kLastPlainOnPanel; number++)
        PlainButton(number);
    if (Button(Literal<"Goal completion">()))
        Reporter()->CountGoalCompletion();
    if (Button(Literal<"Third event">()))
        Reporter()->CountThirdEvent();
    if (Button(Literal<"Forty-second event">()))
        Reporter()->CountFortySecondEvent();
    if (Button(Literal<"At least nine">()))
        Reporter()->ReportWhenAtLeastNine(kAtLeastNineValue);
    SpendingButton();
    GUIAutoLayout::Space(kResetGap);
    if (Button(Literal<"Reset all">()))
        AchievementReporter::ResetAll();
    GUIAutoLayout::EndScrollView();
    // The layout fills the screen's pixels, not the scaled ones: what the scale pushes below the screen is
    // taken off the scroll view's height.
    GUIAutoLayout::Space(std::max(0.0f, height - kDesignHeight));
}
} // namespace Game
