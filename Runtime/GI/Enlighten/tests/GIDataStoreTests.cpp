#include <gtest/gtest.h>

#include <string>

#include "Platform/Enlighten/tests/support/MemoryGeoStream.h"
#include "Runtime/GI/Enlighten/GIDataStore.h"
#include "Runtime/GI/Enlighten/tests/GIBlobFixture.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
std::string Int32Bytes(int32_t value)
{
    return std::string(reinterpret_cast<const char*>(&value), 4);
}

// The fixture's hash names one system and one probe set; the kit's leak count is checked at the end.
class GIDataStoreTest : public gitest::GIBlobFixture
{
protected:
    std::string Name(const char* extension) const { return GetGIFileName(m_Hash, extension).c_str(); }
    EngineString Folder() const { return m_GIFolder.c_str(); }

    void WriteSystem(bool withRGBX)
    {
        Enlighten::InputWorkspace* workspace = Enlighten::InputWorkspace::Create();
        WriteBlob(Name("iws.neo"), gitest::KitBlobBytes(*workspace));
        workspace->Release();
        WriteBlob(Name("vis"), Int32Bytes(3) + "abc");
        WriteBlob(Name("rsc.neo"), gitest::RadSystemCoreBytes());
        Enlighten::ClusterAlbedoWorkspaceMaterialData* material =
            Enlighten::ClusterAlbedoWorkspaceMaterialData::Create();
        WriteBlob(Name("caw"), gitest::KitBlobBytes(*material));
        material->Release();
        WriteBlob(Name("ecm"), Int32Bytes(0) + Int32Bytes(0));
        if (withRGBX)
        {
            Geo::GeoRGBXTexture* texture = Geo::GeoRGBXTexture::Create();
            EXPECT_TRUE(texture->Resize(2, 2));
            MemoryGeoStream saved;
            EXPECT_TRUE(texture->Save(saved));
            texture->Release();
            WriteBlob(Name("rgb"), saved.Bytes());
        }
    }
    void WriteProbeSet(bool withPositions)
    {
        Enlighten::RadProbeSetCore* core = Enlighten::RadProbeSetCore::Create();
        core->m_Header[0] = 0x0a;
        WriteBlob(Name("rpc.neo"), gitest::KitBlobBytes(*core));
        core->Release();
        const float position[4] = {1, 2, 3, 1};
        if (withPositions)
            WriteBlob(Name("pos"), Int32Bytes(1) + std::string(reinterpret_cast<const char*>(position), 16));
    }

    LogCapture m_Log;
};

TEST_F(GIDataStoreTest, ACompleteSystemAndProbeSetAreNewlyLoadedThenLoadedThenUnloadedWhenUnwanted)
{
    WriteSystem(true);
    WriteProbeSet(true);
    GIDataStore store;
    const Hash128 wanted[] = {m_Hash};
    EXPECT_TRUE(store.LoadSystemsData(Folder(), wanted));
    EXPECT_TRUE(store.LoadProbeSetsData(Folder(), wanted));
    EXPECT_TRUE(m_Log.Entries().empty());
    const GISystemData* system = store.FindSystem(m_Hash);
    ASSERT_NE(system, nullptr);
    EXPECT_NE(system->m_InputWorkspace, nullptr);
    EXPECT_NE(system->m_Visibility, nullptr);
    EXPECT_EQ(system->m_Core->GetGuid()[0], 0x0a);
    EXPECT_NE(system->m_MaterialData, nullptr);
    EXPECT_EQ(system->m_RGBXTexture->GetWidth(), 2);
    EXPECT_NE(system->m_TexelIds, nullptr);
    ASSERT_NE(store.FindProbeSet(m_Hash), nullptr);
    EXPECT_EQ(store.FindProbeSet(m_Hash)->m_Positions->size(), 1u);
    EXPECT_EQ(store.GetNewlyLoadedSystems().size(), 1u);
    EXPECT_EQ(store.GetNewlyLoadedProbeSets().size(), 1u);

    EXPECT_TRUE(store.LoadSystemsData(Folder(), wanted)) << "a system with a record is not read again";
    store.FoldNewlyLoaded();
    EXPECT_TRUE(store.GetNewlyLoadedSystems().empty());
    EXPECT_EQ(store.GetLoadedSystems().size(), 1u);
    EXPECT_EQ(store.GetLoadedProbeSets().size(), 1u);

    store.UnloadUnwanted(wanted, {});
    EXPECT_NE(store.FindSystem(m_Hash), nullptr);
    EXPECT_EQ(store.FindProbeSet(m_Hash), nullptr);
    EXPECT_TRUE(store.GetLoadedProbeSets().empty());
    store.UnloadUnwanted({}, {});
    EXPECT_EQ(store.FindSystem(m_Hash), nullptr);
    EXPECT_TRUE(store.GetLoadedSystems().empty());
}

TEST_F(GIDataStoreTest, ASystemWithoutItsRGBXTextureIsReportedOnceAndKeepsOnlyItsMaterialData)
{
    WriteSystem(false);
    GIDataStore store;
    const Hash128 wanted[] = {m_Hash};
    EXPECT_FALSE(store.LoadSystemsData(Folder(), wanted));
    EXPECT_EQ(m_Log.Count("Failed loading Enlighten system data for hash: 0x0a0102030405060708090a0b0c0d0e0f"), 1);
    EXPECT_TRUE(store.GetNewlyLoadedSystems().empty());
    const GISystemData* system = store.FindSystem(m_Hash);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->m_Core, nullptr) << "the record was dropped and made again for the material data";
    EXPECT_EQ(system->m_InputWorkspace, nullptr);
    EXPECT_NE(system->m_MaterialData, nullptr);
}

TEST_F(GIDataStoreTest, AProbeSetWithoutPositionsIsDroppedSilently)
{
    WriteProbeSet(false);
    GIDataStore store;
    const Hash128 wanted[] = {m_Hash};
    m_Log.Clear();
    EXPECT_FALSE(store.LoadProbeSetsData(Folder(), wanted));
    EXPECT_EQ(store.FindProbeSet(m_Hash), nullptr);
    EXPECT_TRUE(store.GetNewlyLoadedProbeSets().empty());
    EXPECT_EQ(m_Log.Count("Enlighten"), 0);
}
} // namespace
