#include "managed/game/services/XmlNodeList.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(XmlNodeList, pravix::ArrayList) {}
