#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Runtime/Graphics/SubstanceSystemService.h"
#include "Runtime/Scenes/IntegrationQueue.h"
#include "Runtime/Scenes/LoadOperation.h"
#include "Runtime/Scenes/PreloadManager.h"
#include "Runtime/Scenes/UnloadUnusedAssetsOperation.h"
#include "Runtime/Scenes/UnusedAssetCollection.h"
#include "Runtime/Scenes/tests/ScenesTestSupport.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFileWriter.h"

namespace
{
TEST(IntegrationQueueTest, CarriesEveryRecordInOrderAcrossGrowingBlocks)
{
    constexpr int32_t kRecords = 100000;
    IntegrationQueue<int32_t> queue;
    std::thread writer(
        [&queue]
        {
            for (int32_t i = 0; i < kRecords; i++)
                queue.Push(i);
        });
    int32_t expected = 0;
    while (expected < kRecords)
    {
        int32_t record = -1;
        if (!queue.Peek(record))
            continue;
        ASSERT_EQ(record, expected);
        queue.Pop();
        expected++;
    }
    writer.join();
    EXPECT_TRUE(queue.IsEmpty());
    // 1024, then doubling: 1024 + 1024 + 2048 + ... reaches the count at 131072.
    EXPECT_EQ(queue.GetCapacity(), 131072u);
}

class LoadOperationTest : public SceneLoadingTest
{
protected:
    // A file of textures; their instance ids.
    std::vector<int32_t> WriteTextures(int count)
    {
        SerializedFileWriter writer(SerializedFileWriter::Options{});
        std::vector<Object*> textures;
        for (int i = 0; i < count; i++)
        {
            textures.push_back(
                Object::Produce(SceneTestTexture::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
            writer.AddObject(i + 1, *textures.back());
        }
        const std::string path = m_Folder / "textures.assets";
        EXPECT_TRUE(writer.WriteToFile(path.c_str()));
        for (Object* texture : textures)
            Object::DestroyAndFree(texture);
        std::vector<int32_t> ids;
        ids.reserve(count);
        for (int i = 0; i < count; i++)
            ids.push_back(PersistentManagerInstance()->GetInstanceIDFromPathAndFileID(path.c_str(), i + 1));
        return ids;
    }
};

TEST_F(LoadOperationTest, NothingToLoadEndsAtFullProgress)
{
    auto* operation = PreloadManagerOperation::Create<LoadOperation>("nothing");
    PreloadManagerInstance().AddToQueue(*operation);
    PreloadManagerInstance().WaitForAllOperations();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_EQ(operation->GetDebugName(), "nothing");
    operation->Release();
}

TEST_F(LoadOperationTest, IntegrationWaitsWhileTheLoadingSideHoldsTheIntegrationMutex)
{
    const std::vector<int32_t> ids = WriteTextures(3);
    auto* operation = PreloadManagerOperation::Create<LoadOperation>("textures.assets");
    for (int32_t id : ids)
        operation->instanceIDs.push_back(id);
    operation->Perform();
    EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
    SceneTestTexture::s_Awakes = 0;

    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    std::thread loader(
        [&]
        {
            PersistentManagerInstance()->Lock();
            ASSERT_TRUE(PersistentManagerInstance()->TryLockIntegration());
            held = true;
            while (!release)
                std::this_thread::yield();
            // The integration mutex is released by an integration; here by hand.
            PersistentManagerInstance()->IntegrateObject(0);
            PersistentManagerInstance()->Unlock();
        });
    while (!held)
        std::this_thread::yield();
    EXPECT_FALSE(operation->IntegrateTimeSliced(100));
    EXPECT_EQ(SceneTestTexture::s_Awakes, 0);
    release = true;
    loader.join();

    EXPECT_TRUE(operation->IntegrateTimeSliced(100));
    EXPECT_EQ(SceneTestTexture::s_Awakes, 3);
    operation->IntegrateMainThread();
    operation->Release();
}

TEST_F(LoadOperationTest, ALoadedTextureWaitsForItsUploadAndHoldsBackEverythingLoadedAfterIt)
{
    // A plain texture first, then streamed ones numbered 0, 1 and 2.
    SerializedFileWriter writer(SerializedFileWriter::Options{});
    std::vector<Object*> objects;
    objects.push_back(
        Object::Produce(SceneTestTexture::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    for (int32_t order = 0; order < 3; order++)
    {
        auto* streamed = static_cast<SceneTestStreamedTexture*>(
            Object::Produce(SceneTestStreamedTexture::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        streamed->m_Order = order;
        objects.push_back(streamed);
    }
    for (size_t i = 0; i < objects.size(); i++)
        writer.AddObject(int64_t(i) + 1, *objects[i]);
    const std::string path = m_Folder / "streamed.assets";
    ASSERT_TRUE(writer.WriteToFile(path.c_str()));
    for (Object* object : objects)
        Object::DestroyAndFree(object);
    for (AsyncUploadRequest& request : SceneTestStreamedTexture::s_Requests)
        request.generation = 0;

    auto* operation = PreloadManagerOperation::Create<LoadOperation>("streamed.assets");
    for (int64_t fileID = 1; fileID <= 4; fileID++)
        operation->instanceIDs.push_back(
            PersistentManagerInstance()->GetInstanceIDFromPathAndFileID(path.c_str(), fileID));
    operation->Perform();
    SceneEvents().clear();
    SceneTestTexture::s_Awakes = 0;

    const auto completeUpload = [](int32_t order) { SceneTestStreamedTexture::s_Requests[order].generation = 1; };
    EXPECT_FALSE(operation->IntegrateTimeSliced(100)) << "the first upload is not done";
    EXPECT_TRUE(SceneEvents().empty());
    EXPECT_EQ(SceneTestTexture::s_Awakes, 0) << "objects wait behind the texture, even with budget left";

    completeUpload(1);
    EXPECT_FALSE(operation->IntegrateTimeSliced(100));
    EXPECT_TRUE(SceneEvents().empty()) << "a later upload done first waits for the one before it";

    completeUpload(0);
    EXPECT_FALSE(operation->IntegrateTimeSliced(100));
    EXPECT_EQ(SceneEvents(), (std::vector<std::string>{"streamed 0", "streamed 1"}));
    EXPECT_EQ(SceneTestTexture::s_Awakes, 0);

    completeUpload(2);
    EXPECT_TRUE(operation->IntegrateTimeSliced(100));
    EXPECT_EQ(SceneEvents(), (std::vector<std::string>{"streamed 0", "streamed 1", "streamed 2"}));
    EXPECT_EQ(SceneTestTexture::s_Awakes, 1);
    operation->IntegrateMainThread();
    operation->Release();
}

// The Substance system as loading sees it: busy for a number of its updates.
class BusySubstance : public SubstanceSystemService
{
public:
    BusySubstance() { SetSubstanceSystemService(this); }
    ~BusySubstance() override { SetSubstanceSystemService(nullptr); }

    void Update(bool suppressAnimation) override
    {
        updates.push_back(suppressAnimation);
        if (busyUpdates > 0)
            busyUpdates--;
    }
    bool IsBusy() override { return busyUpdates > 0; }
    void WaitForCompletion() override {}
    void ReloadProceduralMaterials(bool, bool) override {}
    bool IsProceduralTexture(const Texture&) override { return false; }

    int busyUpdates = 0;
    std::vector<bool> updates;
};

TEST_F(LoadOperationTest, ALoadIsDoneOnlyOnceItsProceduralTexturesAreComputed)
{
    BusySubstance substance;
    auto* operation = PreloadManagerOperation::Create<LoadOperation>("nothing");
    operation->Perform();
    substance.busyUpdates = 1;
    EXPECT_FALSE(operation->IntegrateTimeSliced(100));
    substance.busyUpdates = 0;
    EXPECT_TRUE(operation->IntegrateTimeSliced(100));
    operation->IntegrateMainThread();
    operation->Release();

    // Each integration step updates a busy system once, holding animation still when it forces.
    substance.busyUpdates = 2;
    PreloadManager& manager = PreloadManagerInstance();
    manager.IntegrateNext(kIntegrateNormally, 4);
    manager.IntegrateNext(kIntegrateForce, 4);
    manager.IntegrateNext(kIntegrateNormally, 4);
    EXPECT_EQ(substance.updates, (std::vector<bool>{false, true}));
}

TEST_F(LoadOperationTest, UnusedAssetCollectionRunsOnTheMainThreadAfterTheUnload)
{
    static bool s_Managed = false;
    static int s_Collections = 0;
    s_Collections = 0;
    SetUnusedAssetCollector(
        [](bool includeManaged)
        {
            s_Managed = includeManaged;
            s_Collections++;
        });
    UnloadUnusedAssetsOperation* operation = CreateUnloadUnusedAssetsOperation(true);
    EXPECT_FALSE(operation->CompletesWithoutSignal());
    PreloadManagerInstance().WaitForAllOperations();
    SetUnusedAssetCollector(&CollectUnusedAssets);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(s_Collections, 1);
    EXPECT_TRUE(s_Managed);
    EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
    operation->Release();
}
} // namespace
