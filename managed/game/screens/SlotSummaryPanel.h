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
inline pravix::String* PanelTextTable()
{
    return pravix::Literal<"Summary">();
}
inline pravix::String* SlotTitleKey()
{
    return pravix::Literal<"summarySlotTitle">();
}
inline pravix::String* RewardNoteKey()
{
    return pravix::Literal<"summaryRewardNote">();
}
inline pravix::String* RewardKindTwoKey()
{
    return pravix::Literal<"summaryRewardKindTwo">();
}
inline pravix::String* SummaryPlaceholder()
{
    return pravix::Literal<"{n}">();
}
inline pravix::String* AmountPrefix()
{
    return pravix::Literal<"x">();
}
inline pravix::String* ConfirmSound()
{
    return pravix::Literal<"slot_confirm">();
}
inline pravix::String* SlotStartedKeyPrefix()
{
    return pravix::Literal<"slotStarted">();
}
inline pravix::String* SummaryRefreshMethod()
{
    return pravix::Literal<"Refresh">();
}
inline pravix::String* NextPanelHidden()
{
    return pravix::Literal<"SlotSummary">();
}
inline pravix::String* NextPanelShown()
{
    return pravix::Literal<"SlotMenu">();
}
inline pravix::String* CameraPopupPrefab()
{
    return pravix::Literal<"Popups/Camera">();
}
inline pravix::String* CameraPopupParentName()
{
    return pravix::Literal<"Popup Anchor">();
}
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
    void Confirm();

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

// The popup put in front of the main camera; it removes itself when done.
class CameraPopup
{
public:
    CameraPopup() = delete;

    // Null, with an error, when the prefab or the camera's anchor is missing.
    static TessalyEngine::GameObject* Spawn();
};
} // namespace Game
