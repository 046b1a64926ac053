#include "managed/game/world/LinkOpenDialog.h"

#include "managed/engine/Application.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/MessageButton.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(LinkOpenDialog, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void LinkOpenDialog::Show(pravix::String* linkText)
{
    firstObject->SetActive(false);
    confirmButton->link = linkText;
    secondObject->SetActive(true);
}
} // namespace Game
