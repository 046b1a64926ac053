#include <gtest/gtest.h>

#include <climits>

#include "Runtime/Serialize/tests/SerializeTestSupport.h"
#include "Runtime/Serialize/tests/support/HandMadeFixtures.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using PersistentManagerFiles = PersistentManagerTest;

TEST_F(PersistentManagerFiles, PathsDifferingInCaseShareAnIndexAndKeepTheirFirstForm)
{
    const int32_t index = Manager().InsertPathName("Assets/Level.assets", true);
    EXPECT_EQ(Manager().InsertPathName("assets/LEVEL.assets", true), index);
    EXPECT_EQ(Manager().InsertPathName("assets/other.assets", false), -1);
    EXPECT_EQ(Manager().PathIDToPathName(index), "Assets/Level.assets");
    EXPECT_STREQ(Manager().PathIDToFileIdentifier(index).pathName.c_str(), "Assets/Level.assets");
}

TEST_F(PersistentManagerFiles, ExternalsGetFileIndicesWithoutBeingOpened)
{
    HandMadeFixture fixture;
    fixture.externals = {"sharedassets0.assets", "globalgamemanagers.assets"};
    const std::string path = PathFor("level.assets");
    WriteFile(path, fixture.Build());
    ASSERT_NE(Manager().GetSerializedFile(path.c_str()), nullptr);
    const int32_t shared = Manager().InsertPathName("SharedAssets0.assets", false);
    EXPECT_GE(shared, 0);
    EXPECT_GE(Manager().InsertPathName("globalgamemanagers.assets", false), 0);
    EXPECT_FALSE(Manager().IsStreamLoaded("sharedassets0.assets"));
    EXPECT_TRUE(Manager().IsStreamLoaded(path.c_str()));
}

TEST_F(PersistentManagerFiles, InstanceIDsMapToFilePositionsAndBack)
{
    const int32_t a = Manager().GetInstanceIDFromPathAndFileID("a.assets", 5);
    const int32_t b = Manager().GetInstanceIDFromPathAndFileID("b.assets", 5);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(Manager().GetInstanceIDFromPathAndFileID("A.ASSETS", 5), a);
    SerializedObjectIdentifier identifier;
    ASSERT_TRUE(Manager().InstanceIDToSerializedObjectIdentifier(b, identifier));
    EXPECT_EQ(identifier.serializedFileIndex, Manager().InsertPathName("b.assets", false));
    EXPECT_EQ(identifier.localIdentifierInFile, 5);
    EXPECT_FALSE(Manager().InstanceIDToSerializedObjectIdentifier(6, identifier));
    EXPECT_EQ(identifier.serializedFileIndex, -1);

    EXPECT_TRUE(Manager().RemoveMappingsOfFile("a.assets"));
    EXPECT_FALSE(Manager().RemoveMappingsOfFile("never.assets"));
    EXPECT_FALSE(Manager().InstanceIDToSerializedObjectIdentifier(a, identifier));
    EXPECT_TRUE(Manager().InstanceIDToSerializedObjectIdentifier(b, identifier));
    EXPECT_EQ(Manager().GetInstanceIDFromPathAndFileID("a.assets", 5), 6);
}

// No file is being written: the write-side conversion answers (0, 0) instead of reading a table at -1.
TEST_F(PersistentManagerFiles, LocalFileIDWithoutAWriteFileIsEmpty)
{
    const int32_t id = Manager().GetInstanceIDFromPathAndFileID("a.assets", 9);
    int32_t fileID = -1;
    int64_t pathID = -1;
    Manager().FileAndLocalIDFromInstanceID(id, fileID, pathID);
    EXPECT_EQ(fileID, 0);
    EXPECT_EQ(pathID, 0);
}

TEST_F(PersistentManagerFiles, ThreadedFileLoadGivesPreallocatedRangeIDs)
{
    HandMadeFixture fixture;
    fixture.objects = {HandMadeObject{1}, HandMadeObject{2}, HandMadeObject{7}};
    const std::string path = PathFor("scene.level");
    WriteFile(path, fixture.Build());
    for (int64_t pathID = 1; pathID <= 5; pathID++)
        Manager().GetInstanceIDFromPathAndFileID("elsewhere.assets", pathID);
    ASSERT_EQ(Manager().GetHighestMappedInstanceID(), 10);
    const int64_t pathIDs[] = {1, 2, 7};
    dynamic_array<int32_t> ids(kMemTempAlloc);
    ASSERT_EQ(Manager().LoadFileCompletelyThreaded(path.c_str(), pathIDs, ids, 3, 1), 0);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], 14);
    EXPECT_EQ(ids[1], 16);
    EXPECT_EQ(ids[2], 26);
    // Scene objects are not persistent and the range is gone once the load ends.
    Object* object = Manager().FindQueuedObject(26, true);
    ASSERT_NE(object, nullptr);
    EXPECT_FALSE(object->IsPersistent());
    SerializedObjectIdentifier identifier;
    EXPECT_FALSE(Manager().InstanceIDToSerializedObjectIdentifier(16, identifier));
    // Left queued on purpose: the manager frees what it never integrated.
}

// A path id that would push the range past the largest instance id is refused, not wrapped around.
TEST_F(PersistentManagerFiles, PathIDsBeyondTheInstanceIDRangeAreRefused)
{
    HandMadeFixture fixture;
    fixture.objects = {HandMadeObject{int64_t(INT32_MAX)}};
    fixture.version = 14;
    const std::string path = PathFor("huge.level");
    WriteFile(path, fixture.Build());
    const int64_t pathIDs[] = {int64_t(INT32_MAX)};
    dynamic_array<int32_t> ids(kMemTempAlloc);
    LogCapture log;
    EXPECT_EQ(Manager().LoadFileCompletelyThreaded(path.c_str(), pathIDs, ids, 1, 1), 1);
    EXPECT_TRUE(log.Contains("too large to load as one range"));
    EXPECT_EQ(Manager().GetHighestMappedInstanceID(), 0);
}

TEST_F(PersistentManagerFiles, DestroyedObjectsStayOutAndKeepTheirFileLoaded)
{
    HandMadeFixture fixture;
    fixture.objects = {HandMadeObject{1}, HandMadeObject{2}};
    const std::string path = PathFor("assets.assets");
    const std::string other = PathFor("other.assets");
    WriteFile(path, fixture.Build());
    WriteFile(other, fixture.Build());
    const int32_t id = Manager().GetInstanceIDFromPathAndFileID(path.c_str(), 2);
    Object* object = Manager().LoadObject(id);
    ASSERT_NE(object, nullptr);
    ASSERT_NE(Manager().GetSerializedFile(other.c_str()), nullptr);
    Object::DestroyAndFree(object);

    dynamic_array<int64_t> pathIDs(kMemTempAlloc);
    Manager().CollectPathIDs(path.c_str(), pathIDs);
    ASSERT_EQ(pathIDs.size(), 1u);
    EXPECT_EQ(pathIDs[0], 1);
    EXPECT_FALSE(Manager().IsObjectAvailable(id));
    Manager().UnloadUnusedStreams();
    EXPECT_TRUE(Manager().IsStreamLoaded(path.c_str()));
    EXPECT_FALSE(Manager().IsStreamLoaded(other.c_str()));
}

TEST_F(PersistentManagerFiles, NamedStreamsAreNeverUnloadedAsUnused)
{
    HandMadeFixture fixture;
    const std::string real = PathFor("archive-entry");
    WriteFile(real, fixture.Build());
    EXPECT_TRUE(Manager().LoadNamedStream("archive:/CAB-1", real.c_str(), 0, 0, -1));
    EXPECT_TRUE(Manager().IsNamedStreamLoaded("archive:/CAB-1"));
    LogCapture log;
    EXPECT_FALSE(Manager().LoadNamedStream("archive:/CAB-1", real.c_str(), 0, 0, -1));
    EXPECT_TRUE(log.Contains("Tryng to load a stream which is already loaded."));
    Manager().UnloadUnusedStreams();
    EXPECT_TRUE(Manager().IsStreamLoaded("archive:/CAB-1"));
    Manager().UnloadStream("archive:/CAB-1", true);
    EXPECT_FALSE(Manager().IsNamedStreamLoaded("archive:/CAB-1"));
}

TEST_F(PersistentManagerFiles, PathRemapsOpenTheRealFile)
{
    HandMadeFixture fixture;
    const std::string real = PathFor("bundle-resources");
    WriteFile(real, fixture.Build());
    Manager().SetPathRemap("Resources/Builtin", real.c_str());
    Manager().SetPathRemap("resources/builtin", "/nowhere");
    EXPECT_NE(Manager().GetSerializedFile("resources/builtin"), nullptr);
}
} // namespace
