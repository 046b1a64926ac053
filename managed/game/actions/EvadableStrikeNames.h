#pragma once
#include "Platform/Pravix/String.h"

namespace Game
{
// Literals the strikes above share.
struct EvadableStrikeNames
{
    static constexpr pravix::TextConstant<"strike"> AttackAnimationB{};
    static constexpr pravix::TextConstant<"paired_1"> PairedSound1{};
    static constexpr pravix::TextConstant<"paired_2"> PairedSound2{};
    static constexpr pravix::TextConstant<"attack_first"> FirstAttackSound{};
    static constexpr pravix::TextConstant<"attack_second"> SecondAttackSound{};
    static constexpr pravix::TextConstant<"slam"> SlamSound{};
    static constexpr pravix::TextConstant<"cleave"> CleaveSound{};
};
} // namespace Game
