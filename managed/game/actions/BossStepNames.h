#pragma once

#include "Platform/Pravix/String.h"

namespace Game
{
// Content names the computer side's boss, line, area and single-target actions share, one name a role.
struct BossStepNames
{
    static pravix::String* SkillAnimation() { return pravix::Literal<"skill">(); }
    // The frame of the skill pose at which casts land.
    static pravix::String* CastFrame() { return pravix::Literal<"06">(); }
    static pravix::String* HeavySound() { return pravix::Literal<"heavy_thud">(); }
    static pravix::String* VoicePrefix() { return pravix::Literal<"boss_voice_">(); }
    static constexpr int32_t kVoiceCount = 4;
    // The scatter's first sound, also the long line's.
    static pravix::String* ScatterSoundA() { return pravix::Literal<"scatter_a">(); }
};
} // namespace Game
