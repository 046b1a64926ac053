#pragma once
#include "managed/engine/GameObject.h"
#include "managed/game/uitoolkit/widgets/KiteTable.h"

namespace Game
{
// The size tweens' table step: asks the nearest table at or above the object to lay out again. False
// when there is none, so the tween stops asking.
bool RequestTableLayout(TessalyEngine::GameObject* gameObject, pravix::Ref<KiteTable>& cached);
} // namespace Game
