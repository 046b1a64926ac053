#pragma once
#include <cstdint>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// What the skinning preparation reads of the settings: the player setting "gpuSkinning" and the current
// quality level's bones per vertex ("blendWeights"). The settings live in a module the renderers do not
// link; the player fills this slot, and without it skinning stays on the CPU with one bone per vertex, a new level's
// default.
struct SkinningSettings
{
    bool gpuSkinning = false;
    int32_t bonesPerVertex = 1;
};

using SkinningSettingsReader = SkinningSettings (*)();

inline void SetSkinningSettingsReader(SkinningSettingsReader reader)
{
    ModuleServiceSlot<SkinningSettings, SkinningSettingsReader>::Set(reader);
}
inline SkinningSettings CurrentSkinningSettings()
{
    const SkinningSettingsReader reader = ModuleServiceSlot<SkinningSettings, SkinningSettingsReader>::Get();
    return reader != nullptr ? reader() : SkinningSettings();
}
