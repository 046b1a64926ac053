#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Runtime/Archive/ArchiveStorageHeader.h"
#include "Runtime/Archive/ArchiveStorageWriter.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoadAssetOperation.h"
#include "Runtime/AssetBundles/AssetCache.h"
#include "Runtime/Core/Services/UUIDService.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/tests/BundleFixture.h"
#include "Runtime/Player/tests/ScopedGameManager.h"
#include "Runtime/Serialize/Assets/TextAsset.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Time/TimeManager.h"
#include "Runtime/WebRequest/WWW.h"
#include "Runtime/WebRequest/WWWConnection.h"

namespace
{
// Stands in for the shell's transport: answers every request with the bytes, a few at a time, from a
// thread of its own, as a network delivers them.
class ChunkedTransport : public WWWConnectionService
{
public:
    ChunkedTransport(std::string body, size_t chunk) : m_Body(std::move(body)), m_Chunk(chunk) {}

    WWWConnectionHandle Create(const char*, const WWWHeaderDictionary&, const char*,
                               WWWDownloadReceiver* download) override
    {
        m_Download = download;
        return this;
    }
    void Start(WWWConnectionHandle, const void*, size_t, bool) override
    {
        m_Thread = std::thread(
            [this]
            {
                m_Download->ReceivedResponse(200, m_Body.size(), "Status: HTTP/1.1 200 OK\n");
                for (size_t at = 0; at < m_Body.size(); at += m_Chunk)
                {
                    const size_t length = std::min(m_Chunk, m_Body.size() - at);
                    m_Download->ReceivedData(reinterpret_cast<const uint8_t*>(m_Body.data()) + at, length,
                                             static_cast<uint32_t>(m_Body.size()));
                }
                m_Download->ConnectionFinished();
            });
    }
    bool IsDone(WWWConnectionHandle) override { return !m_Thread.joinable(); }
    void Wait(WWWConnectionHandle) override
    {
        if (m_Thread.joinable())
            m_Thread.join();
    }
    void Abort(WWWConnectionHandle) override {}
    void Destroy(WWWConnectionHandle) override { Wait(nullptr); }

private:
    std::string m_Body;
    size_t m_Chunk;
    WWWDownloadReceiver* m_Download = nullptr;
    std::thread m_Thread;
};

// Stands in for the platform's generator, which names the cache's temporary folders, while alive.
class ScopedUUIDs : public UUIDService
{
public:
    ScopedUUIDs() { SetUUIDService(this); }
    ~ScopedUUIDs() override { SetUUIDService(nullptr); }
    void GenerateRandomUUID(uint8_t (&uuid)[16]) const override
    {
        for (uint8_t& byte : uuid)
            byte = static_cast<uint8_t>(++m_Next);
    }

private:
    mutable uint8_t m_Next = 0;
};

// A bundle archive of one text asset at "Assets/Notes/readme.txt".
std::string BundleBytes(const std::string& folder)
{
    auto* text = static_cast<TextAsset*>(
        Object::Produce(TextAsset::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    text->SetName("readme");
    text->SetScriptText(EngineString("downloaded notes"));
    auto* bundle = static_cast<AssetBundle*>(
        Object::Produce(AssetBundle::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    bundle->SetAssetBundleName("notes");
    bundle->m_PreloadTable.push_back(PPtr<Object>(text));
    bundle->m_Container.emplace(EngineString("Assets/Notes/readme.txt"), AssetInfo{0, 1, PPtr<Object>(text)});
    SerializedFileWriter writer(SerializedFileWriter::Options{});
    writer.AddObject(1, *bundle);
    writer.AddObject(2, *text);
    const dynamic_array<uint8_t> file = writer.Write();
    Object::DestroyAndFree(bundle);
    Object::DestroyAndFree(text);

    const std::string path = folder + "/notes.bundle";
    ArchiveStorageWriter archive;
    uint32_t checksum = 0;
    EXPECT_TRUE(archive.Open(path.c_str()) && archive.BeginBlock(false, kCompressionLz4, 5, 0x1000) &&
                archive.AddData(file.data(), file.size()) &&
                archive.AddNode("CAB-notes", kNodeSerializedFile, 0, file.size()) && archive.Finish(checksum));
    FILE* stream = std::fopen(path.c_str(), "rb");
    std::string bytes;
    char buffer[4096];
    for (size_t read; stream != nullptr && (read = std::fread(buffer, 1, sizeof(buffer), stream)) > 0;)
        bytes.append(buffer, read);
    if (stream != nullptr)
        std::fclose(stream);
    return bytes;
}

TEST(WWWBundleDownloadTest, AnArchiveDownloadedInSmallPiecesLoadsAsABundle)
{
    ScopedUUIDs uuids;
    BundleFixture fixture;
    ASSERT_TRUE(fixture.WriteGlobalGameManagers("Assets/Scenes/First.scene"));
    ASSERT_TRUE(EngineInitApplicationNoGraphics(fixture.BundlePath().c_str()));
    for (size_t chunk : {size_t(1), size_t(4096)})
    {
        SCOPED_TRACE(chunk);
        ChunkedTransport transport(BundleBytes(fixture.DataPath()), chunk);
        SetWWWConnectionService(&transport);
        WWW* www = CreateWWW("http://127.0.0.1/bundles/notes.bundle", nullptr, -1, {}, false, 0, 0, 0);
        transport.Wait(nullptr);
        ASSERT_TRUE(www->IsDownloadingDone());
        WWWCachedBundleDownload* stream = www->GetAssetBundleStream();
        ASSERT_NE(stream, nullptr) << "the first bytes carry an archive signature";
        EXPECT_EQ(stream->ErrorText(), "");
        EXPECT_EQ(www->GetError(), "");
        stream->Wait();
        EXPECT_TRUE(www->IsDone());
        auto* bundle = static_cast<AssetBundle*>(stream->GetBundle());
        ASSERT_NE(bundle, nullptr);
        AssetBundleLoadAssetOperation* request =
            AssetBundleLoadAssetOperation::Create(*bundle, "readme", TextAsset::GetStaticTypeRecord());
        auto* text = static_cast<TextAsset*>(request->GetAsset());
        request->Release();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetScript(), "downloaded notes");
        AssetBundle::Unload(*bundle, true);
        ReleaseWWW(www);
        SetWWWConnectionService(nullptr);
    }
    ForgetLoadedBundle();
    // As the engine's clean-up does: the cache joins the thread that read its index.
    DestroyCacheRegistry();
}

TEST(WWWBundleDownloadTest, AWaitOutlivesTheScriptsReferenceAndCompletesOnceFromTheNextFrame)
{
    BundleFixture fixture;
    ASSERT_TRUE(fixture.WriteGlobalGameManagers("Assets/Scenes/First.scene"));
    ASSERT_TRUE(EngineInitApplicationNoGraphics(fixture.BundlePath().c_str()));
    ScopedGameManager<TimeManager> time(kTimeManager);
    ScopedGameManager<DelayedCallManager> calls(kDelayedCallManager);
    ChunkedTransport transport("plain text", 3);
    SetWWWConnectionService(&transport);
    struct Counts
    {
        int completions = 0;
        int cleanups = 0;
    } counts;

    auto* owner = static_cast<TextAsset*>(
        Object::Produce(TextAsset::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    auto* destroyedOwner = static_cast<TextAsset*>(
        Object::Produce(TextAsset::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    const WWWCompletionFunction complete = [](Object*, void* data) { static_cast<Counts*>(data)->completions++; };
    const WWWCleanupFunction clean = [](void* data) { static_cast<Counts*>(data)->cleanups++; };

    WWW* www = CreateWWW("http://127.0.0.1/text", nullptr, -1, {}, false, 0, 0, 0);
    WaitForWWW(*www, complete, owner, &counts, clean);
    WaitForWWW(*www, complete, destroyedOwner, &counts, clean);
    EXPECT_EQ(www->GetReferenceCount(), 3);
    ReleaseWWW(www);
    DestroyObjectByInstanceID(destroyedOwner->GetInstanceID());
    transport.Wait(nullptr);
    calls->Update(kRunDynamicFrameRate);
    EXPECT_EQ(counts.completions, 0) << "not in the frame the wait began";
    for (int frame = 0; frame < 5 && counts.completions == 0; frame++)
    {
        time->Update();
        calls->Update(kRunDynamicFrameRate);
    }
    EXPECT_EQ(counts.completions, 1) << "the destroyed owner's wait is dropped uncalled";
    EXPECT_EQ(counts.cleanups, 2);
    EXPECT_EQ(calls->GetCallCount(), 0u);
    DestroyObjectByInstanceID(owner->GetInstanceID());
    SetWWWConnectionService(nullptr);
    ForgetLoadedBundle();
    // As the engine's clean-up does: the cache joins the thread that read its index.
    DestroyCacheRegistry();
}
} // namespace
