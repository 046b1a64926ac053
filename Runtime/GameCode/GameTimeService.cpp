#include "Runtime/GameCode/GameTimeService.h"

namespace gametimeservicedetail
{
GameTimeService* s_Service = nullptr;
}

void SetGameTimeService(GameTimeService* service)
{
    gametimeservicedetail::s_Service = service;
}

GameTimeService* GetGameTimeService()
{
    return gametimeservicedetail::s_Service;
}
