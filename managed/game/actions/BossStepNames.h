#pragma once

#include "Platform/Pravix/String.h"

namespace Game
{
// Content names the computer side's boss, line, area and single-target actions share, one name a role.
struct BossStepNames
{
    static constexpr pravix::TextConstant<"skill"> SkillAnimation{};
    // The frame of the skill pose at which casts land.
    static constexpr pravix::TextConstant<"06"> CastFrame{};
    static constexpr pravix::TextConstant<"heavy_thud"> HeavySound{};
    static constexpr pravix::TextConstant<"boss_voice_"> VoicePrefix{};
    static constexpr int32_t kVoiceCount = 4;
    // The scatter's first sound, also the long line's.
    static constexpr pravix::TextConstant<"scatter_a"> ScatterSoundA{};
};
} // namespace Game
