#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Scripting/Serialization/tests/ScriptFieldTestSupport.h"
#include "Runtime/Transfer/MemoryCacheReader.h"
#include "Runtime/Transfer/RenamedFieldRegistry.h"
#include "Runtime/Transfer/SafeReadTransfer.h"

namespace
{
using namespace objecttransfertests;
using ScriptFieldConvertingRead = ScriptFieldTest;

// Where the component's script reference keeps its instance ID: after its game object (12 bytes) and
// its enabled byte with padding.
constexpr size_t kScriptReferenceOffset = 16;

TEST_F(ScriptFieldConvertingRead, DataOfTheFirstVersionOfAClassReadsIntoTheSecond)
{
    RegisterAllowedTypeConversions();
    PravixBehaviour& old = NewScriptBehaviour("SpeedV1");
    Game::SpeedV1& stored = Script<Game::SpeedV1>(old);
    stored.speed = 12;
    stored.removed = 5;
    stored.label = Text("fast");
    stored.marks = pravix::Array<int32_t>::New(2);
    stored.marks->Data()[1] = 4;
    Bytes bytes = Write(old);
    TypeTree tree(kMemTypeTree);
    GenerateTypeTree(old, tree, 0);

    PravixBehaviour& read = NewScriptBehaviour("SpeedV2");
    // The script asset is the same; only its class changed.
    const int32_t scriptID = read.GetScriptInstanceID();
    ASSERT_EQ(old.GetScriptInstanceID(), *reinterpret_cast<const int32_t*>(bytes.data() + kScriptReferenceOffset));
    std::memcpy(bytes.data() + kScriptReferenceOffset, &scriptID, 4);
    Game::SpeedV2& script = Script<Game::SpeedV2>(read);
    script.fresh = pravix::Array<int32_t>::New(3);
    // The reader knows the old name of the renamed field.
    RenamedFieldRegistry renamed;
    renamed.Register("PravixBehaviour", "tag", "label");
    dynamic_array<uint8_t> data = ToArray(bytes);
    MemoryCacheReader cache(data);
    SafeReadTransfer transfer(0, read.GetMemoryLabel());
    transfer.SetStoredType(tree);
    transfer.SetRenamedFields(&renamed);
    transfer.InitRead(cache, 0, data.size());
    read.TransferSafeRead(transfer);
    EXPECT_EQ(bytes.size(), transfer.End());
    EXPECT_EQ(&script, &Script<Game::SpeedV2>(read));
    // The int stored for a float goes through the registered conversion.
    EXPECT_EQ(12.0f, script.speed);
    EXPECT_EQ("fast", Utf8(script.label));
    // A field the data lacks keeps its value; an array of values becomes empty.
    EXPECT_EQ(99, script.added);
    ASSERT_TRUE(script.fresh);
    EXPECT_EQ(0, script.fresh->Length());
    ASSERT_TRUE(script.marks);
    ASSERT_EQ(2, script.marks->Length());
    EXPECT_EQ(4, script.marks->Data()[1]);
    ClearTypeConversions();
}
} // namespace
