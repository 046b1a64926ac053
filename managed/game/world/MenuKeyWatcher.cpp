#include "managed/game/world/MenuKeyWatcher.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Application.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Input.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmDeviceControl.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/HelmStick.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/services/SceneRoles.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/MenuBlocker.h"
#include "managed/game/world/MenuScaleMarker.h"
#include "managed/game/world/OptionsMenu.h"
#include "managed/game/world/RecipePanel.h"
#include "managed/game/world/ScreenOverlay.h"

GAME_CLASS(MenuKeyWatcher, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;
using TessalyEngine::GameObject;
using TessalyEngine::Object;

void MenuKeyWatcher::Update()
{
    if (RecipePanel::busy)
        return;
    HelmDevice* device = HelmInputManager::CurrentDevice();
    HelmDeviceControl* menuButton = device != nullptr ? device->ControlByType(23) : nullptr;
    if (!TessalyEngine::Input::GetKeyUp(27) && !(menuButton != nullptr && menuButton->WasPressedThisTick()))
        return;
    if (!SceneRoles::IsActive(SceneRoles::HubScene()))
    {
        PauseMenu::Open();
        return;
    }
    PanelRegistry* registry = PanelRegistry::Instance();
    auto isShowing = [registry](String* name)
    {
        pravix::Ref<GameObject> panel;
        return registry != nullptr && registry->panels.Get() != nullptr && registry->panels->TryGetValue(name, panel) &&
               Object::IsAlive(panel) && panel->GetActiveSelf();
    };
    for (const char* name : kBlockingPanels)
    {
        if (isShowing(pravix::Str(name)))
            return;
    }
    if (Object::FindOneOfType<MenuBlocker>() != nullptr || GameObject::Find(OptionsObjectName()) != nullptr)
        return;
    if (isShowing(MainPanel()))
        PauseMenu::Open();
    else if (registry != nullptr)
        registry->Show(MainPanel());
}
} // namespace Game
