#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// An upgrade of the upgrade screen, on a prefab of the upgrade folder: its price and maximum level, each
// with a second value once its owner is unlocked, and the object that must be unlocked to offer it. Its
// level lives in the game data store under its object's name.
class UpgradeEntry : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(UpgradeEntry, TessalyEngine::PravixBehaviour)
public:
    UpgradeEntry() = default;

    static constexpr pravix::TextConstant<"upgradeLevel"> LevelKeyPrefix{};

    pravix::String* GetTitle();
    pravix::String* GetDescription();
    bool IsOwnerUnlocked() { return IsUnlocked(ownerRef); }
    bool IsRequiredUnlocked() { return IsUnlocked(requiredRef); }
    int32_t GetPrice() { return IsOwnerUnlocked() ? ownerPrice : price; }
    int32_t GetMaxLevel() { return IsOwnerUnlocked() ? ownerMaxLevel : maxLevel; }
    int32_t GetLevel();
    void SetLevel(int32_t level);
    // The full price below half the maximum level, nothing from there on. An upgrade without levels
    // (a maximum of 0 or less) counts as complete and costs nothing.
    int32_t GetCost();

    // Whether the first of the profile's upgrades of the reference's name is owned: the profile's upgrades
    // are what the player unlocks, each owned by its stored flag. A name no upgrade has is locked.
    static bool IsUnlocked(TessalyEngine::Object* reference);

    PRAVIX_FIELD(price, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(ownerPrice, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(ownerRef, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Object>);
    PRAVIX_FIELD(requiredRef, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Object>);
    PRAVIX_FIELD(maxLevel, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(ownerMaxLevel, pravix::kFieldPublic, int32_t) = 0;

private:
    pravix::String* LevelKey();
};
} // namespace Game
