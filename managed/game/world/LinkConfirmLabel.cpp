#include "managed/game/world/LinkConfirmLabel.h"

#include "Platform/Pravix/String.h"
#include "managed/engine/Application.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/MessageButton.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/LinkHits.h"
#include "managed/game/world/LinkOpenDialog.h"

GAME_CLASS(LinkConfirmLabel, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
constexpr int32_t kLinkClickKind = 2;

constexpr float kLinkClickVolume = 0.7f;
} // namespace

void LinkConfirmLabel::OnClick()
{
    pravix::String* url = LinkHits::LinkUnderHit(this);
    GameAudio::Instance()->Play(MessageButton::ClickSoundName(kLinkClickKind), false, false, false, kLinkClickVolume,
                                1.0f, 0.0f);
    LinkOpenDialog* dialog = GetTransform()->GetRoot()->GetComponent<LinkOpenDialog>();
    if (url != nullptr && dialog != nullptr)
        dialog->Show(url);
}
} // namespace Game
