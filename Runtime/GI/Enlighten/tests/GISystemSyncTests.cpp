#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Enlighten/SolutionSpace.h"
#include "Platform/Enlighten/tests/support/MemoryGeoStream.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GI/Enlighten/GIGuid.h"
#include "Runtime/GI/Enlighten/HLRTManager.h"
#include "Runtime/GI/Enlighten/TessalyGPUTexture.h"
#include "Runtime/GI/Enlighten/tests/GIBlobFixture.h"
#include "Runtime/GI/EnlightenRuntimeManager.h"
#include "Runtime/GI/GITexture.h"
#include "Runtime/GI/tests/GIObjects.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"
#include "Runtime/Graphics/Renderer/SharedLightmapSettingsData.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/ImageView.h"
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
    // Output of width x height; the RGBX texture is one texel of (id, 1, 2, 3); the points' materials in
    // point order (none: no material block).
    void WriteSystem(uint8_t id, int32_t width = 0, int32_t height = 0, int points = 1,
                     const std::vector<Hash128>& materials = {})
    {
        const Hash128 hash = SystemHash(id);
        const auto name = [&](const char* extension) { return std::string(GetGIFileName(hash, extension).c_str()); };
        Enlighten::InputWorkspace* workspace = Enlighten::InputWorkspace::Create();
        std::vector<float> upward;
        for (int i = 0; i < points; ++i)
            upward.insert(upward.end(), {float(i), 0, 0, 0, 1, 0});
        EXPECT_TRUE(workspace->SetBlock(0, 0, 0, upward.data(), int32_t(upward.size() * sizeof(float))));
        WriteBlob(name("iws.neo"), gitest::KitBlobBytes(*workspace));
        workspace->Release();
        WriteBlob(name("vis"), Int32Bytes(1) + "v");
        Enlighten::RadSystemCore* core = Enlighten::RadSystemCore::Create();
        std::memcpy(core->m_Header, SystemGuid(id).bytes, 16);
        Enlighten::SetOutputSize(*core, width, height);
        WriteBlob(name("rsc.neo"), gitest::KitBlobBytes(*core));
        core->Release();
        Enlighten::ClusterAlbedoWorkspaceMaterialData* material =
            Enlighten::ClusterAlbedoWorkspaceMaterialData::Create();
        std::string guids;
        for (const Hash128& guid : materials)
            guids.append(reinterpret_cast<const char*>(guid.bytes), sizeof(guid.bytes));
        if (!guids.empty())
        {
            EXPECT_TRUE(material->SetBlock(0, 0, 0, guids.data(), int32_t(guids.size())));
        }
        WriteBlob(name("caw"), gitest::KitBlobBytes(*material));
        material->Release();
        Geo::GeoRGBXTexture* texture = Geo::GeoRGBXTexture::Create();
        EXPECT_TRUE(texture->Resize(1, 1));
        const uint8_t texel[4] = {id, 1, 2, 3};
        std::memcpy(texture->GetTexels(), texel, sizeof(texel));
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
    // The system's place in an atlas of the size (atlases are told apart by their first hash byte).
    void Place(uint8_t id, uint8_t atlasId, int32_t atlasSize, int32_t x, int32_t y)
    {
        EnlightenSceneMapping& mapping = m_Settings->GetSceneMapping();
        int32_t index = -1;
        for (size_t i = 0; i < mapping.m_SystemAtlases.size(); ++i)
            index = mapping.m_SystemAtlases[i].atlasHash.bytes[0] == atlasId ? int32_t(i) : index;
        if (index < 0)
        {
            EnlightenSystemAtlasInformation atlas;
            atlas.atlasSize = atlasSize;
            atlas.atlasHash.bytes[0] = atlasId;
            atlas.firstSystemId = 0;
            index = int32_t(mapping.m_SystemAtlases.size());
            mapping.m_SystemAtlases.push_back(atlas);
        }
        for (EnlightenSystemInformation& system : mapping.m_Systems)
        {
            if (system.radiositySystemHash == SystemHash(id))
            {
                system.atlasIndex = index;
                system.atlasOffsetX = x;
                system.atlasOffsetY = y;
            }
        }
    }
    Enlighten::IGpuTextureUpdater* Updater(HLRTManager& solver, uint8_t id, int output)
    {
        solver.FlushCommands();
        const Enlighten::BaseSystem* system = solver.GetWorker().FindSystem(GuidFromHash(SystemGuid(id)));
        if (system == nullptr || system->GetSolutionSpace() == nullptr ||
            system->GetSolutionSpace()->m_Textures[output] == nullptr)
            return nullptr;
        return system->GetSolutionSpace()->m_Textures[output]->GetUpdater();
    }
    static uint8_t* TexelAt(int32_t textureID, int32_t x, int32_t y)
    {
        Texture2D* texture = PPtr<Texture2D>(textureID).Dereference();
        ImageView pixels;
        if (texture == nullptr || !texture->GetImageView(pixels, 0, 0))
            return nullptr;
        return pixels.Row(y) + x * 4;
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
    EXPECT_EQ(solver->GetCommandCount(), commands + 6)
        << "A's solution-space release and removal, C's addition, solution space and environment, one "
           "counter request";
    EXPECT_FALSE(SolverHolds(*solver, 0xa0));
    EXPECT_TRUE(SolverHolds(*solver, 0xb0));
    EXPECT_TRUE(SolverHolds(*solver, 0xc0));
    EXPECT_EQ(manager.GetDataStore().FindSystem(SystemHash(0xa0)), nullptr) << "A's data was freed";
    EXPECT_NE(manager.GetDataStore().FindSystem(SystemHash(0xc0)), nullptr);
    EXPECT_FALSE(m_Log.Contains("Error adding"));

    // Lit through the solver: the new system's point sees the (black) sky and no light. Its output is
    // ready once an update asked for after its addition has run and the next frame has uploaded it.
    EXPECT_FALSE(manager.AreOutputsReady());
    manager.SetForceRealtime(true);
    manager.Update();
    solver->FlushCommands();
    EXPECT_FALSE(manager.AreOutputsReady());
    manager.Update();
    EXPECT_TRUE(manager.AreOutputsReady());
    solver->FlushCommands();
    const Enlighten::BaseSystem* system = solver->GetWorker().FindSystem(GuidFromHash(SystemGuid(0xc0)));
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->GetSolveCount(), 2u) << "one update a frame";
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

// A at (16, 32) and B at (0, 0) of one atlas of 256, C alone at (250, 0) of another with an output of 8
// texels that does not fit there.
TEST_F(GISystemSyncTest, SystemsOfOneAtlasShareItsTexturesAndWriteTheirOwnRectangle)
{
    WriteSystem(0xa0, 2, 1);
    WriteSystem(0xb0, 1, 1);
    WriteSystem(0xc0, 8, 1);
    Want({0xa0, 0xb0, 0xc0});
    Place(0xa0, 1, 256, 16, 32);
    Place(0xb0, 1, 256, 0, 0);
    Place(0xc0, 2, 256, 250, 0);
    EnlightenRuntimeManager manager(1);
    manager.LoadGIData(m_GIFolder);
    HLRTManager* solver = manager.GetUpdateManager();
    ASSERT_NE(solver, nullptr);

    Hash128 atlasHash;
    atlasHash.bytes[0] = 1;
    const GIAtlasTextureRecord* record = manager.GetAtlasTextures().Find(atlasHash);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(manager.GetAtlasTextures().GetRecordCount(), 1u) << "C has no record";
    EXPECT_EQ(record->m_RefCount.load(), 4) << "two outputs of two systems";
    for (int32_t id : record->m_TextureIDs)
        EXPECT_NE(PPtr<Texture2D>(id).Dereference(), nullptr);
    // The published table gives the renderers the first atlas's textures and the second the black one.
    SharedLightmapSettingsData* shared = m_Settings->AcquireSharedData();
    ASSERT_EQ(shared->m_RealtimeLightmapTextureIDs.size(), 2u);
    for (int slot = 0; slot < 3; ++slot)
    {
        EXPECT_EQ(shared->m_RealtimeLightmapTextureIDs[0].textures[slot],
                  LightmapSettings::TextureIDOrBlack(PPtr<Texture2D>(record->m_TextureIDs[slot]).Dereference()));
        EXPECT_NE(shared->m_RealtimeLightmapTextureIDs[0].textures[slot], LightmapSettings::TextureIDOrBlack(nullptr));
        EXPECT_EQ(shared->m_RealtimeLightmapTextureIDs[1].textures[slot], LightmapSettings::TextureIDOrBlack(nullptr));
    }
    shared->DropReference(kMemDefault);
    EXPECT_EQ(m_Log.Count("Error adding Enlighten system c0000000000000000000000000000000: Failed to allocate system "
                          "solution space."),
              1);
    EXPECT_TRUE(SolverHolds(*solver, 0xc0)) << "the system stays added";
    EXPECT_EQ(Updater(*solver, 0xc0, 0), nullptr);

    Enlighten::IGpuTextureUpdater* first = Updater(*solver, 0xa0, 0);
    Enlighten::IGpuTextureUpdater* second = Updater(*solver, 0xa0, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetPixels(), TexelAt(record->m_TextureIDs[0], 0, 0) + 32 * 1024 + 16 * 4);
    EXPECT_EQ(second->GetPixels(), TexelAt(record->m_TextureIDs[1], 16, 32));
    EXPECT_EQ(first->GetRowBytes(), 1024);
    for (int output : {0, 1})
    {
        const auto* updater = dynamic_cast<const TessalyGPUTextureUpdater*>(output == 0 ? first : second);
        ASSERT_NE(updater, nullptr);
        EXPECT_TRUE(updater->IsKind(3));
        EXPECT_EQ(updater->GetOutputIndex(), output);
        EXPECT_EQ(updater->GetWidth(), 2);
        EXPECT_EQ(updater->GetHeight(), 1);
        EXPECT_EQ(updater->GetColourSpace(), -1) << "no player settings";
    }
    const uint8_t* direction = TexelAt(record->m_TextureIDs[2], 16, 32);
    EXPECT_EQ((std::vector<uint8_t>(direction, direction + 4)), (std::vector<uint8_t>{0xa0, 1, 2, 3}))
        << "the RGBX texture at the system's offset";

    // A light straight down on A's upward point (nothing else lights it: no sky, black albedo): its
    // texel holds the light's colour once an update has run, and the next frame uploads it.
    Enlighten::LightRecord sun;
    sun.m_Kind = Enlighten::kDirectionalLight;
    sun.m_Colour[0] = 1.0f;
    sun.m_Colour[1] = 0.5f;
    sun.m_Colour[2] = 0.25f;
    sun.m_Direction[1] = -1.0f;
    sun.m_DirectionalMarker = -1;
    sun.m_Guid = Geo::GeoGuid{42, 42};
    solver->EnqueueUpdateLight(sun);
    manager.SetForceRealtime(true);
    manager.Update();
    solver->FlushCommands();
    EXPECT_EQ(manager.GetTextureUploadCount(), 1u) << "the new textures";
    EXPECT_FALSE(manager.AreOutputsReady());
    manager.Update();
    EXPECT_TRUE(manager.AreOutputsReady());
    EXPECT_EQ(manager.GetTextureUploadCount(), 2u);
    // That frame's update writes the texels again: read them once it is done.
    solver->FlushCommands();
    const uint8_t* lit = TexelAt(record->m_TextureIDs[0], 16, 32);
    EXPECT_EQ((std::vector<uint8_t>(lit, lit + 4)), (std::vector<uint8_t>{255, 128, 64, 51}));
    const uint8_t* past = TexelAt(record->m_TextureIDs[0], 17, 32);
    EXPECT_EQ((std::vector<uint8_t>(past, past + 4)), (std::vector<uint8_t>{0, 0, 0, 0})) << "A has one point";

    // Without A the record and its textures stay for B; without both they go after the next update.
    const int32_t textureID = record->m_TextureIDs[0];
    Want({0xb0, 0xc0});
    Place(0xb0, 1, 256, 0, 0);
    manager.LoadGIData(m_GIFolder);
    EXPECT_EQ(record->m_RefCount.load(), 2);
    manager.Update();
    solver->FlushCommands();
    EXPECT_NE(PPtr<Texture2D>(textureID).Dereference(), nullptr);
    Want({});
    manager.LoadGIData(m_GIFolder);
    manager.Update();
    EXPECT_EQ(manager.GetAtlasTextures().GetRecordCount(), 0u);
    EXPECT_EQ(PPtr<Texture2D>(textureID).Dereference(), nullptr);
}

TEST_F(GISystemSyncTest, AHigherOutputIndexBindsTheFirstSlotAndAReferencedRecordKeepsItsTextures)
{
    WriteSystem(0xa0, 1, 1);
    Want({0xa0});
    Place(0xa0, 1, 64, 0, 0);
    GIDataStore store;
    const Hash128 hashes[] = {SystemHash(0xa0)};
    store.LoadSystemsData(EngineString(m_GIFolder.c_str()), hashes);
    const GISystemData* data = store.FindSystem(SystemHash(0xa0));
    ASSERT_NE(data, nullptr);

    GIAtlasTextures textures;
    GIAtlasTextureRecord* record = nullptr;
    EXPECT_NE(textures.BindSystemOutput(m_Settings->GetSceneMapping(), SystemGuid(0xa0), *data, 2, record), nullptr);
    ASSERT_NE(record, nullptr);
    EXPECT_NE(record->m_TextureIDs[0], 0);
    EXPECT_EQ(record->m_TextureIDs[1], 0);
    EXPECT_EQ(record->m_TextureIDs[2], 0) << "no directionality texture";
    EXPECT_EQ(record->m_RefCount.load(), 1);

    const int32_t id = record->m_TextureIDs[0];
    GIAtlasTextures::ReleaseAtlasRecord(*record);
    EXPECT_EQ(m_Log.Count("Attempting to release atlas texture that is in use. Cannot release texture."), 1);
    EXPECT_NE(PPtr<Texture2D>(id).Dereference(), nullptr);
    record->m_RefCount.fetch_sub(1);
    textures.ReleaseUnreferenced();
    EXPECT_EQ(textures.GetRecordCount(), 0u);
    EXPECT_EQ(PPtr<Texture2D>(id).Dereference(), nullptr);
}

// Synchronous: the frame that solves also uploads, with no frame between and no flush by the caller.
TEST_F(GISystemSyncTest, ASynchronousFrameSolvesEverySystemAndUploadsBeforeItReturns)
{
    WriteSystem(0xa0, 1, 1);
    Want({0xa0});
    Place(0xa0, 1, 16, 3, 4);
    EnlightenRuntimeManager manager(1);
    manager.LoadGIData(m_GIFolder);
    HLRTManager* solver = manager.GetUpdateManager();
    ASSERT_NE(solver, nullptr);
    Enlighten::LightRecord sun;
    sun.m_Kind = Enlighten::kDirectionalLight;
    sun.m_Colour[0] = sun.m_Colour[1] = sun.m_Colour[2] = 2.0f;
    sun.m_Direction[1] = -1.0f;
    sun.m_DirectionalMarker = -1;
    sun.m_Guid = Geo::GeoGuid{42, 42};
    solver->EnqueueUpdateLight(sun);
    manager.SetForceRealtime(true);
    manager.SetSynchronousUpdate(true);
    struct : RealtimeGIOutputListener
    {
        void RealtimeGIOutputChanged() override { ++changes; }
        int changes = 0;
    } listener;
    SetRealtimeGIOutputListener(&listener);
    manager.Update();
    SetRealtimeGIOutputListener(nullptr);
    EXPECT_EQ(listener.changes, 1) << "the rendering module hears of the upload";
    EXPECT_TRUE(manager.AreOutputsReady());
    EXPECT_EQ(manager.GetUpdateCount(), 1u);
    EXPECT_EQ(manager.GetTextureUploadCount(), 1u);
    const GIAtlasTextureRecord* record = manager.GetAtlasTextures().Find(
        []
        {
            Hash128 hash;
            hash.bytes[0] = 1;
            return hash;
        }());
    ASSERT_NE(record, nullptr);
    // 2 in the encoding: multiplier ceil(2 / 5 x 255) = 102, channels 2 / (5 x 102 / 255) x 255 = 255.
    const uint8_t* lit = TexelAt(record->m_TextureIDs[0], 3, 4);
    EXPECT_EQ((std::vector<uint8_t>(lit, lit + 4)), (std::vector<uint8_t>{255, 255, 255, 102}));
    const Enlighten::BaseSystem* system = solver->GetWorker().FindSystem(GuidFromHash(SystemGuid(0xa0)));
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->GetSolveCount(), 1u);
    EXPECT_EQ(system->GetUpdateCounter(), 0) << "its one pending solve used up";
}

// A terrain of two chunk systems side by side: its albedo texture puts each chunk's tile where the
// chunk lies on it, and its output texture spans both chunks' outputs, which share their edge texels.
TEST_F(GISystemSyncTest, ATerrainsDebugTexturesShowEveryChunk)
{
    WriteSystem(0xa0, 2, 1, 2);
    WriteSystem(0xb0, 2, 1, 2);
    Want({0xa0, 0xb0});
    Place(0xa0, 1, 16, 0, 0);
    Place(0xb0, 1, 16, 1, 0);
    EnlightenSceneMapping& mapping = m_Settings->GetSceneMapping();
    mapping.m_Systems[0].rendererSize = 1;
    EnlightenRendererInformation terrain;
    terrain.instanceID = 555;
    terrain.systemId = 0;
    mapping.m_Renderers.push_back(terrain);
    mapping.RebuildRendererIndex();
    mapping.m_TerrainChunks.push_back(EnlightenTerrainChunksInformation{0, 2, 1});
    EnlightenRuntimeManager manager(1);
    manager.LoadGIData(m_GIFolder);
    for (uint8_t id : {0xa0, 0xb0})
    {
        GISystemData* data = manager.GetDataStore().FindSystem(SystemHash(id));
        ASSERT_NE(data, nullptr);
        ASSERT_TRUE(AllocateWorkingBuffers(*data));
        const uint8_t texels[8] = {id, 1, 0, 255, id, 2, 0, 255};
        std::memcpy(data->m_AlbedoTextureData, texels, sizeof(texels));
    }
    Texture2D* albedo = manager.BuildDebugTexture(SystemGuid(0xa0), kGITextureAlbedo);
    ASSERT_NE(albedo, nullptr);
    EXPECT_STREQ(albedo->GetName(), "Tessaly GI textype:1 (4x1)");
    ImageView pixels;
    ASSERT_TRUE(albedo->GetImageView(pixels, 0, 0));
    EXPECT_EQ((std::vector<uint8_t>(pixels.Row(0), pixels.Row(0) + 16)),
              (std::vector<uint8_t>{0xa0, 1, 0, 255, 0xa0, 2, 0, 255, 0xb0, 1, 0, 255, 0xb0, 2, 0, 255}));
    Texture2D* output = manager.BuildDebugTexture(SystemGuid(0xa0), kGITextureIrradiance);
    ASSERT_NE(output, nullptr);
    EXPECT_STREQ(output->GetName(), "Tessaly GI textype:3 (3x1)");
    for (Texture2D* texture : {albedo, output})
        DestroyObjectByInstanceID(texture->GetInstanceID());
}

// Ten upward points under a light of (0.5, 0.25, 1) in a 64 x 64 output at (0, 0) of an atlas of 64.
TEST_F(GISystemSyncTest, DebugTexturesShowTheLitInputPointsAndTheOutputs)
{
    WriteSystem(0xa0, 64, 64, 10);
    Want({0xa0});
    Place(0xa0, 1, 64, 0, 0);
    EnlightenRuntimeManager manager(1);
    manager.LoadGIData(m_GIFolder);
    HLRTManager* solver = manager.GetUpdateManager();
    ASSERT_NE(solver, nullptr);
    Enlighten::LightRecord sun;
    sun.m_Kind = Enlighten::kDirectionalLight;
    sun.m_Colour[0] = 0.5f;
    sun.m_Colour[1] = 0.25f;
    sun.m_Colour[2] = 1.0f;
    sun.m_Direction[1] = -1.0f;
    sun.m_DirectionalMarker = -1;
    sun.m_Guid = Geo::GeoGuid{42, 42};
    solver->EnqueueUpdateLight(sun);
    manager.SetForceRealtime(true);
    manager.SetSynchronousUpdate(true);
    manager.Update();

    const Hash128 guid = SystemGuid(0xa0);
    int32_t width = 0, height = 0;
    ASSERT_TRUE(manager.GetDebugTextureSize(guid, kGITextureInputLightingPoints, width, height));
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 4);
    int32_t outputWidth = 0, outputHeight = 0;
    ASSERT_TRUE(manager.GetDebugTextureSize(guid, kGITextureDefault, width, height));
    ASSERT_TRUE(manager.GetDebugTextureSize(guid, kGITextureIrradiance, outputWidth, outputHeight));
    EXPECT_EQ(width, outputWidth);
    EXPECT_EQ(height, outputHeight);
    EXPECT_FALSE(manager.GetDebugTextureSize(guid, 5, width, height));
    EXPECT_FALSE(manager.GetDebugTextureSize(SystemGuid(0xb0), kGITextureIrradiance, width, height));

    Texture2D* points = manager.BuildDebugTexture(guid, kGITextureInputLightingPoints);
    ASSERT_NE(points, nullptr);
    EXPECT_STREQ(points->GetName(), "Tessaly GI textype:7 (3x4)");
    ImageView pixels;
    ASSERT_TRUE(points->GetImageView(pixels, 0, 0));
    for (int i = 0; i < 12; ++i)
    {
        const uint8_t* texel = pixels.Row(i / 3) + (i % 3) * 4;
        EXPECT_EQ((std::vector<uint8_t>(texel, texel + 4)),
                  i < 10 ? (std::vector<uint8_t>{128, 64, 255, 255}) : (std::vector<uint8_t>{0, 0, 0, 0}))
            << i;
    }

    Texture2D* directionality = manager.BuildDebugTexture(guid, kGITextureDirectionality);
    ASSERT_NE(directionality, nullptr);
    EXPECT_STREQ(directionality->GetName(), "Tessaly GI textype:4 (64x64)");
    Texture2D* irradiance = manager.BuildDebugTexture(guid, kGITextureIrradiance);
    ASSERT_NE(irradiance, nullptr);
    ASSERT_TRUE(irradiance->GetImageView(pixels, 0, 0));
    uint8_t lit[4];
    const float value[3] = {0.5f, 0.25f, 1.0f};
    Enlighten::EncodeRGBM(value, lit);
    EXPECT_EQ((std::vector<uint8_t>(pixels.Row(0), pixels.Row(0) + 4)), (std::vector<uint8_t>(lit, lit + 4)));

    const Hash128 key = manager.DebugTextureKey(guid, kGITextureIrradiance);
    EXPECT_EQ(manager.DebugTextureKey(guid, kGITextureIrradiance), key);
    EXPECT_NE(manager.DebugTextureKey(guid, kGITextureDirectionality), key);
    manager.Update();
    EXPECT_NE(manager.DebugTextureKey(guid, kGITextureIrradiance), key) << "a new upload";
    for (Texture2D* texture : {points, directionality, irradiance})
        DestroyObjectByInstanceID(texture->GetInstanceID());
}
} // namespace

namespace
{
// System A of two points in a 2 x 1 output: the first of material M, drawn by renderer 77, the second of
// another material. Nothing lights them (no light, a black sky, no captured albedo), so what the
// solver gives each point is its emission alone.
class GIEmissionTest : public GISystemSyncTest
{
protected:
    GIEmissionTest()
    {
        m_Material.bytes[0] = 0x4d;
        Hash128 other;
        other.bytes[0] = 0x4e;
        WriteSystem(0xa0, 2, 1, 2, {m_Material, other});
        Want({0xa0});
        EnlightenSceneMapping& mapping = m_Settings->GetSceneMapping();
        mapping.m_Systems[0].rendererSize = 1;
        EnlightenRendererInformation renderer;
        renderer.instanceID = 77;
        renderer.systemId = 0;
        renderer.instanceHash = m_Material;
        mapping.m_Renderers.push_back(renderer);
        mapping.RebuildRendererIndex();
        m_Manager.LoadGIData(m_GIFolder);
        m_Manager.SetForceRealtime(true);
    }

    std::vector<float> SolvedOutput()
    {
        HLRTManager* solver = m_Manager.GetUpdateManager();
        solver->FlushCommands();
        const Enlighten::BaseSystem* system = solver->GetWorker().FindSystem(GuidFromHash(SystemGuid(0xa0)));
        return system != nullptr ? system->GetOutput() : std::vector<float>();
    }

    Hash128 m_Material;
    EnlightenRuntimeManager m_Manager{1};
};

// The colour is taken from gamma to linear space (1.5 as 1.5^2.2 above 1) for M's point only; the
// update issues it once, and the frame counts one issue however many colours it took.
TEST_F(GIEmissionTest, AnEmissiveColourReachesTheSolverInLinearSpaceForItsMaterialsPoints)
{
    EXPECT_EQ(m_Manager.SetRendererEmission(12345, ColorRGBAf(1, 1, 1, 1)), 0);
    EXPECT_TRUE(m_Manager.GetAlbedoIssues().empty()) << "a renderer of no system queues nothing";
    EXPECT_EQ(m_Manager.SetRendererEmission(77, ColorRGBAf(1.5f, 0.5f, 0.02f, 1.0f)), 1);
    EXPECT_EQ(m_Manager.SetRendererEmission(77, ColorRGBAf(1.5f, 0.5f, 0.02f, 1.0f)), 1);
    EXPECT_EQ(m_Manager.GetAlbedoIssues().size(), 2u);

    m_Manager.Update();
    EXPECT_EQ(m_Manager.GetAlbedoIssueCount(), 1);
    EXPECT_TRUE(m_Manager.GetAlbedoIssues().empty());
    EXPECT_TRUE(m_Manager.GetAlbedoRequests().empty());
    EXPECT_EQ(m_Log.Count("Error: Global Illumination requires a graphics device to render albedo."), 2)
        << "the load's two requests of the system fail without a device and are dropped";
    EXPECT_FALSE(m_Log.Contains("Failed to issue albedo update."));
    const std::vector<float> output = SolvedOutput();
    ASSERT_EQ(output.size(), 6u);
    const float expected[6] = {std::pow(1.5f, 2.2f), std::pow((0.5f + 0.055f) / 1.055f, 2.4f), 0.02f / 12.92f, 0, 0, 0};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(output[i], expected[i], 1e-5f) << i;

    m_Manager.Update();
    EXPECT_EQ(m_Manager.GetAlbedoIssueCount(), 1) << "a frame without issues";
}

// The main thread rewrites the emissive buffer while the solver works through the frames before: each
// rewrite waits for the solver's reads (ThreadSanitizer reports the race otherwise), and the last colour
// is the one solved.
TEST_F(GIEmissionTest, ColoursChangingEveryFrameWaitForTheSolversReads)
{
    for (int frame = 1; frame <= 40; ++frame)
    {
        EXPECT_EQ(m_Manager.SetRendererEmission(77, ColorRGBAf(float(frame) / 40.0f, 0, 0, 1)), 1);
        m_Manager.Update();
    }
    m_Manager.Update();
    const std::vector<float> output = SolvedOutput();
    ASSERT_EQ(output.size(), 6u);
    EXPECT_FLOAT_EQ(output[0], 1.0f);
    EXPECT_EQ(m_Manager.GetAlbedoIssueCount(), 40) << "each colour issued in its own frame";
}
} // namespace

namespace
{
// Albedo and emission debug textures copy the captured texture data, which exists once the working
// buffers are made; their key follows the frames that issued albedo.
TEST_F(GIEmissionTest, AlbedoAndEmissionDebugTexturesCopyTheCapturedData)
{
    const Hash128 guid = SystemGuid(0xa0);
    int32_t width = 0, height = 0;
    EXPECT_FALSE(m_Manager.GetDebugTextureSize(guid, kGITextureAlbedo, width, height)) << "nothing captured yet";
    ASSERT_EQ(m_Manager.SetRendererEmission(77, ColorRGBAf(1, 1, 1, 1)), 1);
    for (const int32_t type : {kGITextureAlbedo, kGITextureEmission})
    {
        ASSERT_TRUE(m_Manager.GetDebugTextureSize(guid, type, width, height)) << type;
        EXPECT_EQ(width * 10 + height, 21) << "the output's size";
    }
    GISystemData* data = m_Manager.GetDataStore().FindSystem(SystemHash(0xa0));
    ASSERT_NE(data, nullptr);
    const uint8_t albedo[8] = {10, 20, 30, 40, 50, 60, 70, 80};
    std::memcpy(data->m_AlbedoTextureData, albedo, sizeof(albedo));
    Texture2D* texture = m_Manager.BuildDebugTexture(guid, kGITextureAlbedo);
    ASSERT_NE(texture, nullptr);
    EXPECT_STREQ(texture->GetName(), "Tessaly GI textype:1 (2x1)");
    ImageView pixels;
    ASSERT_TRUE(texture->GetImageView(pixels, 0, 0));
    EXPECT_EQ((std::vector<uint8_t>(pixels.Row(0), pixels.Row(0) + 8)), (std::vector<uint8_t>(albedo, albedo + 8)));
    DestroyObjectByInstanceID(texture->GetInstanceID());

    const Hash128 key = m_Manager.DebugTextureKey(guid, kGITextureEmission);
    m_Manager.Update();
    EXPECT_NE(m_Manager.DebugTextureKey(guid, kGITextureEmission), key) << "an issued albedo update";
}
} // namespace
