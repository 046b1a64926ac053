#include "Platform/Enlighten/CpuWorker.h"

#include <algorithm>
#include <cstddef>

namespace Enlighten
{
template <class Object> size_t CpuWorker::Table<Object>::LowerBound(const Geo::GeoGuid& guid) const
{
    return size_t(std::lower_bound(m_Guids.begin(), m_Guids.end(), guid) - m_Guids.begin());
}

template <class Object> bool CpuWorker::Table<Object>::Add(Object* object)
{
    const size_t index = LowerBound(object->GetGuid());
    if (index < m_Guids.size() && m_Guids[index] == object->GetGuid())
        return false;
    m_Guids.insert(m_Guids.begin() + ptrdiff_t(index), object->GetGuid());
    m_Objects.insert(m_Objects.begin() + ptrdiff_t(index), object);
    return true;
}

template <class Object> Object* CpuWorker::Table<Object>::Remove(const Geo::GeoGuid& guid)
{
    const size_t index = LowerBound(guid);
    if (index == m_Guids.size() || !(m_Guids[index] == guid))
        return nullptr;
    Object* object = m_Objects[index];
    m_Guids.erase(m_Guids.begin() + ptrdiff_t(index));
    m_Objects.erase(m_Objects.begin() + ptrdiff_t(index));
    return object;
}

template <class Object> Object* CpuWorker::Table<Object>::Find(const Geo::GeoGuid& guid) const
{
    const size_t index = LowerBound(guid);
    return index < m_Guids.size() && m_Guids[index] == guid ? m_Objects[index] : nullptr;
}

bool CpuWorker::AddSystem(BaseSystem* system)
{
    return m_Systems.Add(system);
}

bool CpuWorker::AddProbeSet(BaseProbeSet* probeSet)
{
    return m_ProbeSets.Add(probeSet);
}

BaseSystem* CpuWorker::RemoveSystem(const Geo::GeoGuid& guid)
{
    return m_Systems.Remove(guid);
}

BaseProbeSet* CpuWorker::RemoveProbeSet(const Geo::GeoGuid& guid)
{
    return m_ProbeSets.Remove(guid);
}

BaseSystem* CpuWorker::FindSystem(const Geo::GeoGuid& guid) const
{
    return m_Systems.Find(guid);
}

BaseProbeSet* CpuWorker::FindProbeSet(const Geo::GeoGuid& guid) const
{
    return m_ProbeSets.Find(guid);
}

void CpuWorker::DetachSolutionSpace(const RadSystemSolutionSpace* space)
{
    for (BaseSystem* system : m_Systems.m_Objects)
    {
        if (system->GetSolutionSpace() == space)
            system->SetSolutionSpace(nullptr);
    }
}

void CpuWorker::SetUpdateCounters(int32_t counter)
{
    for (BaseSystem* system : m_Systems.m_Objects)
        system->SetUpdateCounter(counter);
    for (BaseProbeSet* probeSet : m_ProbeSets.m_Objects)
        probeSet->SetUpdateCounter(counter);
}

std::vector<BaseSystem*> CpuWorker::SystemsToSolve() const
{
    std::vector<BaseSystem*> systems;
    for (BaseSystem* system : m_Systems.m_Objects)
        if (system->GetUpdateCounter() != 0)
            systems.push_back(system);
    return systems;
}

namespace
{
template <class Record> auto LowerBoundByGuid(std::vector<Record>& records, const Geo::GeoGuid& guid)
{
    return std::lower_bound(records.begin(), records.end(), guid,
                            [](const Record& record, const Geo::GeoGuid& key) { return record.m_Guid < key; });
}

template <class Record> bool EraseByGuid(std::vector<Record>& records, const Geo::GeoGuid& guid)
{
    const auto found = LowerBoundByGuid(records, guid);
    if (found == records.end() || !(found->m_Guid == guid))
        return false;
    records.erase(found);
    return true;
}
} // namespace

std::vector<BaseProbeSet*> CpuWorker::ProbeSetsToSolve() const
{
    std::vector<BaseProbeSet*> probeSets;
    for (BaseProbeSet* probeSet : m_ProbeSets.m_Objects)
        if (probeSet->GetUpdateCounter() != 0)
            probeSets.push_back(probeSet);
    return probeSets;
}

void CpuWorker::UpdateLight(const LightRecord& light)
{
    const auto found = LowerBoundByGuid(m_Lights, light.m_Guid);
    if (found != m_Lights.end() && found->m_Guid == light.m_Guid)
        *found = light;
    else
        m_Lights.insert(found, light);
}

bool CpuWorker::RemoveLight(const Geo::GeoGuid& guid)
{
    return EraseByGuid(m_Lights, guid);
}

void CpuWorker::UpdateEnvironment(EnvironmentRecord environment)
{
    const auto found = LowerBoundByGuid(m_Environments, environment.m_Guid);
    if (found != m_Environments.end() && found->m_Guid == environment.m_Guid)
        *found = std::move(environment);
    else
        m_Environments.insert(found, std::move(environment));
}

bool CpuWorker::RemoveEnvironment(const Geo::GeoGuid& guid)
{
    return EraseByGuid(m_Environments, guid);
}

const EnvironmentRecord* CpuWorker::FindEnvironment(const Geo::GeoGuid& guid) const
{
    for (const EnvironmentRecord& environment : m_Environments)
        if (environment.m_Guid == guid)
            return &environment;
    return nullptr;
}

void CpuWorker::MarkEnvironmentChanged()
{
    for (BaseSystem* system : m_Systems.m_Objects)
        system->SetUpdateFlags(system->GetUpdateFlags() | BaseSystem::kEnvironmentChanged);
}
} // namespace Enlighten
