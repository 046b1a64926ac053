#include "Runtime/Files/PlayerDataArchiveFactory.h"

namespace
{
PlayerDataArchiveFactory* s_PlayerDataArchiveFactory = nullptr;
}

void SetPlayerDataArchiveFactory(PlayerDataArchiveFactory* factory)
{
    s_PlayerDataArchiveFactory = factory;
}

PlayerDataArchiveFactory* GetPlayerDataArchiveFactory()
{
    return s_PlayerDataArchiveFactory;
}
