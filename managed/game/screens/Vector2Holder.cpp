#include "managed/game/screens/Vector2Holder.h"

#include <string>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(Vector2Holder, TessalyEngine::PravixBehaviour) {}
