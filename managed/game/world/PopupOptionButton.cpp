#include "managed/game/world/PopupOptionButton.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/services/PopupDialog.h"

GAME_CLASS(PopupOptionButton, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void PopupOptionButton::OnClick()
{
    if (PopupDialog* dialog = GetComponentInParent<PopupDialog>())
        dialog->Choose(index);
}
} // namespace Game
