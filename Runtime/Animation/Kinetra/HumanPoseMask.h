#pragma once
#include <cstdint>

namespace kinetra
{
namespace human
{
// Which parts of a human pose take part: bit 0 the root, 1-52 the muscles, 53-56 the goals, 57 and 58
// the hands' finger values, 59-65 the translation degrees of freedom.
struct HumanPoseMask
{
    uint32_t m_Words[3] = {0, 0, 0};

    bool Test(uint32_t bit) const { return (m_Words[bit / 32] >> (bit % 32) & 1u) != 0; }
    void Set(uint32_t bit, bool on)
    {
        const uint32_t flag = 1u << (bit % 32);
        m_Words[bit / 32] = on ? m_Words[bit / 32] | flag : m_Words[bit / 32] & ~flag;
    }
    bool operator==(const HumanPoseMask& other) const
    {
        return m_Words[0] == other.m_Words[0] && m_Words[1] == other.m_Words[1] && m_Words[2] == other.m_Words[2];
    }
};

inline constexpr uint32_t kMaskRootBit = 0;
inline constexpr uint32_t kMaskFirstMuscleBit = 1;
inline constexpr uint32_t kMaskFirstGoalBit = 53;
inline constexpr uint32_t kMaskLeftHandBit = 57;
inline constexpr uint32_t kMaskRightHandBit = 58;
inline constexpr uint32_t kMaskFirstTranslationDoFBit = 59;
inline constexpr uint32_t kMaskBitCount = 66;

inline HumanPoseMask FullHumanPoseMask()
{
    return HumanPoseMask{{0xFFFFFFFFu, 0xFFFFFFFFu, 3u}};
}
inline bool HasLeftFootGoal(const HumanPoseMask& mask)
{
    return mask.Test(kMaskFirstGoalBit);
}
inline bool HasRightFootGoal(const HumanPoseMask& mask)
{
    return mask.Test(kMaskFirstGoalBit + 1);
}
} // namespace human
} // namespace kinetra
