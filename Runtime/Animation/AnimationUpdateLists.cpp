#include "Runtime/Animation/AnimationUpdateLists.h"

#include <algorithm>

#include "Runtime/Animation/Animation.h"

namespace
{
AnimationUpdateList s_FrameList;
AnimationUpdateList s_FixedList;
} // namespace

void AnimationUpdateList::Add(Animation& animation)
{
    if (!Contains(animation))
        m_Items.push_back(&animation);
}

void AnimationUpdateList::Remove(Animation& animation)
{
    m_Items.erase(std::remove(m_Items.begin(), m_Items.end(), &animation), m_Items.end());
    if (m_Walking != nullptr)
        std::replace(m_Walking->begin(), m_Walking->end(), &animation, static_cast<Animation*>(nullptr));
}

bool AnimationUpdateList::Contains(const Animation& animation) const
{
    return std::find(m_Items.begin(), m_Items.end(), &animation) != m_Items.end();
}

void AnimationUpdateList::UpdateAll(double time)
{
    // The walk's list keeps its capacity from frame to frame; a walk begun inside another takes its own.
    std::vector<Animation*> nested;
    std::vector<Animation*>& pending = m_Walking == nullptr ? m_Pending : nested;
    pending.swap(m_Items);
    m_Items.clear();
    std::vector<Animation*>* const outer = m_Walking;
    m_Walking = &pending;
    for (Animation*& entry : pending)
    {
        Animation* animation = entry;
        if (animation == nullptr)
            continue;
        entry = nullptr;
        Add(*animation);
        animation->UpdateAnimation(time);
    }
    pending.clear();
    m_Walking = outer;
}

AnimationUpdateList& GetAnimationFrameList()
{
    return s_FrameList;
}

AnimationUpdateList& GetAnimationFixedList()
{
    return s_FixedList;
}

void UpdateAnimationLists(bool fixedStepInProgress, double time)
{
    (fixedStepInProgress ? s_FixedList : s_FrameList).UpdateAll(time);
}
