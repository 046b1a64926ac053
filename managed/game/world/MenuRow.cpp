#include "managed/game/world/MenuRow.h"

#include <algorithm>

#include "managed/engine/Debug.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/world/SharedMenuController.h"

GAME_CLASS(MenuRow, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;
using TessalyEngine::GameObject;
using TessalyEngine::Vector3;

namespace
{
// Hides every shown panel of the registry except those named.
void HideShownPanelsExcept(std::initializer_list<String*> kept)
{
    PanelRegistry* registry = PanelRegistry::Instance();
    if (!TessalyEngine::Object::IsAlive(registry))
        return;
    registry->panels->ForEach(
        [&](const pravix::Ref<String>& name, const pravix::Ref<GameObject>& panel)
        {
            if (!panel->GetActiveSelf())
                return;
            for (String* keep : kept)
                if (name->Equals(keep))
                    return;
            registry->HideObject(panel);
        });
}
} // namespace

String* MenuRow::KeptPanelA()
{
    return PanelRegistry::KeptPanelName();
}

void MenuRow::Start()
{
    PointerPicker::PushFocus(this);
    GameDataStore* store = GameDataStore::Instance();
    if (store->GetBool(HideKey()))
    {
        GetGameObject()->SetActive(false);
        return;
    }
    HideShownPanelsExcept({GetGameObject()->GetName(), KeptPanelA(), KeptPanelB()});
    extraA->SetActive(store->GetBoolOr(ExtraKeyA(), false));
    extraB->SetActive(store->GetBoolOr(ExtraKeyB(), false));
    extraC->SetActive(store->GetBoolOr(ExtraKeyC(), false));
    PlaceEntries();
    PointerPicker::FocusClaimed = false;
    if (activeEntries->Count() > 0)
        MoveCursor();
}

void MenuRow::PlaceEntries()
{
    activeEntries = pravix::NewObject<TransformList>();
    float x = 0;
    for (int32_t i = 0; i < entries->Count(); i++)
    {
        GameObject* entry = (*entries)[i];
        if (!entry->GetActiveSelf())
            continue;
        entry->GetTransform()->SetLocalPosition(Vector3(x, 0, 0));
        activeEntries->Add(entry->GetTransform());
        x += kSpacing;
    }
    const float shift = (kSpacing - kSpacing * static_cast<float>(activeEntries->Count())) * 0.5f;
    for (int32_t i = 0; i < entries->Count(); i++)
    {
        TessalyEngine::Transform* t = (*entries)[i]->GetTransform();
        t->SetLocalPosition(Vector3::Add(t->GetLocalPosition(), Vector3(shift, 0, 0)));
    }
}

void MenuRow::MoveCursor()
{
    PointerPicker::MenuSelectionPosition = (*activeEntries)[selected]->GetPosition();
}

void MenuRow::Update()
{
    if (!TessalyEngine::Object::AreSame(PointerPicker::GetFocus(), this))
        return;
    PointerPicker::FocusClaimed = false;
    HelmDevice* device = HelmInputManager::CurrentDevice();
    const float x = device->MostRecentStick()->GetX();
    const int32_t count = activeEntries->Count();
    if (x > kStickThreshold || x < -kStickThreshold)
    {
        if (!stickLatch && count > 0)
        {
            stickLatch = true;
            selected = x > 0 ? std::min(selected + 1, count - 1) : std::max(selected - 1, 0);
            MoveCursor();
        }
    }
    else
        stickLatch = false;

    if (device->ControlByType(kTogglePanelCode)->WasPressedThisTick())
    {
        if (SharedMenuController* controller = SharedMenuController::Instance())
            controller->TogglePanel();
        else
            TessalyEngine::Debug::WriteError(pravix::Literal<"MenuRow: there is no shared menu controller">());
    }
    if (device->ControlByType(kOptionsCode)->WasPressedThisTick())
        ShowPanel(OptionsPanel());
}

void MenuRow::OnDisable()
{
    PointerPicker::RemoveFocus(this);
}

void MenuRow::ShowPanel(String* name)
{
    HideShownPanelsExcept({name, KeptPanelA()});
    PanelRegistry* registry = PanelRegistry::Instance();
    if (TessalyEngine::Object::IsAlive(registry))
        registry->Show(name);
}
} // namespace Game
