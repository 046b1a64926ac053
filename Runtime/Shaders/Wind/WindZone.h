#pragma once
#include <cstdint>

class Transform;
class WindZone;

enum WindZoneMode : int32_t
{
    kWindZoneDirectional = 0,
    kWindZoneSpherical = 1,
};

// A link of the global wind zone list: a circular doubly linked list whose head is its own previous
// and next when the list is empty.
struct WindZoneListNode
{
    WindZoneListNode* previous = nullptr;
    WindZoneListNode* next = nullptr;
    WindZone* owner = nullptr;

    bool IsLinked() const { return next != nullptr; }
};

// A source of wind in the scene: directional zones blow along their transform's forward axis
// everywhere, spherical ones away from their position inside their radius. The zone reads its
// transform's world position and rotation whenever the wind is summed. Main thread only.
class WindZone
{
public:
    WindZone(const Transform& transform, WindZoneMode mode, float radius, float mainStrength);
    ~WindZone();
    WindZone(const WindZone&) = delete;
    WindZone& operator=(const WindZone&) = delete;

    // Joins the end of the global list (when not in it already) and leaves it.
    void AddToWindZoneList();
    void RemoveFromWindZoneList();

    const Transform& GetTransform() const { return m_Transform; }
    // Any mode other than directional blows as a sphere; the sums take only zones of the mode they ask for.
    WindZoneMode mode;
    float radius;
    float mainStrength;
    // The strength's pulse: its size as a share of mainStrength and its rate; none by default.
    float pulseMagnitude = 0;
    float pulseFrequency = 0;

private:
    WindZoneListNode m_Node;
    const Transform& m_Transform;
};

// The list's head; the particle system walks the zones from it as well.
WindZoneListNode& WindZoneListHead();
// Unlinks every zone (their links cleared), leaving the list empty; at shut-down.
void ClearWindZoneList();
