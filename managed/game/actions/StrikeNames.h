#pragma once

#include "Platform/Pravix/String.h"

namespace Game
{
// Content names that several strike families share, one name a role.
struct StrikeNames
{
    static constexpr pravix::TextConstant<"action"> ActionAnimation{};
    static constexpr pravix::TextConstant<"spell"> SpellAnimation{};
    static constexpr pravix::TextConstant<"finish"> FinishAnimation{};
    static constexpr pravix::TextConstant<"cast"> CastAnimation{};
    static constexpr pravix::TextConstant<"attack"> AttackAnimation{};
    static constexpr pravix::TextConstant<"slash"> SlashSound{};
    static constexpr pravix::TextConstant<"slash_"> SlashSoundPrefix{};
    static constexpr pravix::TextConstant<"lunge_step"> LungeSound{};
    static constexpr pravix::TextConstant<"impact"> ImpactSound{};
    static constexpr pravix::TextConstant<"swish"> SwishSound{};
    static constexpr pravix::TextConstant<"heavy_strike"> HeavyStrikeSound{};
    static constexpr pravix::TextConstant<"heavy_hurt"> HeavyHitEffect{};
    static constexpr pravix::TextConstant<"voice_"> VoicePrefix{};
    static constexpr pravix::TextConstant<"hit_voice_"> HitVoicePrefix{};
};
} // namespace Game
