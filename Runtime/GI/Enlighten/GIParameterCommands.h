#pragma once
#include "Platform/Enlighten/Command.h"
#include "Platform/Enlighten/MultithreadCpuUpdateManager.h"
#include "Platform/Enlighten/SolverObjects.h"

// The engine never writes a parameter of the solver's systems and probe sets itself: it queues a
// command naming the target by GUID, which the solver's worker runs in order with all its other
// commands (at once, on this thread, when the worker has no thread of its own). A target the worker
// does not hold by then is skipped. Main thread.

using SystemGuidCommand = Enlighten::SetParameterCommand<Enlighten::BaseSystem, Geo::GeoGuid>;
using SystemAlbedoCommand = Enlighten::SetParameterCommand<Enlighten::BaseSystem, Enlighten::SystemAlbedoData>;
using ProbeSetGuidCommand = Enlighten::SetParameterCommand<Enlighten::BaseProbeSet, Geo::GeoGuid>;

void EnqueueSetSystemGuidParameter(Enlighten::MultithreadCpuUpdateManager& manager, const Geo::GeoGuid& target,
                                   SystemGuidCommand::Setter setter, const Geo::GeoGuid& value);
// The buffers the record names must stay alive until a later flush has passed.
void EnqueueSetSystemAlbedoData(Enlighten::MultithreadCpuUpdateManager& manager, const Geo::GeoGuid& target,
                                SystemAlbedoCommand::Setter setter, const Enlighten::SystemAlbedoData& value);
void EnqueueSetProbeSetGuidParameter(Enlighten::MultithreadCpuUpdateManager& manager, const Geo::GeoGuid& target,
                                     ProbeSetGuidCommand::Setter setter, const Geo::GeoGuid& value);

// The setters the commands call on the worker. A system's environment counts as changed only when its
// GUID does; a probe set always takes the GUID.
void SetSystemEnvironmentGuid(Enlighten::BaseSystem& system, const Geo::GeoGuid& environment);
void SetSystemAlbedoData(Enlighten::BaseSystem& system, const Enlighten::SystemAlbedoData& data);
void SetProbeSetEnvironmentGuid(Enlighten::BaseProbeSet& probeSet, const Geo::GeoGuid& environment);
