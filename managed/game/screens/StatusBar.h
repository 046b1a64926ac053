#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/services/PanelRegistry.h"

namespace Game
{
class KiteWidget;
class UILabel;

namespace StatusBarText
{
inline constexpr pravix::TextConstant<"HomePanel"> HomePanel{};
// The panel that opening the home panel leaves alone: the registry's kept one.
inline pravix::String* KeptPanel()
{
    return PanelRegistry::KeptPanelName();
}
inline constexpr pravix::TextConstant<"MenuPanel"> MenuPanel{};
inline constexpr pravix::TextConstant<"RosterPanel"> SlidePanelA{};
inline constexpr pravix::TextConstant<"ShopPanel"> SlidePanelB{};
inline constexpr pravix::TextConstant<"NoticePanel"> NoticePanel{};
// The panels that keep the bar busy while one of them is open, in the order tested.
inline constexpr pravix::TextConstant<"GuidePanel"> GuidePanel{};
inline constexpr pravix::TextConstant<"LeaderPanel"> BlockingPanel2{};
inline constexpr pravix::TextConstant<"EquipmentPanel"> BlockingPanel3{};
inline constexpr pravix::TextConstant<"DuelPanel"> BlockingPanel4{};
inline constexpr pravix::TextConstant<"DialoguePanel"> BlockingPanel5{};
inline constexpr pravix::TextConstant<"SummaryPanel"> BlockingPanel6{};
inline constexpr pravix::TextConstant<"statusSlotCaption"> SlotCaptionKey{};
inline constexpr pravix::TextConstant<"statusProgressCaption"> ProgressCaptionKey{};
inline constexpr pravix::TextConstant<"-"> NoSlotText{};
inline constexpr pravix::TextConstant<"+"> GainPrefix{};
inline constexpr pravix::TextConstant<"-"> LossPrefix{};
// The menu text table the captions come from.
inline constexpr pravix::TextConstant<"Menu"> MenuTextTable{};
} // namespace StatusBarText

// The base scene's status bar: money with a floating text for each change, the counter, the profile's
// name, slot and progress and the unread notices; it opens and closes the scene's panels. Main thread only.
class StatusBar : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(StatusBar, TessalyEngine::PravixBehaviour)
public:
    StatusBar() = default;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    // True while none of the blocking panels is open; a name the registry lacks counts as closed.
    static bool IsFree();
    void OpenHomePanel();
    void ShowMoneyChange();
    void OpenMenuPanel();
    void OpenSlidePanelA();
    void OpenSlidePanelB();
    void ToggleNoticePanel();
    void SlideAwayPanelA();
    void SlideAwayPanelB();

    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kSlideAwayY = -1.2f;
    static constexpr float kChangeFadeSeconds = 2.0f;
    static constexpr float kChangeLifeSeconds = 4.0f;
    static constexpr float kChangeRise = 0.4f;

    PRAVIX_FIELD(moneyLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(counterLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(nameLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(unreadLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(noticeIcon, pravix::kFieldPublic, pravix::Ref<KiteWidget>);
    PRAVIX_FIELD(progressLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(barBody, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(freeMarker, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(changeTextPrefab, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(homeShortcut, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(shownMoney, pravix::kFieldPublic, int32_t) = -1;
    PRAVIX_FIELD(shownCounter, pravix::kFieldPublic, int32_t) = -1;

    static inline pravix::Ref<StatusBar> instance;

private:
    // The registered panel of that name, or none.
    static TessalyEngine::GameObject* Panel(pravix::String* name);
    static bool IsOpen(pravix::String* name);
    void ShowSlidePanel(pravix::String* shown);
};
} // namespace Game
