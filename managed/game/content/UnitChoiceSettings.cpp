#include "managed/game/content/UnitChoiceSettings.h"

#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PlayerProfile.h"

namespace Game
{
void UnitChoiceSettings::SetFirst(int32_t value)
{
    GameDataStore::Instance()->SetInt(FirstKey(), value);
}

void UnitChoiceSettings::SetSecond(int32_t value)
{
    if (value <= 0)
        PlayerProfile::Instance()->SetChosenPrefab(nullptr);
    GameDataStore::Instance()->SetInt(SecondKey(), value);
}
} // namespace Game
