#pragma once
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The screens between battles: the menu scene's buttons, and the way back on each screen it opens, send
// Open with the name of the scene to go to. The game in play is written first, so that leaving to the title
// (or the player quitting on the next screen) finds on disk what the last screen changed. Main thread only.
class ManagementMenu : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ManagementMenu, TessalyEngine::PravixBehaviour)
public:
    ManagementMenu() = default;

    static pravix::String* LogPrefix() { return pravix::Literal<"ManagementMenu: to ">(); }

    void Open(pravix::String* scene);
};
} // namespace Game
