#include "managed/game/screens/TextSkipMark.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(TextSkipMark, TessalyEngine::PravixBehaviour) {}
