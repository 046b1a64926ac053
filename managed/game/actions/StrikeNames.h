#pragma once

#include "Platform/Pravix/String.h"

namespace Game
{
// Content names that several strike families share, one name a role.
struct StrikeNames
{
    static pravix::String* ActionAnimation() { return pravix::Literal<"action">(); }
    static pravix::String* SpellAnimation() { return pravix::Literal<"spell">(); }
    static pravix::String* FinishAnimation() { return pravix::Literal<"finish">(); }
    static pravix::String* CastAnimation() { return pravix::Literal<"cast">(); }
    static pravix::String* AttackAnimation() { return pravix::Literal<"attack">(); }
    static pravix::String* SlashSound() { return pravix::Literal<"slash">(); }
    static pravix::String* SlashSoundPrefix() { return pravix::Literal<"slash_">(); }
    static pravix::String* LungeSound() { return pravix::Literal<"lunge_step">(); }
    static pravix::String* ImpactSound() { return pravix::Literal<"impact">(); }
    static pravix::String* SwishSound() { return pravix::Literal<"swish">(); }
    static pravix::String* HeavyStrikeSound() { return pravix::Literal<"heavy_strike">(); }
    static pravix::String* HeavyHitEffect() { return pravix::Literal<"heavy_hurt">(); }
    static pravix::String* VoicePrefix() { return pravix::Literal<"voice_">(); }
    static pravix::String* HitVoicePrefix() { return pravix::Literal<"hit_voice_">(); }
};
} // namespace Game
