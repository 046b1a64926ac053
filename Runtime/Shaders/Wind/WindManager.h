#pragma once
#include <vector>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Shaders/Wind/WindState.h"

class FixedBlockPool;
class WindZone;

// A wind sampled by one object: the directional zones plus the spherical zones that reach its box.
struct LocalWind
{
    AABB bounds;
    WindState state;
    bool needsUpdate = false;
};

// The wind states to animate each frame. Their owners (the vegetation renderers) add them and mark
// them whenever they draw; an unmarked state only keeps its clock. Main thread only.
class WindManager
{
public:
    WindManager();
    ~WindManager();
    WindManager(const WindManager&) = delete;
    WindManager& operator=(const WindManager&) = delete;

    // A global wind follows the directional zones only. The state stays the caller's.
    void AddGlobalWind(WindState& state);
    void RemoveGlobalWind(WindState& state);
    void MarkGlobalWind(WindState& state);
    // Local winds live in the manager's pool; null when it cannot grow.
    LocalWind* CreateLocalWind(const AABB& bounds, const WindParameters& parameters);
    void DestroyLocalWind(LocalWind* wind);

    // Advances every marked state to the time (seconds) with the wind summed from the zones.
    void Update(double time);
    // The summed directional wind, computed once per manager time.
    Vector3f GlobalWind();

private:
    struct GlobalEntry
    {
        WindState* state;
        bool needsUpdate;
    };

    dynamic_array<GlobalEntry> m_GlobalWinds;
    std::vector<LocalWind*> m_LocalWinds;
    Vector3f m_CachedGlobalWind = Vector3f(0.0f, 0.0f, 0.0f);
    double m_CachedGlobalWindTime = -1.0;
    double m_Time = 0.0;
    FixedBlockPool* m_LocalWindPool;
};

enum WindSumMode
{
    kSumDirectionalZones = 0,
    kSumSphericalZones = 1,
};

// What one zone adds to the wind at a box: whether it reaches the box at all, its direction there and
// its strength.
struct WindContribution
{
    bool affects;
    Vector3f direction;
    float strength;
};
WindContribution WindZoneContribution(const WindZone& zone, const AABB& box);
// Direction times strength over the listed zones of the mode that reach the box.
Vector3f SumWindZones(const AABB& box, WindSumMode mode);

// Made and destroyed by the shader module's start-up and clean-up.
void CreateWindManager();
void DestroyWindManager();
WindManager* GetWindManager();

// The player-loop step: the manager to the time manager's current frame time.
void WindZoneUpdateStep();
