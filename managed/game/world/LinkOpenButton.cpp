#include "managed/game/world/LinkOpenButton.h"

#include "managed/engine/Application.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/MessageButton.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(LinkOpenButton, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void LinkOpenButton::OnClick()
{
    if (!pravix::String::IsNullOrEmpty(link))
        TessalyEngine::Application::OpenURL(link);
}
} // namespace Game
