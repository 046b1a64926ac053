#include "managed/game/state/MessageFeed.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Time.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmDeviceControl.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/state/BattleResultPanel.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SlotChoice.h"
#include "managed/game/state/TargetInfoView.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteBase.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(MessageFeed, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::GameObject;
using TessalyEngine::Transform;
using TessalyEngine::Vector3;

namespace
{
GameObject* ChildObject(Transform* parent, pravix::String* path)
{
    return parent->Find(path)->GetGameObject();
}

void SetLocalX(GameObject* object, float x)
{
    Vector3 position = object->GetTransform()->GetLocalPosition();
    position.x = x;
    object->GetTransform()->SetLocalPosition(position);
}

void SetLocalY(GameObject* object, float y)
{
    Vector3 position = object->GetTransform()->GetLocalPosition();
    position.y = y;
    object->GetTransform()->SetLocalPosition(position);
}
} // namespace

int32_t MessageFeed::GaugeThreshold()
{
    return ContentDatabase::currentEntry->gaugeThreshold;
}

int32_t MessageFeed::GaugeMax()
{
    return ContentDatabase::currentEntry->gaugeMax;
}

void MessageFeed::Awake()
{
    instance = this;
}

void MessageFeed::Start()
{
    PointerPicker::PushFocus(this);
    gaugeFill->SetFillAmount(0);
    Transform* transform = GetTransform();
    lowerPanel = ChildObject(transform, LowerPanelPath());
    textPopupParent = ChildObject(transform, TextPopupParentPath());
    leftPanel = ChildObject(transform, LeftPanelPath());
    upperPanel = ChildObject(transform, UpperPanelPath());
    targetInfo = ChildObject(transform, TargetInfoPath())->GetComponent<TargetInfoView>();
    if (TessalyEngine::Object::IsAlive(gaugeGroup))
        m_GaugeRestScale = gaugeGroup->GetTransform()->GetLocalScale();
    Init();
}

void MessageFeed::Init()
{
    actionBarShown = false;
    SetConfirmPanel(0);
    sceneRunning = false;
    hudShown = true;
    actionSlots = pravix::NewObject<pravix::List<pravix::Ref<GameObject>>>();

    rallyButton->SetActive(true);
    pravix::String* name = PlayerProfile::GetOwnName()->ToUpper();
    rallyButton->GetComponentInChildren<UILabel>()->SetText(name);
    HoverTooltip* hint = rallyButton->GetComponent<HoverTooltip>();
    hint->title = name;
    hint->description = RallyHintNotReady();

    pulsePanel->SetActive(false);

    SetLocalX(leftPanel, -50);
    SetLocalY(topBar, 135);
    SetLocalY(bottomBar, -85);
    SetLocalY(lowerPanel, -120);
    SetLocalY(upperPanel, 125);
}

void MessageFeed::Update()
{
    UpdateRallyButton();
    UpdateRallyHint();

    const bool fast = TessalyEngine::Time::GetTimeScale() > 1;
    if (fast != fastForwardIndicator->GetActiveSelf())
        fastForwardIndicator->SetActive(fast);

    GameStateHub* hub = GameStateHub::Instance();
    if (shownGaugeValue != hub->carriedValue)
    {
        StartGaugeTween(shownGaugeValue, hub->carriedValue);
        shownGaugeValue = hub->carriedValue;
    }

    Vector3 marker = thresholdMarker->GetLocalPosition();
    const int32_t gaugeMax = GaugeMax();
    marker.x =
        gaugeMax < 1
            ? thresholdMarkerMinX
            : TessalyEngine::Mathf::Interpolate(thresholdMarkerMinX, thresholdMarkerMaxX,
                                                static_cast<float>(GaugeThreshold()) / static_cast<float>(gaugeMax));
    thresholdMarker->SetLocalPosition(marker);

    if (textDelay > 0)
        textDelay -= TessalyEngine::Time::GetDeltaTime();
    if (noticeDelay > 0)
        noticeDelay -= TessalyEngine::Time::GetDeltaTime();

    HelmDevice* device = HelmInputManager::CurrentDevice();
    HelmDeviceControl* confirm = device != nullptr ? device->FaceButton2() : nullptr;
    if (PointerPicker::GetFocus() == this && confirmPanel->GetActiveSelf() && confirm != nullptr &&
        confirm->WasPressedThisTick())
        hub->OnActionChosen(confirmPanel->GetComponentInChildren<SlotChoice>()->slotIndex);
}

void MessageFeed::SetInspectedUnit(GridUnit* unit)
{
    targetInfo->inspectedUnit = unit;
}

GridUnit* MessageFeed::GetInspectedUnit()
{
    return targetInfo->inspectedUnit;
}

void MessageFeed::ShowUnitInfo(GridUnit* unit)
{
    if (TessalyEngine::Object::IsAlive(targetInfo))
        targetInfo->inspectedUnit = unit;
}

void MessageFeed::ShowObjectInfo(ActionResolver* info)
{
    if (TessalyEngine::Object::IsAlive(targetInfo))
        targetInfo->inspectedObject = info;
}

void MessageFeed::SetConfirmPanel(int32_t slot)
{
    confirmPanel->SetActive(slot != 0);
    if (confirmPanel->GetActiveSelf())
        confirmPanel->GetComponentInChildren<SlotChoice>()->slotIndex = static_cast<float>(slot);
}

bool MessageFeed::IsResultPanelShown()
{
    return TessalyEngine::Object::IsAlive(resultPanel) && resultPanel->GetActiveSelf();
}

void MessageFeed::ShowResultPanel(int32_t value)
{
    if (!TessalyEngine::Object::IsAlive(resultPanel))
        return;
    if (BattleResultPanel* panel = resultPanel->GetComponent<BattleResultPanel>())
        panel->value = value;
    resultPanel->SetActive(true);
}

void MessageFeed::SetCommandMenu(bool shown)
{
    if (TessalyEngine::Object::IsAlive(commandMenu))
        commandMenu->SetActive(shown);
}

void MessageFeed::SetConfirmPanelIf(int32_t slot, bool condition)
{
    if (condition)
        SetConfirmPanel(slot);
}
} // namespace Game
