#pragma once
#include <cstdint>
#include <vector>

class DelayedCallManager;
class GameObject;

// A world as a loaded scene leaves it for the player loop: game objects whose behaviours move their
// transforms in every update and late update pass, the first of them the root of a hierarchy larger
// than the change messages' inline scratch, and repeating delayed calls on the frame and the fixed
// clock. The counters say how much of it ran.
class DriftingWorld
{
public:
    DriftingWorld(DelayedCallManager& delayedCalls, int movers, int childrenOfFirst);
    ~DriftingWorld();
    DriftingWorld(const DriftingWorld&) = delete;
    DriftingWorld& operator=(const DriftingWorld&) = delete;

    int GetMoverCount() const { return static_cast<int>(m_Movers.size()); }
    static int64_t s_Updates;
    static int64_t s_LateUpdates;
    static int64_t s_DelayedCalls;

private:
    std::vector<GameObject*> m_Movers;
};
