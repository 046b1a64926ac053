#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/world/PauseMenu.h"

namespace Game
{
// Opens the pause menu, or the hub's main panel, when the back key is let go.
class MenuKeyWatcher : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(MenuKeyWatcher, TessalyEngine::PravixBehaviour)
public:
    MenuKeyWatcher() = default;

    static constexpr pravix::TextConstant<"Main"> MainPanel{};
    // While any of these is showing in the hub, the back key does nothing.
    static constexpr const char* kBlockingPanels[] = {"Roster", "Workshop", "Shop", "Inbox"};
    static constexpr pravix::TextConstant<"Options"> OptionsObjectName{};

    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, OpenMenu) { PauseMenu::Open(); }
};
} // namespace Game
