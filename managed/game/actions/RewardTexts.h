#pragma once
#include "Platform/Pravix/String.h"

namespace Game
{
// The reward reactions' shared texts: one table and one placeholder for every notice.
struct RewardTexts
{
    static constexpr pravix::TextConstant<"General"> Table{};
    static constexpr pravix::TextConstant<"{amount}"> Placeholder{};
};
} // namespace Game
