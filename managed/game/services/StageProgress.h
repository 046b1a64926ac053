#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/services/CampaignStage.h"

namespace Game
{
// The campaign's stages: the current stage's index and names in the game-data store, and its record,
// loaded from the stage's prefab on demand and kept across scene loads until the next stage.
class StageProgress
{
public:
    StageProgress() = delete;

    // Stage n's prefab is the resource at this prefix followed by n.
    static constexpr pravix::TextConstant<"Stages/Stage"> StagePrefabPrefix{};
    // The second copy of stage n's name is under StageKeyPrefix + n + StageNameSuffix.
    static constexpr pravix::TextConstant<"stage"> StageKeyPrefix{};
    static constexpr pravix::TextConstant<"Name"> StageNameSuffix{};
    static constexpr pravix::TextConstant<"Stage"> DefaultName{};

    static int32_t GetCurrentIndex();
    // The stored name, else the default name, which is then stored.
    static pravix::String* GetName(int32_t stageIndex);
    static pravix::String* GetCurrentName();
    static bool HasCurrentName();
    static void SetName(pravix::String* name, int32_t stageIndex);
    // Writes the second copy, then the current stage's name.
    static void SetCurrentName(pravix::String* name);
    // The cached record, loaded again when there is none or it is of another index; null while the
    // stage's prefab is missing.
    static CampaignStage* Current();
    static void SetCurrent(CampaignStage* stage);
    // A missing prefab logs an error and leaves the cached record as it was.
    static void LoadCurrent();
    // Moves on to the next stage with no completed entries; false past the last stage.
    static bool Advance();
    // Whether an entry of the current stage is completed there and is the stage's final entry.
    static bool IsFinaleDone();

private:
    static inline pravix::Ref<CampaignStage> s_Current;
};
} // namespace Game
