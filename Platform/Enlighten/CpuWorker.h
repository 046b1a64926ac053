#pragma once
#include <cstddef>
#include <vector>

#include "Platform/Enlighten/GeoGuid.h"
#include "Platform/Enlighten/SolverLights.h"
#include "Platform/Enlighten/SolverObjects.h"
#include "Platform/Enlighten/UpdateManagerProperties.h"

namespace Enlighten
{
// The solver's objects as its worker holds them: per kind, the GUIDs in ascending order beside the
// objects at the same indices. Touched only by the commands, on the worker.
class CpuWorker
{
public:
    // A GUID already held is refused.
    bool AddSystem(BaseSystem* system);
    bool AddProbeSet(BaseProbeSet* probeSet);
    // The removed object, null when none had the GUID; the caller frees it.
    BaseSystem* RemoveSystem(const Geo::GeoGuid& guid);
    BaseProbeSet* RemoveProbeSet(const Geo::GeoGuid& guid);
    // Null when no object has the GUID.
    BaseSystem* FindSystem(const Geo::GeoGuid& guid) const;
    BaseProbeSet* FindProbeSet(const Geo::GeoGuid& guid) const;

    template <class Target> Target* Find(const Geo::GeoGuid& guid) const;

    const UpdateManagerWorkerProperties& GetWorkerProperties() const { return m_WorkerProperties; }
    void SetWorkerProperties(const UpdateManagerWorkerProperties& properties) { m_WorkerProperties = properties; }
    // Every system writing into the space stops doing so.
    void DetachSolutionSpace(const RadSystemSolutionSpace* space);
    // Every system's and probe set's counter.
    void SetUpdateCounters(int32_t counter);
    // The systems whose counter asks for a solve, in GUID order.
    std::vector<BaseSystem*> SystemsToSolve() const;
    std::vector<BaseProbeSet*> ProbeSetsToSolve() const;

    // A light of a GUID already held replaces it.
    void UpdateLight(const LightRecord& light);
    // False when no light had the GUID.
    bool RemoveLight(const Geo::GeoGuid& guid);
    // In GUID order.
    const std::vector<LightRecord>& GetLights() const { return m_Lights; }
    void UpdateEnvironment(EnvironmentRecord environment);
    bool RemoveEnvironment(const Geo::GeoGuid& guid);
    // Null when none has the GUID.
    const EnvironmentRecord* FindEnvironment(const Geo::GeoGuid& guid) const;
    // Every system's environment input is marked changed.
    void MarkEnvironmentChanged();

private:
    template <class Object> struct Table
    {
        std::vector<Geo::GeoGuid> m_Guids;
        std::vector<Object*> m_Objects;

        size_t LowerBound(const Geo::GeoGuid& guid) const;
        bool Add(Object* object);
        Object* Remove(const Geo::GeoGuid& guid);
        Object* Find(const Geo::GeoGuid& guid) const;
    };

    Table<BaseSystem> m_Systems;
    Table<BaseProbeSet> m_ProbeSets;
    UpdateManagerWorkerProperties m_WorkerProperties;
    std::vector<LightRecord> m_Lights;
    std::vector<EnvironmentRecord> m_Environments;
};

template <> inline BaseSystem* CpuWorker::Find<BaseSystem>(const Geo::GeoGuid& guid) const
{
    return FindSystem(guid);
}
template <> inline BaseProbeSet* CpuWorker::Find<BaseProbeSet>(const Geo::GeoGuid& guid) const
{
    return FindProbeSet(guid);
}
} // namespace Enlighten
