#include "managed/game/services/Spinner.h"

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

GAME_CLASS(Spinner, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void Spinner::Update()
{
    GetTransform()->RotateLocal(TessalyEngine::Vector3(0, 0, degreesPerSecond * TessalyEngine::Time::GetDeltaTime()));
}
} // namespace Game
