#include "Runtime/Shaders/Wind/WindManager.h"

#include <algorithm>
#include <new>

#include "Runtime/Core/Allocator/FixedBlockPool.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Shaders/Wind/WindZone.h"
#include "Runtime/Time/TimeManager.h"
#include "Runtime/Transform/Transform.h"

namespace windmanagerdetail
{
constexpr uint32_t kLocalWindBlockSize = 1904;
constexpr uint32_t kLocalWindChunkSize = 38080;
constexpr float kCalmWind = 1e-6f;
static_assert(sizeof(LocalWind) <= kLocalWindBlockSize && alignof(LocalWind) <= 16);

WindManager* s_Manager = nullptr;

Vector3f NormalizeOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 0.0f ? v / length : Vector3f(0.0f, 0.0f, 0.0f);
}

// A calm wind keeps the state's heading and dies down; any other blows along itself.
void Drive(WindState& state, const Vector3f& wind, double time)
{
    const float strength = Magnitude(wind);
    if (strength <= kCalmWind)
        state.SetDirectionAndStrength(state.TargetDirection(), 0.0f);
    else
        state.SetDirectionAndStrength(wind / strength, strength);
    state.Advance(state.Parameters().animationEnabled, time);
}
} // namespace windmanagerdetail

WindManager::WindManager() : m_GlobalWinds(kMemTerrain)
{
    using namespace windmanagerdetail;
    void* memory = AllocateWithLabel(sizeof(FixedBlockPool), 16, kMemPoolAlloc, 0, __FILE__, __LINE__);
    m_LocalWindPool = memory != nullptr ? new (memory)
                                              FixedBlockPool(kLocalWindBlockSize, kLocalWindChunkSize, kMemTerrain, 16)
                                        : nullptr;
}

WindManager::~WindManager()
{
    for (LocalWind* wind : m_LocalWinds)
        wind->~LocalWind();
    if (m_LocalWindPool != nullptr)
    {
        m_LocalWindPool->~FixedBlockPool();
        FreeWithLabel(m_LocalWindPool, kMemPoolAlloc);
    }
}

void WindManager::AddGlobalWind(WindState& state)
{
    m_GlobalWinds.push_back(GlobalEntry{&state, false});
}

void WindManager::RemoveGlobalWind(WindState& state)
{
    for (size_t i = 0; i < m_GlobalWinds.size(); ++i)
    {
        if (m_GlobalWinds[i].state != &state)
            continue;
        m_GlobalWinds[i] = m_GlobalWinds.back();
        m_GlobalWinds.resize(m_GlobalWinds.size() - 1);
        return;
    }
}

void WindManager::MarkGlobalWind(WindState& state)
{
    for (GlobalEntry& entry : m_GlobalWinds)
        if (entry.state == &state)
            entry.needsUpdate = true;
}

LocalWind* WindManager::CreateLocalWind(const AABB& bounds, const WindParameters& parameters)
{
    if (m_LocalWindPool == nullptr)
        return nullptr;
    void* block = m_LocalWindPool->Allocate();
    if (block == nullptr)
        return nullptr;
    LocalWind* wind = new (block) LocalWind{bounds, WindState(parameters), false};
    m_LocalWinds.push_back(wind);
    return wind;
}

void WindManager::DestroyLocalWind(LocalWind* wind)
{
    auto found = std::find(m_LocalWinds.begin(), m_LocalWinds.end(), wind);
    if (found == m_LocalWinds.end())
        return;
    m_LocalWinds.erase(found);
    wind->~LocalWind();
    m_LocalWindPool->Deallocate(wind);
}

Vector3f WindManager::GlobalWind()
{
    if (m_CachedGlobalWindTime != m_Time)
    {
        const AABB origin(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
        m_CachedGlobalWind = SumWindZones(origin, kSumDirectionalZones);
        m_CachedGlobalWindTime = m_Time;
    }
    return m_CachedGlobalWind;
}

void WindManager::Update(double time)
{
    using namespace windmanagerdetail;
    const Vector3f global = GlobalWind();
    for (GlobalEntry& entry : m_GlobalWinds)
    {
        if (!entry.needsUpdate)
        {
            entry.state->SetLastTime(time);
            continue;
        }
        Drive(*entry.state, global, time);
        entry.needsUpdate = false;
    }
    for (LocalWind* wind : m_LocalWinds)
    {
        if (!wind->needsUpdate)
        {
            wind->state.SetLastTime(time);
            continue;
        }
        Drive(wind->state, global + SumWindZones(wind->bounds, kSumSphericalZones), time);
        wind->needsUpdate = false;
    }
    m_Time = time;
}

WindContribution WindZoneContribution(const WindZone& zone, const AABB& box)
{
    using namespace windmanagerdetail;
    const Transform& transform = zone.GetTransform();
    if (zone.mode == kWindZoneDirectional)
    {
        const Vector3f forward = NormalizeOrZero(transform.TransformDirection(Vector3f(0.0f, 0.0f, 1.0f)));
        return {true, forward, zone.mainStrength};
    }
    const Vector3f position = transform.GetPosition();
    const float distanceSquared = SqrDistancePointAABB(position, box);
    // Strictly inside: a box whose nearest point lies on the sphere is not reached.
    if (!(1.0f - distanceSquared / (zone.radius * zone.radius) > 0.0f))
        return {false, Vector3f(0.0f, 0.0f, 0.0f), 0.0f};
    // Towards halfway between the box's centre and its top.
    const Vector3f target(box.m_Center.x, box.m_Center.y + box.m_Extent.y * 0.5f, box.m_Center.z);
    return {true, NormalizeOrZero(target - position), zone.mainStrength};
}

Vector3f SumWindZones(const AABB& box, WindSumMode mode)
{
    Vector3f sum(0.0f, 0.0f, 0.0f);
    WindZoneListNode& head = WindZoneListHead();
    for (WindZoneListNode* node = head.next; node != &head; node = node->next)
    {
        const WindZone& zone = *node->owner;
        if (int32_t(zone.mode) != int32_t(mode))
            continue;
        const WindContribution contribution = WindZoneContribution(zone, box);
        if (contribution.affects)
            sum += contribution.direction * contribution.strength;
    }
    return sum;
}

void CreateWindManager()
{
    using namespace windmanagerdetail;
    if (s_Manager != nullptr)
        return;
    void* memory = AllocateWithLabel(sizeof(WindManager), alignof(WindManager), kMemTerrain, 0, __FILE__, __LINE__);
    if (memory != nullptr)
        s_Manager = new (memory) WindManager();
}

void DestroyWindManager()
{
    using namespace windmanagerdetail;
    if (s_Manager == nullptr)
        return;
    s_Manager->~WindManager();
    FreeWithLabel(s_Manager, kMemTerrain);
    s_Manager = nullptr;
}

WindManager* GetWindManager()
{
    return windmanagerdetail::s_Manager;
}

void WindZoneUpdateStep()
{
    WindManager* manager = GetWindManager();
    const TimeManager* time = GetTimeManager();
    if (manager != nullptr && time != nullptr)
        manager->Update(time->GetFrameTime());
}
