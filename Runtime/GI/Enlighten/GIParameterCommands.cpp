#include "Runtime/GI/Enlighten/GIParameterCommands.h"

void EnqueueSetSystemGuidParameter(Enlighten::MultithreadCpuUpdateManager& manager, const Geo::GeoGuid& target,
                                   SystemGuidCommand::Setter setter, const Geo::GeoGuid& value)
{
    manager.EnqueueCommand(SystemGuidCommand(target, setter, value));
}

void EnqueueSetSystemAlbedoData(Enlighten::MultithreadCpuUpdateManager& manager, const Geo::GeoGuid& target,
                                SystemAlbedoCommand::Setter setter, const Enlighten::SystemAlbedoData& value)
{
    manager.EnqueueCommand(SystemAlbedoCommand(target, setter, value));
}

void EnqueueSetProbeSetGuidParameter(Enlighten::MultithreadCpuUpdateManager& manager, const Geo::GeoGuid& target,
                                     ProbeSetGuidCommand::Setter setter, const Geo::GeoGuid& value)
{
    manager.EnqueueCommand(ProbeSetGuidCommand(target, setter, value));
}

void SetSystemEnvironmentGuid(Enlighten::BaseSystem& system, const Geo::GeoGuid& environment)
{
    if (system.GetEnvironmentGuid() == environment)
        return;
    system.SetEnvironmentGuid(environment);
    system.SetUpdateFlags(system.GetUpdateFlags() | Enlighten::BaseSystem::kEnvironmentChanged);
}

void SetSystemAlbedoData(Enlighten::BaseSystem& system, const Enlighten::SystemAlbedoData& data)
{
    system.SetAlbedoData(data);
}

void SetProbeSetEnvironmentGuid(Enlighten::BaseProbeSet& probeSet, const Geo::GeoGuid& environment)
{
    probeSet.SetEnvironmentGuid(environment);
}
