#pragma once
#include <vector>

class Animation;

// The components that the animation steps advance, in the order they joined: one list per frame and
// one per fixed step, for those that animate physics. Main thread.
class AnimationUpdateList
{
public:
    // Appends; a component already listed stays where it is.
    void Add(Animation& animation);
    void Remove(Animation& animation);
    bool Contains(const Animation& animation) const;
    // Updates every listed component to time. Each goes back into the list before its update, so one
    // that leaves or joins during the walk is neither lost nor updated twice.
    void UpdateAll(double time);

private:
    std::vector<Animation*> m_Items;
    std::vector<Animation*> m_Pending;
    // The part of the list not yet walked, while a walk runs.
    std::vector<Animation*>* m_Walking = nullptr;
};

AnimationUpdateList& GetAnimationFrameList();
AnimationUpdateList& GetAnimationFixedList();

// The body of the player loop's two animation steps: the fixed-step list while a fixed step is in
// progress, else the frame list, advanced to the time manager's current time.
void UpdateAnimationLists(bool fixedStepInProgress, double time);
