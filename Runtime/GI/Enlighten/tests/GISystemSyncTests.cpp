#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Platform/Enlighten/tests/support/MemoryGeoStream.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/GI/Enlighten/GIGuid.h"
#include "Runtime/GI/Enlighten/HLRTManager.h"
#include "Runtime/GI/Enlighten/tests/GIBlobFixture.h"
#include "Runtime/GI/EnlightenRuntimeManager.h"
#include "Runtime/GI/tests/GIObjects.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
std::string Int32Bytes(int32_t value)
{
    return std::string(reinterpret_cast<const char*>(&value), 4);
}

// Systems A, B and C with complete data in the GI folder, each of one upward input point; the active
// lightmap settings map the systems asked for.
class GISystemSyncTest : public gitest::GIBlobFixture
{
protected:
    GISystemSyncTest()
    {
        m_Settings = gitest::NewObject<LightmapSettings>();
        m_Settings->ResetToDefaults();
        SetGameManagerByIndex(kLightmapSettingsManager, m_Settings);
        for (uint8_t id : {0xa0, 0xb0, 0xc0})
            WriteSystem(id);
    }
    ~GISystemSyncTest() override
    {
        SetGameManagerByIndex(kLightmapSettingsManager, nullptr);
        Object::DestroyAndFree(m_Settings);
    }

    static Hash128 SystemHash(uint8_t id)
    {
        Hash128 hash;
        hash.bytes[0] = id;
        return hash;
    }
    static Hash128 SystemGuid(uint8_t id)
    {
        Hash128 guid;
        guid.bytes[0] = id;
        guid.bytes[15] = 1;
        return guid;
    }
    void WriteSystem(uint8_t id)
    {
        const Hash128 hash = SystemHash(id);
        const auto name = [&](const char* extension) { return std::string(GetGIFileName(hash, extension).c_str()); };
        Enlighten::InputWorkspace* workspace = Enlighten::InputWorkspace::Create();
        const float point[6] = {0, 0, 0, 0, 1, 0};
        EXPECT_TRUE(workspace->SetBlock(0, 0, 0, point, sizeof(point)));
        WriteBlob(name("iws.neo"), gitest::KitBlobBytes(*workspace));
        workspace->Release();
        WriteBlob(name("vis"), Int32Bytes(1) + "v");
        Enlighten::RadSystemCore* core = Enlighten::RadSystemCore::Create();
        std::memcpy(core->m_Header, SystemGuid(id).bytes, 16);
        WriteBlob(name("rsc.neo"), gitest::KitBlobBytes(*core));
        core->Release();
        Enlighten::ClusterAlbedoWorkspaceMaterialData* material =
            Enlighten::ClusterAlbedoWorkspaceMaterialData::Create();
        WriteBlob(name("caw"), gitest::KitBlobBytes(*material));
        material->Release();
        Geo::GeoRGBXTexture* texture = Geo::GeoRGBXTexture::Create();
        EXPECT_TRUE(texture->Resize(1, 1));
        MemoryGeoStream saved;
        EXPECT_TRUE(texture->Save(saved));
        texture->Release();
        WriteBlob(name("rgb"), saved.Bytes());
        WriteBlob(name("ecm"), Int32Bytes(0) + Int32Bytes(0));
    }
    void Want(std::initializer_list<uint8_t> ids)
    {
        EnlightenSceneMapping& mapping = m_Settings->GetSceneMapping();
        mapping.m_Systems.resize(0);
        for (uint8_t id : ids)
        {
            EnlightenSystemInformation system;
            system.inputSystemHash = SystemGuid(id);
            system.radiositySystemHash = SystemHash(id);
            mapping.m_Systems.push_back(system);
        }
    }
    bool SolverHolds(HLRTManager& solver, uint8_t id)
    {
        solver.FlushCommands();
        return solver.GetWorker().FindSystem(GuidFromHash(SystemGuid(id))) != nullptr;
    }

    LightmapSettings* m_Settings;
    LogCapture m_Log;
};

TEST_F(GISystemSyncTest, TheSolverHoldsExactlyTheWantedSystemsAndRemovedDataIsFreed)
{
    EnlightenRuntimeManager manager(1);
    Want({0xa0, 0xb0});
    manager.LoadGIData(m_GIFolder);
    HLRTManager* solver = manager.GetUpdateManager();
    ASSERT_NE(solver, nullptr);
    EXPECT_TRUE(SolverHolds(*solver, 0xa0));
    EXPECT_TRUE(SolverHolds(*solver, 0xb0));
    EXPECT_EQ(manager.GetRegisteredSystems().size(), 2u);
    EXPECT_EQ(manager.GetAlbedoRequests().size(), 4u) << "each added system, then all after the load";

    uint64_t commands = solver->GetCommandCount();
    manager.LoadGIData(m_GIFolder);
    EXPECT_EQ(solver->GetCommandCount(), commands) << "an unchanged set sends nothing";

    Want({0xb0, 0xc0});
    manager.LoadGIData(m_GIFolder);
    EXPECT_EQ(solver->GetCommandCount(), commands + 4)
        << "A's removal, C's addition and environment, one counter request";
    EXPECT_FALSE(SolverHolds(*solver, 0xa0));
    EXPECT_TRUE(SolverHolds(*solver, 0xb0));
    EXPECT_TRUE(SolverHolds(*solver, 0xc0));
    EXPECT_EQ(manager.GetDataStore().FindSystem(SystemHash(0xa0)), nullptr) << "A's data was freed";
    EXPECT_NE(manager.GetDataStore().FindSystem(SystemHash(0xc0)), nullptr);
    EXPECT_FALSE(m_Log.Contains("Error adding"));

    // Lit through the solver: the new system's point sees the (black) sky and no light. Its output is
    // ready once an update asked for after its addition has run.
    EXPECT_FALSE(manager.AreOutputsReady());
    manager.SetForceRealtime(true);
    manager.Update();
    solver->FlushCommands();
    EXPECT_TRUE(manager.AreOutputsReady());
    const Enlighten::BaseSystem* system = solver->GetWorker().FindSystem(GuidFromHash(SystemGuid(0xc0)));
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->GetSolveCount(), 1u);
    ASSERT_EQ(system->GetOutput().size(), 3u);

    Want({});
    manager.LoadGIData(m_GIFolder);
    EXPECT_EQ(manager.GetRegisteredSystems().size(), 0u);
    EXPECT_EQ(manager.GetDataStore().FindSystem(SystemHash(0xb0)), nullptr);
}

TEST_F(GISystemSyncTest, ASystemMissingItsDataIsReportedAndNotAdded)
{
    EnlightenRuntimeManager manager(1);
    Want({0xa0, 0xd0});
    manager.LoadGIData(m_GIFolder);
    EXPECT_EQ(m_Log.Count("Failed loading Enlighten system data for hash: 0xd0000000000000000000000000000000"), 1);
    EXPECT_EQ(m_Log.Count("Error adding Enlighten system data: d0000000000000000000000000000000. RadiosityData is "
                          "missing."),
              1);
    ASSERT_NE(manager.GetUpdateManager(), nullptr);
    EXPECT_TRUE(SolverHolds(*manager.GetUpdateManager(), 0xa0));
    EXPECT_EQ(manager.GetRegisteredSystems().size(), 1u);
}
} // namespace
