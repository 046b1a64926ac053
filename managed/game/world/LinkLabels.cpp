#include "managed/game/world/LinkLabels.h"

#include "managed/engine/Application.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/MessageButton.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(LinkOpenButton, TessalyEngine::PravixBehaviour) {}

GAME_CLASS(LinkOpenDialog, TessalyEngine::PravixBehaviour) {}

GAME_CLASS(LinkConfirmLabel, TessalyEngine::PravixBehaviour) {}

GAME_CLASS(LinkLabel, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
constexpr int32_t kLinkClickKind = 2;
constexpr float kLinkClickVolume = 0.7f;

// The link of the label's text under the UI camera's last hit; null off every link.
pravix::String* LinkUnderHit(TessalyEngine::Component* self)
{
    UILabel* label = self->GetComponent<UILabel>();
    return label != nullptr ? label->GetUrlAtPosition(UICamera::lastHitPoint) : nullptr;
}
} // namespace

void LinkOpenButton::OnClick()
{
    if (!pravix::String::IsNullOrEmpty(link))
        TessalyEngine::Application::OpenURL(link);
}

void LinkOpenDialog::Show(pravix::String* linkText)
{
    firstObject->SetActive(false);
    confirmButton->link = linkText;
    secondObject->SetActive(true);
}

void LinkConfirmLabel::OnClick()
{
    pravix::String* url = LinkUnderHit(this);
    GameAudio::Instance()->Play(MessageButton::ClickSoundName(kLinkClickKind), false, false, false, kLinkClickVolume,
                                1.0f, 0.0f);
    LinkOpenDialog* dialog = GetTransform()->GetRoot()->GetComponent<LinkOpenDialog>();
    if (url != nullptr && dialog != nullptr)
        dialog->Show(url);
}

void LinkLabel::OnClick()
{
    if (pravix::String* url = LinkUnderHit(this))
        TessalyEngine::Application::OpenURL(url);
}
} // namespace Game
