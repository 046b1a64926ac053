#include "managed/game/services/InputModeVisibility.h"

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"
#include "managed/game/uitoolkit/events/UICameraMessages.h"

GAME_CLASS(InputModeVisibility, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void InputModeVisibility::Update()
{
    const int32_t current = static_cast<int32_t>(PointerPicker::InputMode);
    const int32_t shownIn = mode == 0 && current == static_cast<int32_t>(PointerInputMode::Touch) ? current : mode;
    if (!TessalyEngine::Object::IsAlive(target.Get()))
        return;
    if (shownIn == current && !target->GetActiveSelf())
        target->SetActive(true);
    else if (shownIn != current && target->GetActiveSelf())
        target->SetActive(false);
}
} // namespace Game
