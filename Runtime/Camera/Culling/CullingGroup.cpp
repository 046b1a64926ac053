#include "Runtime/Camera/Culling/CullingGroup.h"

#include <algorithm>
#include <mutex>

#include "Runtime/Camera/Culling/CameraCullingParameters.h"
#include "Runtime/Camera/Culling/CullingGroupScriptService.h"
#include "Runtime/Core/Jobs/JobRange.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Transform/Transform.h"

namespace
{
std::vector<CullingGroup*> s_Groups;
std::mutex s_FinalizedMutex;
std::vector<CullingGroup*> s_Finalized;

enum UpdateMode
{
    kClearVisibility = 0,
    kVisibility = 1,
    kDistances = 2,
    kVisibilityAndDistances = 3,
};

struct GroupJob
{
    const BoundingSphere* spheres;
    uint8_t* states;
    UpdateMode mode;
    Vector3f reference;
    const float* bands;
    int bandCount;
    bool clamp;
};

struct SphereRange
{
    const GroupJob* group;
    int start;
    int count;
};

struct UpdateJobs
{
    const CameraCullingParameters* parameters;
    std::vector<GroupJob> groups;
    std::vector<SphereRange> ranges;
};

bool IsSphereVisible(const BoundingSphere& sphere, const CameraCullingParameters& parameters)
{
    for (int p = 0; p < parameters.cullingPlaneCount; ++p)
        if (parameters.cullingPlanes[p].GetDistanceToPoint(sphere.center) < -sphere.radius)
            return false;
    return true;
}

void UpdateRange(void* userData, unsigned index)
{
    const auto& jobs = *static_cast<const UpdateJobs*>(userData);
    const SphereRange& range = jobs.ranges[index];
    const GroupJob& group = *range.group;
    for (int i = range.start; i < range.start + range.count; ++i)
    {
        uint8_t& state = group.states[i];
        const BoundingSphere& sphere = group.spheres[i];
        if (group.mode == kDistances || group.mode == kVisibilityAndDistances)
        {
            const float t = SqrMagnitude(sphere.center - group.reference) - sphere.radius * sphere.radius;
            int band = 0;
            while (band < group.bandCount && t > group.bands[band])
                ++band;
            state = static_cast<uint8_t>(std::min(band, int(CullingGroup::kBandMask)));
        }
        if (group.mode == kClearVisibility)
            state = static_cast<uint8_t>(state & ~CullingGroup::kVisibleBit);
        else if (group.mode == kVisibility || group.mode == kVisibilityAndDistances)
            state = IsSphereVisible(sphere, *jobs.parameters)
                        ? static_cast<uint8_t>(state | CullingGroup::kVisibleBit)
                        : static_cast<uint8_t>(state & ~CullingGroup::kVisibleBit);
        if (group.clamp && (state & CullingGroup::kBandMask) >= group.bandCount)
            state = static_cast<uint8_t>(state & ~CullingGroup::kVisibleBit);
    }
}

// One batch: the spheres the filter picks whose state changed since it was last reported.
template <class Pick>
void SendChanges(CullingGroup& group, std::vector<uint8_t>& states, std::vector<uint8_t>& previous, Pick pick,
                 CullingGroupScriptService* service)
{
    std::vector<CullingGroupEvent> events;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i] != previous[i] && pick(states[i]))
        {
            events.push_back(CullingGroupEvent{static_cast<int32_t>(i), previous[i], states[i], {0, 0}});
            previous[i] = states[i];
        }
    if (service != nullptr)
        service->SendEvents(group.GetScriptHandle(), events.data(), static_cast<int>(events.size()));
}
} // namespace

CullingGroup::CullingGroup(uint64_t scriptHandle, uint64_t secondHandle)
    : m_ScriptHandle(scriptHandle), m_SecondHandle(secondHandle)
{
    m_ListIndex = static_cast<int32_t>(s_Groups.size());
    s_Groups.push_back(this);
}

CullingGroup::~CullingGroup()
{
    if (m_ListIndex >= 0)
    {
        CullingGroup* last = s_Groups.back();
        s_Groups[static_cast<size_t>(m_ListIndex)] = last;
        last->m_ListIndex = m_ListIndex;
        s_Groups.pop_back();
        m_ListIndex = -1;
    }
    if (CullingGroupScriptService* service = GetCullingGroupScriptService())
    {
        service->FreeHandle(m_ScriptHandle);
        service->FreeHandle(m_SecondHandle);
    }
}

void CullingGroup::DestroyFromFinalizer(CullingGroup* group)
{
    ErrorString("Culling group was not disposed. You have to call Dispose explicitly from the main thread. This "
                "will likely result in a crash.");
    std::lock_guard<std::mutex> lock(s_FinalizedMutex);
    s_Finalized.push_back(group);
}

void CullingGroup::DestroyFinalizedGroups()
{
    std::vector<CullingGroup*> finalized;
    {
        std::lock_guard<std::mutex> lock(s_FinalizedMutex);
        finalized.swap(s_Finalized);
    }
    for (CullingGroup* group : finalized)
        group->Destroy();
}

void CullingGroup::SetSpheres(const BoundingSphere* spheres, int count)
{
    m_Spheres = spheres;
    m_SphereCount = std::max(count, 0);
    m_States.assign(static_cast<size_t>(m_SphereCount), 0);
    m_PreviousStates.assign(static_cast<size_t>(m_SphereCount), 0);
}

Vector3f CullingGroup::GetReferencePosition() const
{
    if (const Transform* transform = m_ReferenceTransform.Dereference())
        return transform->GetPosition();
    return m_ReferencePoint;
}

const std::vector<CullingGroup*>& CullingGroup::GetList()
{
    return s_Groups;
}

void CullingGroupManager::UpdateForCamera(const CameraCullingParameters& parameters, int32_t cameraInstanceID)
{
    CullingGroup::DestroyFinalizedGroups();
    UpdateJobs jobs;
    jobs.parameters = &parameters;
    jobs.groups.reserve(s_Groups.size());
    int total = 0;
    for (CullingGroup* group : s_Groups)
    {
        const bool target = group->m_TargetCamera == cameraInstanceID;
        const bool bands = !group->m_BandDistances.empty();
        GroupJob job{group->m_Spheres,
                     group->m_States.data(),
                     target ? (bands ? kVisibilityAndDistances : kVisibility) : (bands ? kDistances : kClearVisibility),
                     Vector3f(0.0f, 0.0f, 0.0f),
                     nullptr,
                     0,
                     false};
        if (bands)
        {
            job.reference = group->GetReferencePosition();
            job.bands = group->m_BandDistances.data();
            job.bandCount = static_cast<int>(group->m_BandDistances.size());
            job.clamp = !group->m_BandClampOff;
        }
        jobs.groups.push_back(job);
        total += group->m_SphereCount;
    }
    if (total > 0)
    {
        const int jobCount = std::max(ComputeJobCount(total, 256), 1);
        const int perJob = (total + jobCount - 1) / jobCount;
        for (size_t g = 0; g < s_Groups.size(); ++g)
            for (int start = 0; start < s_Groups[g]->m_SphereCount; start += perJob)
                jobs.ranges.push_back(
                    SphereRange{&jobs.groups[g], start, std::min(perJob, s_Groups[g]->m_SphereCount - start)});
        JobGroupHandle fence;
        ScheduleParallelJob(fence, UpdateRange, &jobs, static_cast<int>(jobs.ranges.size()));
        WaitForJobGroup(fence);
    }

    CullingGroupScriptService* service = GetCullingGroupScriptService();
    for (CullingGroup* group : s_Groups)
    {
        if (group->m_TargetCamera != cameraInstanceID)
            continue;
        SendChanges(
            *group, group->m_States, group->m_PreviousStates,
            [](uint8_t state) { return (state & CullingGroup::kVisibleBit) != 0; }, service);
        SendChanges(
            *group, group->m_States, group->m_PreviousStates, [](uint8_t) { return true; }, service);
    }
}
