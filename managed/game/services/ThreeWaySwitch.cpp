#include "managed/game/services/ThreeWaySwitch.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Texture2D.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/tween/TweenEngine.h"

GAME_CLASS(ThreeWaySwitch, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void ThreeWaySwitch::Start()
{
    Show(1);
}

void ThreeWaySwitch::Show(int32_t option)
{
    option0->SetActive(option == 0);
    option1->SetActive(option == 1);
    option2->SetActive(option == 2);
}
} // namespace Game
