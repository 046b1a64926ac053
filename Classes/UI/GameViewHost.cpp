#include "Classes/UI/GameViewHost.h"

namespace
{
GameViewHost* s_Host = nullptr;
}

void SetGameViewHost(GameViewHost* host)
{
    s_Host = host;
}

GameViewHost* GetGameViewHost()
{
    return s_Host;
}
