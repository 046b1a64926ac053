#include <gtest/gtest.h>

#include <thread>

#include "Runtime/Serialize/AwakeQueue.h"
#include "Runtime/Serialize/IDCollectorFunctor.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Serialize/tests/SerializeTestSupport.h"
#include "Runtime/Serialize/tests/support/HandMadeFixtures.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
class ObjectLoadingTest : public PersistentManagerTest
{
protected:
    template <class T> T* NewObject()
    {
        T* object = static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        m_Made.push_back(object);
        return object;
    }
    void TearDown() override
    {
        for (Object* object : m_Made)
            Object::DestroyAndFree(object);
        PersistentManagerTest::TearDown();
    }
    // A file of one object of each test class, path ids in the given order of classes.
    std::string WriteMixedFile()
    {
        SerializedFileWriter writer(SerializedFileWriter::Options{});
        writer.AddObject(1, *NewObject<SerializeTestBehaviour>());
        writer.AddObject(2, *NewObject<SerializeTestAsset>());
        writer.AddObject(3, *NewObject<SerializeTestTexture2D>());
        writer.AddObject(4, *NewObject<SerializeTestTransform>());
        writer.AddObject(5, *NewObject<SerializeTestManager>());
        writer.AddObject(6, *NewObject<SerializeTestTransform>());
        const std::string path = PathFor("mixed.assets");
        EXPECT_TRUE(writer.WriteToFile(path.c_str()));
        return path;
    }

    std::vector<Object*> m_Made;
};

TEST_F(ObjectLoadingTest, DereferenceLoadsAwakesOnceAndThenFindsTheObject)
{
    SerializeTestTexture2D* texture = NewObject<SerializeTestTexture2D>();
    texture->m_Width = 64;
    SerializedFileWriter writer(SerializedFileWriter::Options{});
    writer.AddObject(1, *texture);
    const std::string path = PathFor("texture.assets");
    ASSERT_TRUE(writer.WriteToFile(path.c_str()));

    const int32_t id = Manager().GetInstanceIDFromPathAndFileID(path.c_str(), 1);
    PPtr<SerializeTestTexture2D> reference(id);
    SerializeTestTexture2D* loaded = reference.Dereference();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->m_Width, 64);
    EXPECT_TRUE(loaded->IsPersistent());
    EXPECT_EQ(reference.Dereference(), loaded);
    ASSERT_EQ(AwakeLog().size(), 1u);
    EXPECT_EQ(AwakeLog()[0].instanceID, id);
    EXPECT_EQ(AwakeLog()[0].mode, kDidLoadThreaded);
}

// Managers, transforms, textures, other objects, behaviours: each bucket in ascending id.
TEST_F(ObjectLoadingTest, WholeFileIsAwokenInClassOrder)
{
    const std::string path = WriteMixedFile();
    AwakeLog().clear();
    ASSERT_EQ(Manager().LoadFileCompletely(path.c_str()), 0);
    std::vector<std::string> order;
    for (const AwakeRecord& record : AwakeLog())
        order.push_back(record.className);
    EXPECT_EQ(order, (std::vector<std::string>{"SerializeTestManager", "Transform", "Transform", "Texture2D",
                                               "SerializeTestAsset", "PravixBehaviour"}));
    ASSERT_EQ(AwakeLog().size(), 6u);
    EXPECT_LT(AwakeLog()[1].instanceID, AwakeLog()[2].instanceID);
    EXPECT_EQ(Manager().LoadFileCompletely(PathFor("missing.assets").c_str()), 1);
}

TEST_F(ObjectLoadingTest, DereferenceDuringARead_ReportsRecursionAndYieldsNull)
{
    SerializeTestAsset* asset = NewObject<SerializeTestAsset>();
    SerializeTestTexture2D* texture = NewObject<SerializeTestTexture2D>();
    asset->m_Number = SerializeTestAsset::kDereferencesWhileRead;
    asset->m_Other.m_InstanceID = texture->GetInstanceID();
    SerializedFileWriter writer(SerializedFileWriter::Options{});
    writer.AddObject(1, *asset);
    writer.AddObject(2, *texture);
    const std::string path = PathFor("recursive.assets");
    ASSERT_TRUE(writer.WriteToFile(path.c_str()));

    LogCapture log;
    auto* loaded = static_cast<SerializeTestAsset*>(
        Manager().LoadObject(Manager().GetInstanceIDFromPathAndFileID(path.c_str(), 1)));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->dereferencedWhileRead, nullptr);
    EXPECT_TRUE(log.Contains("Recursive Serialization is not supported. You can't dereference a PPtr while loading."));
    EXPECT_EQ(loaded->postLoadCalls, 1);
}

TEST_F(ObjectLoadingTest, UnproducibleClassIsReportedAndSkipped)
{
    HandMadeFixture fixture;
    fixture.classID = 27;
    const std::string path = PathFor("abstract.assets");
    WriteFile(path, fixture.Build());
    LogCapture log;
    EXPECT_EQ(Manager().LoadObject(Manager().GetInstanceIDFromPathAndFileID(path.c_str(), 1)), nullptr);
    EXPECT_TRUE(log.Contains("Could not produce class with ID 27.\nThis could be caused by a class being stripped from "
                             "the build even though it is needed."));
}

TEST_F(ObjectLoadingTest, ReloadFromDiskRestoresTheStoredState)
{
    SerializeTestTexture2D* texture = NewObject<SerializeTestTexture2D>();
    texture->m_Width = 32;
    SerializedFileWriter writer(SerializedFileWriter::Options{});
    writer.AddObject(1, *texture);
    const std::string path = PathFor("reload.assets");
    ASSERT_TRUE(writer.WriteToFile(path.c_str()));
    auto* loaded = static_cast<SerializeTestTexture2D*>(
        DereferencePPtr(Manager().GetInstanceIDFromPathAndFileID(path.c_str(), 1)));
    ASSERT_NE(loaded, nullptr);
    loaded->m_Width = 1;
    EXPECT_TRUE(Manager().ReloadFromDisk(*loaded));
    EXPECT_EQ(loaded->m_Width, 32);
    LogCapture log;
    EXPECT_FALSE(Manager().ReloadFromDisk(*texture));
    EXPECT_TRUE(log.Contains("Trying to reload asset from disk that is not stored on disk"));
}

// The loading thread reads a whole file while the main thread asks for one of its objects: the main
// thread waits for the load and integrates; nothing is awoken off the main thread.
TEST_F(ObjectLoadingTest, FileLoadedOnTheLoadingThreadIsIntegratedOnTheMainThread)
{
    const std::string path = WriteMixedFile();
    AwakeLog().clear();
    const int32_t textureID = Manager().GetInstanceIDFromPathAndFileID(path.c_str(), 3);
    // Filled on the loading thread and freed here: not under a thread's temporary label.
    dynamic_array<int32_t> ids(kMemDefault);
    int result = -1;
    std::thread loader([&] { result = Manager().LoadFileCompletelyThreaded(path.c_str(), nullptr, ids, -1, 0); });
    Object* texture = DereferencePPtr(textureID);
    loader.join();
    EXPECT_EQ(result, 0);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetInstanceID(), textureID);
    Manager().IntegrateAllQueuedObjects();
    EXPECT_EQ(AwakeLog().size(), 6u);
    // Ids the main thread had already loaded come back as 0; all six objects exist once.
    for (int64_t pathID = 1; pathID <= 6; pathID++)
        EXPECT_NE(DereferencePPtr(Manager().GetInstanceIDFromPathAndFileID(path.c_str(), pathID)), nullptr);
}

TEST_F(ObjectLoadingTest, QueuedObjectsAreCollectedInAwakeOrderAndIntegratedByTheCaller)
{
    const std::string path = WriteMixedFile();
    AwakeLog().clear();
    dynamic_array<int32_t> ids(kMemTempAlloc);
    ASSERT_EQ(Manager().LoadFileCompletelyThreaded(path.c_str(), nullptr, ids, -1, 0), 0);
    EXPECT_TRUE(AwakeLog().empty());
    dynamic_array<int32_t> queued(kMemTempAlloc);
    Manager().CollectQueuedInstanceIDs(queued);
    ASSERT_EQ(queued.size(), 6u);
    EXPECT_EQ(queued[0], Manager().GetInstanceIDFromPathAndFileID(path.c_str(), 5));
    AwakeQueue awake(kMemTempAlloc);
    Manager().IntegrateObjects(queued.data(), queued.size(), awake);
    awake.RegisterObjects();
    awake.AwakeAll();
    awake.Clear();
    EXPECT_EQ(AwakeLog().size(), 6u);
    EXPECT_EQ(Manager().FindQueuedObject(queued[0], false), nullptr);
}
} // namespace

namespace
{
using ObjectLoadingChecks = PersistentManagerTest;

// Stored without type trees, the 8 bytes of two-field data are read by the plain backend: a class
// that reads less reports the mismatch; one that reads more stops at the object's end with the
// corrupted-file message and keeps what it read.
TEST_F(ObjectLoadingChecks, StoredSizeDifferingFromTheClassIsReported)
{
    HandMadeFixture fixture;
    fixture.typeTrees = false;
    fixture.classID = 28;
    const std::string texturePath = PathFor("texture.assets");
    WriteFile(texturePath, fixture.Build());
    fixture.classID = kTestAssetClassID;
    const std::string assetPath = PathFor("asset.assets");
    WriteFile(assetPath, fixture.Build());
    {
        LogCapture log;
        auto* texture = static_cast<SerializeTestTexture2D*>(
            Manager().LoadObject(Manager().GetInstanceIDFromPathAndFileID(texturePath.c_str(), 1)));
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->m_Width, 0x01020304);
        EXPECT_TRUE(log.Contains(
            "Mismatched serialization in the builtin class 'Texture2D'. (Read 4 bytes but expected 8 bytes)"));
    }
    LogCapture log;
    auto* asset = static_cast<SerializeTestAsset*>(
        Manager().LoadObject(Manager().GetInstanceIDFromPathAndFileID(assetPath.c_str(), 1)));
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->m_Number, 0x01020304);
    EXPECT_FLOAT_EQ(asset->m_Ratio, 2.5f);
    EXPECT_TRUE(asset->m_Values.empty());
    EXPECT_TRUE(log.Contains("asset.assets' is corrupted! Remove it and launch tessaly again!"));
}

TEST_F(ObjectLoadingChecks, ReferencedObjectsAreCollectedThroughFlaggedFields)
{
    SerializeTestAsset* asset = static_cast<SerializeTestAsset*>(
        Object::Produce(SerializeTestAsset::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    SerializeTestAsset* middle = static_cast<SerializeTestAsset*>(
        Object::Produce(SerializeTestAsset::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    SerializeTestTexture2D* texture = static_cast<SerializeTestTexture2D*>(
        Object::Produce(SerializeTestTexture2D::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    asset->m_Other.m_InstanceID = middle->GetInstanceID();
    middle->m_Other.m_InstanceID = texture->GetInstanceID();
    SerializedFileWriter writer(SerializedFileWriter::Options{});
    writer.AddObject(1, *asset);
    writer.AddObject(2, *middle);
    writer.AddObject(3, *texture);
    const std::string path = PathFor("chain.assets");
    ASSERT_TRUE(writer.WriteToFile(path.c_str()));
    for (Object* object : std::initializer_list<Object*>{asset, middle, texture})
        Object::DestroyAndFree(object);

    Object* root = DereferencePPtr(Manager().GetInstanceIDFromPathAndFileID(path.c_str(), 1));
    ASSERT_NE(root, nullptr);
    std::set<int32_t> collected;
    CollectReferencedObjects(*root, collected);
    std::set<int32_t> expected;
    for (int64_t pathID = 1; pathID <= 3; pathID++)
        expected.insert(Manager().GetInstanceIDFromPathAndFileID(path.c_str(), pathID));
    EXPECT_EQ(collected, expected);
    std::set<int32_t> loaded;
    Manager().GetLoadedInstanceIDsAtPath(path.c_str(), loaded);
    EXPECT_EQ(loaded, expected);
}
} // namespace

namespace
{
using ScriptBindingTest = PersistentManagerTest;

// A behaviour naming a script of its own file that is not loadable keeps the script's id and is
// bound to no class; one naming the built-in script of the default resources becomes class 218.
TEST_F(ScriptBindingTest, BehavioursAreBoundToTheirScriptsWhenProduced)
{
    FakeScripting scripting;
    HandMadeFixture fixture;
    fixture.classID = 114;
    fixture.scripts = {{0, 40}};
    fixture.scriptTypeIndex = 0;
    const std::string path = PathFor("behaviours.assets");
    WriteFile(path, fixture.Build());
    Object* behaviour = Manager().LoadObject(Manager().GetInstanceIDFromPathAndFileID(path.c_str(), 1));
    ASSERT_NE(behaviour, nullptr);
    ASSERT_EQ(scripting.boundScripts.count(behaviour), 1u);
    EXPECT_EQ(scripting.boundScripts[behaviour].first, Manager().GetInstanceIDFromPathAndFileID(path.c_str(), 40));
    EXPECT_EQ(scripting.boundScripts[behaviour].second, nullptr);

    fixture.scripts = {{1, 12000}};
    fixture.externals = {"Library/Tessaly Default Resources"};
    const std::string builtin = PathFor("builtin.assets");
    WriteFile(builtin, fixture.Build());
    SerializedFile* file = Manager().GetSerializedFile(builtin.c_str());
    ASSERT_NE(file, nullptr);
    int32_t classID = 0;
    SerializedObjectIdentifier script;
    MemLabel label;
    ASSERT_TRUE(file->GetObjectInfo(1, classID, script, label));
    EXPECT_EQ(classID, 218);
}

// The writer keeps the ids it is given: a behaviour stored before its script gets the script read
// first, whether the whole file or the behaviour alone is loaded, or the behaviour is first reached by
// a reference read before it (a game object's component list), and the script is read once.
TEST_F(ScriptBindingTest, ABehaviourStoredBeforeItsScriptIsBoundToTheScriptReadFirst)
{
    enum class Load
    {
        WholeFile,
        Behaviour,
        WholeFileReachedFromOwner,
        OwnerAlone
    };
    for (const Load how : {Load::WholeFile, Load::Behaviour, Load::WholeFileReachedFromOwner, Load::OwnerAlone})
    {
        const bool wholeFile = how == Load::WholeFile || how == Load::WholeFileReachedFromOwner;
        const bool owned = how == Load::WholeFileReachedFromOwner || how == Load::OwnerAlone;
        SCOPED_TRACE(static_cast<int>(how));
        FakeScripting scripting;
        SerializeTestAsset* script = static_cast<SerializeTestAsset*>(
            Object::Produce(SerializeTestAsset::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        script->m_Number = 7;
        SerializeTestBehaviour* behaviour = static_cast<SerializeTestBehaviour*>(
            Object::Produce(SerializeTestBehaviour::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        behaviour->m_Script.m_InstanceID = script->GetInstanceID();
        SerializeTestAsset* owner = static_cast<SerializeTestAsset*>(
            Object::Produce(SerializeTestAsset::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        owner->m_Number = SerializeTestAsset::kResolvesWhileRead;
        owner->m_Other.m_InstanceID = behaviour->GetInstanceID();
        SerializedFileWriter writer(SerializedFileWriter::Options{});
        if (owned)
            writer.AddObject(1, *owner);
        writer.AddObject(2, *behaviour);
        writer.AddObject(3, *script);
        const std::string path = PathFor(("script-after-" + std::to_string(static_cast<int>(how)) + ".assets").c_str());
        ASSERT_TRUE(writer.WriteToFile(path.c_str()));
        Object::DestroyAndFree(owner);
        Object::DestroyAndFree(behaviour);
        Object::DestroyAndFree(script);

        const int32_t ownerID = Manager().GetInstanceIDFromPathAndFileID(path.c_str(), 1);
        const int32_t behaviourID = Manager().GetInstanceIDFromPathAndFileID(path.c_str(), 2);
        const int32_t scriptID = Manager().GetInstanceIDFromPathAndFileID(path.c_str(), 3);
        LogCapture log;
        if (wholeFile)
            ASSERT_EQ(Manager().LoadFileCompletely(path.c_str()), 0);
        else
            ASSERT_NE(Manager().LoadObject(owned ? ownerID : behaviourID), nullptr);
        Object* loaded = DereferencePPtr(behaviourID);
        ASSERT_NE(loaded, nullptr);
        if (owned)
        {
            EXPECT_EQ(static_cast<SerializeTestAsset*>(DereferencePPtr(ownerID))->dereferencedWhileRead, loaded);
        }
        ASSERT_EQ(scripting.boundScripts.count(loaded), 1u);
        EXPECT_EQ(scripting.boundScripts[loaded].first, scriptID);
        auto* boundScript = static_cast<SerializeTestAsset*>(scripting.boundScripts[loaded].second);
        ASSERT_NE(boundScript, nullptr);
        EXPECT_EQ(boundScript->GetInstanceID(), scriptID);
        EXPECT_EQ(boundScript->m_Number, 7) << "handed over once read";
        EXPECT_EQ(boundScript->postLoadCalls, 1);
        EXPECT_EQ(DereferencePPtr(scriptID), boundScript);
        EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    }
}
} // namespace

namespace
{
using ListLoadingTest = PersistentManagerTest;

// The list load reads already loaded ids no second time and leaves what it read queued.
TEST_F(ListLoadingTest, ListedObjectsAreReadOnceAndQueued)
{
    HandMadeFixture fixture;
    fixture.objects = {HandMadeObject{1, 10}, HandMadeObject{2, 20}, HandMadeObject{3, 30}};
    const std::string path = PathFor("list.assets");
    WriteFile(path, fixture.Build());
    const int32_t first = Manager().GetInstanceIDFromPathAndFileID(path.c_str(), 1);
    const int32_t second = Manager().GetInstanceIDFromPathAndFileID(path.c_str(), 2);
    const int32_t third = Manager().GetInstanceIDFromPathAndFileID(path.c_str(), 3);
    auto* loaded = static_cast<SerializeTestAsset*>(DereferencePPtr(first));
    ASSERT_NE(loaded, nullptr);
    loaded->m_Number = 99;
    const int32_t ids[] = {first, second, third, second};
    Manager().LoadObjectsThreaded(ids, 4);
    EXPECT_EQ(loaded->m_Number, 99);
    auto* queued = static_cast<SerializeTestAsset*>(Manager().FindQueuedObject(third, true));
    ASSERT_NE(queued, nullptr);
    EXPECT_EQ(queued->m_Number, 30);
    EXPECT_EQ(queued->postLoadCalls, 1);
    AwakeLog().clear();
    Manager().LoadObjects(ids, 4);
    EXPECT_EQ(AwakeLog().size(), 2u);
    EXPECT_EQ(Manager().FindQueuedObject(third, false), nullptr);
    EXPECT_EQ(DereferencePPtr(third), queued);
}
} // namespace
