#include "managed/game/actions/TextSkipButton.h"

#include "managed/engine/Collider.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/screens/AdvanceController.h"
#include "managed/game/screens/TextSkipMark.h"

GAME_CLASS(TextSkipButton, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void TextSkipButton::OnClick()
{
    if (!GetComponent<TessalyEngine::Collider>()->GetEnabled())
        return;
    AdvanceController* controller = AdvanceController::Instance();
    if (!controller->advanceRequested)
    {
        controller->RequestAdvance();
        return;
    }
    controller->RequestSkip();
    if (TessalyEngine::Object::IsAlive(controller->currentText))
        controller->currentText->GetTransform()->GetParent()->GetComponent<TextSkipMark>()->mark = true;
}
} // namespace Game
