#include "managed/game/screens/dialogue/DialogueTapTarget.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/screens/dialogue/DialogueBox.h"

GAME_CLASS(DialogueTapTarget, Game::PickTarget) {}

namespace Game
{
void DialogueTapTarget::OnClick()
{
    DialogueBox::Instance()->HandleTap();
}
} // namespace Game
