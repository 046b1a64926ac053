#include "managed/game/world/LinkLabel.h"

#include "Platform/Pravix/String.h"
#include "managed/engine/Application.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/MessageButton.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/LinkHits.h"

GAME_CLASS(LinkLabel, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void LinkLabel::OnClick()
{
    if (pravix::String* url = LinkHits::LinkUnderHit(this))
        TessalyEngine::Application::OpenURL(url);
}
} // namespace Game
