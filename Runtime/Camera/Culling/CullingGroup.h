#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Math/Vector3.h"

class Transform;
struct CameraCullingParameters;

struct BoundingSphere
{
    Vector3f center;
    float radius;
};

// One change of a sphere's state, as the script side receives it.
struct CullingGroupEvent
{
    int32_t index;
    uint8_t previousState;
    uint8_t currentState;
    uint8_t padding[2];
};
static_assert(sizeof(CullingGroupEvent) == 8);

// A script's set of bounding spheres whose visibility and distance band one camera updates each time it
// culls; changes go to the script object as events. Main thread, except the update jobs, each of which
// writes only the states of its own spheres.
class CullingGroup
{
public:
    // Bit 7 visible, bits 0-6 the distance band.
    static constexpr uint8_t kVisibleBit = 0x80;
    static constexpr uint8_t kBandMask = 0x7F;

    // Listed in the global list from creation; the handles are the script side's, freed with the group.
    CullingGroup(uint64_t scriptHandle, uint64_t secondHandle);
    // Unlisted, handles freed.
    ~CullingGroup();
    CullingGroup(const CullingGroup&) = delete;
    CullingGroup& operator=(const CullingGroup&) = delete;

    // The disposal of the script object.
    void Destroy() { delete this; }
    // The collector's finaliser of an undisposed script object, on the collector's thread: logs, and
    // leaves the destruction to the main thread, since culling walks the list there.
    static void DestroyFromFinalizer(CullingGroup* group);
    // Destroys the groups finalisers gave up; main thread.
    static void DestroyFinalizedGroups();

    // The spheres stay the caller's; states start invisible in band 0.
    void SetSpheres(const BoundingSphere* spheres, int count);
    void SetTargetCamera(int32_t cameraInstanceID) { m_TargetCamera = cameraInstanceID; }
    int32_t GetTargetCamera() const { return m_TargetCamera; }
    void SetReferencePoint(const Vector3f& point) { m_ReferencePoint = point; }
    void SetReferenceTransform(int32_t transformInstanceID)
    {
        m_ReferenceTransform = PPtr<Transform>(transformInstanceID);
    }
    // Squared distances minus squared radii are compared with these, in ascending order.
    void SetBandDistances(const float* values, int count) { m_BandDistances.assign(values, values + count); }
    void SetBandClampOff(bool off) { m_BandClampOff = off; }

    uint8_t GetState(int index) const { return m_States[index]; }
    int GetSphereCount() const { return m_SphereCount; }
    int32_t GetListIndex() const { return m_ListIndex; }
    uint64_t GetScriptHandle() const { return m_ScriptHandle; }

    // The reference transform's world position when it resolves, else the reference point.
    Vector3f GetReferencePosition() const;

    static const std::vector<CullingGroup*>& GetList();

private:
    friend class CullingGroupManager;

    uint64_t m_ScriptHandle;
    int32_t m_ListIndex = -1;
    int32_t m_TargetCamera = 0;
    const BoundingSphere* m_Spheres = nullptr;
    int m_SphereCount = 0;
    std::vector<uint8_t> m_States;
    std::vector<uint8_t> m_PreviousStates;
    Vector3f m_ReferencePoint = Vector3f(0.0f, 0.0f, 0.0f);
    PPtr<Transform> m_ReferenceTransform;
    std::vector<float> m_BandDistances;
    bool m_BandClampOff = false;
    uint64_t m_SecondHandle;
};

// Updates every group for a camera that has just computed its culling parameters.
class CullingGroupManager
{
public:
    static void UpdateForCamera(const CameraCullingParameters& parameters, int32_t cameraInstanceID);
};
