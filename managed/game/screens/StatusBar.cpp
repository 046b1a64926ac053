#include "managed/game/screens/StatusBar.h"

#include <cstdlib>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Color.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/screens/GameDataKey.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameText.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"
#include "managed/game/uitoolkit/tweens/KiteTweenAlpha.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/NoticeList.h"

GAME_CLASS(StatusBar, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;
using TessalyEngine::GameObject;
using TessalyEngine::Vector3;

namespace
{
constexpr int32_t kHomeButtonCode = 16;
constexpr int32_t kRiseEaseCode = 21;

String* BarText(String* key)
{
    return LanguageSettings::Instance()->GetTextOr(key, StatusBarText::MenuTextTable(), String::Empty());
}

int32_t Money()
{
    return PlayerProfile::Instance()->GetMaskedValue();
}
} // namespace

GameObject* StatusBar::Panel(String* name)
{
    PanelRegistry* registry = PanelRegistry::Instance();
    pravix::Ref<GameObject> panel;
    if (registry == nullptr || !registry->panels->TryGetValue(name, panel))
        return nullptr;
    return panel.Get();
}

bool StatusBar::IsOpen(String* name)
{
    GameObject* panel = Panel(name);
    return TessalyEngine::Object::IsAlive(panel) && panel->GetActiveSelf();
}

bool StatusBar::IsFree()
{
    for (String* name :
         {StatusBarText::GuidePanel(), StatusBarText::BlockingPanel2(), StatusBarText::BlockingPanel3(),
          StatusBarText::BlockingPanel4(), StatusBarText::BlockingPanel5(), StatusBarText::BlockingPanel6()})
    {
        if (IsOpen(name))
            return false;
    }
    return true;
}

void StatusBar::Start()
{
    instance = this;
    shownMoney = Money();
    moneyLabel->SetText(pravix::Int32::ToString(shownMoney));
}

void StatusBar::Update()
{
    const bool free = IsFree();
    homeShortcut->SetActive(!IsOpen(StatusBarText::HomePanel()) && free);
    if (PointerPicker::GetFocus() == nullptr &&
        HelmInputManager::CurrentDevice()->ControlByType(kHomeButtonCode)->WasPressedThisTick())
        OpenHomePanel();

    if (PlayerProfile::GetCurrentSlot() >= 1)
    {
        progressLabel->SetText(
            JoinTexts({BarText(StatusBarText::SlotCaptionKey()), GameText::ValueSeparator(),
                       pravix::Int32::ToString(PlayerProfile::GetCurrentSlot()), GameText::PairSeparator(),
                       BarText(StatusBarText::ProgressCaptionKey()), GameText::ValueSeparator(),
                       pravix::Int32::ToString(PlayerProfile::GetEntryCountStatic() + 1)}));
    }
    else
        progressLabel->SetText(StatusBarText::NoSlotText());

    if (GameDataStore::Instance()->GetBool(GameDataKey::GuidanceActive()) && !IsOpen(StatusBarText::GuidePanel()))
    {
        barBody->SetActive(false);
        return;
    }
    barBody->SetActive(true);
    nameLabel->SetText(PlayerProfile::GetOwnName());

    if (shownMoney != Money())
    {
        ShowMoneyChange();
        TweenEngine::StartAmountTween(moneyLabel->GetGameObject(), Vector3(0.3f, 0.3f, 0.3f), 0.5f);
        shownMoney = Money();
        moneyLabel->SetText(pravix::Int32::ToString(shownMoney));
    }
    const int32_t counter = PlayerProfile::Instance()->GetCounter();
    if (shownCounter != counter)
    {
        shownCounter = counter;
        counterLabel->SetText(pravix::Int32::ToString(counter));
    }
    const int32_t unread = NoticeList::Instance()->CountUnread();
    noticeIcon->SetColor(free && unread >= 1 ? TessalyEngine::Color(1, 1, 1, 1)
                                             : TessalyEngine::Color(0.5f, 0.5f, 0.5f, 0.5f));
    unreadLabel->SetText(pravix::Int32::ToString(unread));
    if (free != freeMarker->GetActiveSelf())
        freeMarker->SetActive(free);
}

void StatusBar::ShowMoneyChange()
{
    auto* clone = pravix::Cast<GameObject>(TessalyEngine::Object::Instantiate(changeTextPrefab.Get()));
    TessalyEngine::Transform* labelTransform = moneyLabel->GetTransform();
    clone->GetTransform()->SetParent(labelTransform->GetParent(), true);
    clone->GetTransform()->SetLocalPosition(labelTransform->GetLocalPosition());
    clone->GetTransform()->SetLocalScale(Vector3(1, 1, 1));

    const int32_t change = Money() - shownMoney;
    UILabel* label = clone->GetComponent<UILabel>();
    label->SetText(String::Concat(change >= 0 ? StatusBarText::GainPrefix() : StatusBarText::LossPrefix(),
                                  pravix::Int32::ToString(std::abs(change))));
    label->SetColor(change < 0 ? TessalyEngine::Color(0.85f, 0, 0, 0.85f) : moneyLabel->GetColor());

    KiteTweenAlpha* fade = KiteTweenAlpha::StartOn(clone, kChangeFadeSeconds, 0.0f);
    fade->from = 1.0f;
    TessalyEngine::Object::Destroy(clone, kChangeLifeSeconds);

    TweenEngine::StartMoveVariant(clone,
                                  TweenEngine::MakeArgs({TweenText::AxisY(), pravix::BoxValue(kChangeRise),
                                                         TweenText::Duration(), pravix::BoxValue(kChangeFadeSeconds),
                                                         TweenText::EaseCode(), pravix::BoxValue(kRiseEaseCode)}));
}

void StatusBar::OpenHomePanel()
{
    if (IsOpen(StatusBarText::HomePanel()) || GameDataStore::Instance()->GetBool(GameDataKey::GuidanceActive()))
        return;
    PanelRegistry* registry = PanelRegistry::Instance();
    String* ownName = GetGameObject()->GetName();
    registry->panels->ForEach(
        [&](const pravix::Ref<String>& name, const pravix::Ref<GameObject>& panel)
        {
            if (!name->Equals(ownName) && !name->Equals(StatusBarText::KeptPanel()) && panel->GetActiveSelf())
                registry->HideObject(panel);
        });
    registry->Show(StatusBarText::HomePanel());
}

void StatusBar::OpenMenuPanel()
{
    PanelRegistry::Instance()->HideOthers();
    PanelRegistry::Instance()->Show(StatusBarText::MenuPanel());
}

void StatusBar::ShowSlidePanel(String* shown)
{
    PanelRegistry::Instance()->Show(shown);
    TweenEngine::StartMove(Panel(shown), Vector3(0, 0, 0), kSlideSeconds);
}

void StatusBar::OpenSlidePanelA()
{
    if (!IsFree())
        return;
    ShowSlidePanel(StatusBarText::SlidePanelA());
    SlideAwayPanelB();
}

void StatusBar::OpenSlidePanelB()
{
    if (!IsFree())
        return;
    ShowSlidePanel(StatusBarText::SlidePanelB());
    SlideAwayPanelA();
}

void StatusBar::SlideAwayPanelA()
{
    TweenEngine::StartMove(Panel(StatusBarText::SlidePanelA()), Vector3(0, kSlideAwayY, 0), kSlideSeconds);
    PanelRegistry::Instance()->Hide(StatusBarText::SlidePanelA());
}

void StatusBar::SlideAwayPanelB()
{
    TweenEngine::StartMove(Panel(StatusBarText::SlidePanelB()), Vector3(0, kSlideAwayY, 0), kSlideSeconds);
    PanelRegistry::Instance()->Hide(StatusBarText::SlidePanelB());
}

void StatusBar::ToggleNoticePanel()
{
    if (NoticeList::Instance()->unlockedNotices->Count() == 0 || !IsFree())
        return;
    PanelRegistry* registry = PanelRegistry::Instance();
    if (IsOpen(StatusBarText::NoticePanel()))
    {
        registry->Hide(StatusBarText::NoticePanel());
        registry->Show(StatusBarText::HomePanel());
        return;
    }
    registry->HideOthers();
    registry->Show(StatusBarText::NoticePanel());
}
} // namespace Game
