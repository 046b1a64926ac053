#include "managed/game/input/HelmCustomProfile.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmPlatformTexts.h"

GAME_CLASS(HelmCustomProfile, Game::HelmProfile) {}

namespace Game
{
HelmCustomProfile::HelmCustomProfile()
{
    pravix::String* text = pravix::Literal<"Custom Profile">();
    SetDisplayName(text);
    SetMetaText(text);
    SetIncludedPlatforms(TextArray::From({HelmPlatformWindows(), HelmPlatformMacDesktop(), HelmPlatformAndroid()}));
    SetSensitivity(1.0f);
    SetLowerDeadZone(0.0f);
    SetUpperDeadZone(1.0f);
}

HelmKeySource* HelmCustomProfile::AnyKey(pravix::Array<int32_t>* keys)
{
    return pravix::NewObject<HelmKeySource>(keys);
}

HelmKeysHeldSource* HelmCustomProfile::KeysHeld(pravix::Array<int32_t>* keys)
{
    return pravix::NewObject<HelmKeysHeldSource>(keys);
}
} // namespace Game
