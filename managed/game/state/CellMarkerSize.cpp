#include "managed/game/state/CellMarkerSize.h"

#include <cstdint>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Collections.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Application.h"
#include "managed/engine/Collider.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(CellMarkerSize, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::Vector2;

void CellMarkerSize::ApplyMarkerAlpha(float alpha)
{
    GetComponent<KiteWidget>()->SetAlpha(alpha);
}

void CellMarkerSize::ApplyMarkerSize(Vector2 size)
{
    auto* widget = GetComponent<KiteWidget>();
    widget->SetWidth(static_cast<int32_t>(size.x));
    widget->SetHeight(static_cast<int32_t>(size.y));
}
} // namespace Game
