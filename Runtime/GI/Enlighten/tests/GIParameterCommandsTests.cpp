#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GI/Enlighten/GIParameterCommands.h"

namespace
{
const Geo::GeoGuid kSystem{1, 2}, kOther{1, 3}, kProbeSet{5, 0}, kSky{7, 7}, kNight{8, 8};

// A system that records, in order, what the commands did to it.
class RecordingSystem : public Enlighten::BaseSystem
{
public:
    RecordingSystem(const Geo::GeoGuid& guid, std::vector<std::string>& log) : BaseSystem(guid), m_Log(log) {}
    void SetAlbedoData(const Enlighten::SystemAlbedoData& data) override
    {
        BaseSystem::SetAlbedoData(data);
        m_Log.push_back("albedo " + std::to_string(data.m_Version));
    }

    std::vector<std::string>& m_Log;
};

void RecordEnvironment(Enlighten::BaseSystem& system, const Geo::GeoGuid& environment)
{
    const bool changed = !(system.GetEnvironmentGuid() == environment);
    SetSystemEnvironmentGuid(system, environment);
    static_cast<RecordingSystem&>(system).m_Log.push_back(changed ? "environment changed" : "environment same");
}

struct Effects
{
    std::vector<std::string> log;
    uint32_t systemFlags = 0;
    Geo::GeoGuid systemEnvironment;
    Geo::GeoGuid probeSetEnvironment;
    uint32_t otherFlags = 0;
};

// The same commands through a manager with or without a worker thread.
Effects RunCommands(bool threaded)
{
    Effects effects;
    RecordingSystem system(kSystem, effects.log), other(kOther, effects.log);
    Enlighten::BaseProbeSet probeSet(kProbeSet);
    {
        Enlighten::MultithreadCpuUpdateManager manager(threaded);
        EXPECT_EQ(manager.RunsCommandsOnWorkerThread(), threaded);
        manager.EnqueueAddSystem(&system);
        manager.EnqueueAddSystem(&other);
        manager.EnqueueAddProbeSet(&probeSet);
        EnqueueSetSystemGuidParameter(manager, kSystem, RecordEnvironment, kSky);
        EnqueueSetSystemGuidParameter(manager, kSystem, RecordEnvironment, kSky);
        const Enlighten::SystemAlbedoData albedo{nullptr, nullptr, nullptr, nullptr, nullptr, 1};
        EnqueueSetSystemAlbedoData(manager, kSystem, SetSystemAlbedoData, albedo);
        EnqueueSetSystemGuidParameter(manager, kSystem, RecordEnvironment, kNight);
        EnqueueSetProbeSetGuidParameter(manager, kProbeSet, SetProbeSetEnvironmentGuid, kNight);
        // Removed by the command before: the setter never runs.
        manager.EnqueueRemoveSystem(kOther);
        EnqueueSetSystemGuidParameter(manager, kOther, RecordEnvironment, kSky);
        EnqueueSetSystemGuidParameter(manager, Geo::GeoGuid{9, 9}, RecordEnvironment, kSky);
        manager.FlushCommands();
        effects.systemFlags = system.GetUpdateFlags();
        effects.systemEnvironment = system.GetEnvironmentGuid();
        effects.probeSetEnvironment = probeSet.GetEnvironmentGuid();
        effects.otherFlags = other.GetUpdateFlags();
    }
    return effects;
}

TEST(GIParameterCommandsTest, ThreadedAndDirectWorkersHaveTheSameEffectsInTheSameOrder)
{
    const Effects direct = RunCommands(false), threaded = RunCommands(true);
    const std::vector<std::string> expected = {"environment changed", "environment same", "albedo 1",
                                               "environment changed"};
    EXPECT_EQ(direct.log, expected);
    EXPECT_EQ(threaded.log, expected);
    for (const Effects* effects : {&direct, &threaded})
    {
        EXPECT_EQ(effects->systemFlags, uint32_t(Enlighten::BaseSystem::kEnvironmentChanged));
        EXPECT_EQ(effects->systemEnvironment, kNight);
        EXPECT_EQ(effects->probeSetEnvironment, kNight);
        EXPECT_EQ(effects->otherFlags, 0u) << "a GUID the worker no longer holds is dropped";
    }
}

TEST(GIParameterCommandsTest, SameEnvironmentRaisesTheChangedFlagOnceAndAProbeSetAlwaysStoresIt)
{
    Enlighten::BaseSystem system(kSystem);
    Enlighten::BaseProbeSet probeSet(kProbeSet);
    Enlighten::MultithreadCpuUpdateManager manager(false);
    manager.EnqueueAddSystem(&system);
    manager.EnqueueAddProbeSet(&probeSet);
    EnqueueSetSystemGuidParameter(manager, kSystem, SetSystemEnvironmentGuid, kSky);
    EXPECT_EQ(system.GetUpdateFlags(), uint32_t(Enlighten::BaseSystem::kEnvironmentChanged));
    system.SetUpdateFlags(0);
    EnqueueSetSystemGuidParameter(manager, kSystem, SetSystemEnvironmentGuid, kSky);
    EXPECT_EQ(system.GetUpdateFlags(), 0u) << "the same GUID again changes nothing";

    probeSet.SetEnvironmentGuid(kNight);
    EnqueueSetProbeSetGuidParameter(manager, kProbeSet, SetProbeSetEnvironmentGuid, kSky);
    EXPECT_EQ(probeSet.GetEnvironmentGuid(), kSky);
}
} // namespace
