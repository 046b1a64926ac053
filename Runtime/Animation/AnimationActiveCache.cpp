#include "Runtime/Animation/AnimationActiveCache.h"

#include <algorithm>

#include "Runtime/Animation/AnimationState.h"

bool AnimationActiveCache::Build(AnimationState* const* states, size_t count, size_t slotCount)
{
    std::array<const AnimationState*, kCapacity> playing{};
    size_t found = 0;
    for (size_t i = 0; i < count; ++i)
    {
        if (found == kCapacity)
            return false;
        if (states[i]->TakesPart())
            playing[found++] = states[i];
    }
    if (m_Valid && found == m_Count && m_Masks.size() == slotCount &&
        std::equal(playing.begin(), playing.begin() + found, m_States.begin()))
        return true;

    m_States = playing;
    m_Count = found;
    m_Valid = false;
    if (!m_Masks.resize_fill(slotCount, 0))
        return false;
    std::fill(m_Masks.begin(), m_Masks.end(), 0u);
    for (size_t k = 0; k < m_Count; ++k)
        for (size_t slot = 0; slot < slotCount; ++slot)
        {
            const AnimationStateCurve* curve = m_States[k]->GetCurve(slot);
            if (curve != nullptr &&
                (curve->rotation != nullptr || curve->vector != nullptr || curve->scalar != nullptr))
                m_Masks[slot] |= 1u << k;
        }
    m_Valid = true;
    return true;
}

void AnimationActiveCache::Reset()
{
    m_Valid = false;
    m_Count = 0;
}
