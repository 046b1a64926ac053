#include "managed/game/world/MailRowView.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(MailRowView, TessalyEngine::PravixBehaviour) {}
