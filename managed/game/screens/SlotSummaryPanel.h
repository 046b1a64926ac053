#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class UILabel;

namespace SlotSummaryText
{
inline constexpr pravix::TextConstant<"Summary"> PanelTextTable{};
inline constexpr pravix::TextConstant<"summarySlotTitle"> SlotTitleKey{};
inline constexpr pravix::TextConstant<"summaryRewardNote"> RewardNoteKey{};
inline constexpr pravix::TextConstant<"summaryRewardKindTwo"> RewardKindTwoKey{};
inline constexpr pravix::TextConstant<"{n}"> SummaryPlaceholder{};
inline constexpr pravix::TextConstant<"x"> AmountPrefix{};
inline constexpr pravix::TextConstant<"slot_confirm"> ConfirmSound{};
inline constexpr pravix::TextConstant<"slotStarted"> SlotStartedKeyPrefix{};
inline constexpr pravix::TextConstant<"Refresh"> SummaryRefreshMethod{};
inline constexpr pravix::TextConstant<"SlotSummary"> NextPanelHidden{};
inline constexpr pravix::TextConstant<"SlotMenu"> NextPanelShown{};
inline constexpr pravix::TextConstant<"Popups/Camera"> CameraPopupPrefab{};
inline constexpr pravix::TextConstant<"Popup Anchor"> CameraPopupParentName{};
} // namespace SlotSummaryText

// The panel shown when the player finishes the current save slot: the slot's number, targets and reward,
// and on the controller's confirm the slot completed, recorded and the next menu panel shown, from the
// third slot on after the camera popup. It holds the pointer focus while shown. Main thread only.
class SlotSummaryPanel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SlotSummaryPanel, TessalyEngine::PravixBehaviour)
public:
    SlotSummaryPanel() = default;

    // Shown: refreshes on the next invoke and takes the focus.
    PRAVIX_MESSAGE(void, OnEnable);
    // Invoked by name.
    PRAVIX_MESSAGE(void, Refresh);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, OnDisable);
    // Completes the slot once: a confirm while the panel closes does nothing. Its button calls it by name.
    PRAVIX_MESSAGE(void, Confirm);

    static constexpr float kConfirmVolume = 0.7f;
    // From this slot index on the camera popup comes before the next panel.
    static constexpr int32_t kFirstPopupSlot = 2;

    PRAVIX_FIELD(titleLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(amountLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(noteLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(targetLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(goalLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);

private:
    pravix::Routine MakeCloseRoutine();
    bool m_Closing = false;
};
} // namespace Game
