#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/ComponentTransfer.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/ObjectTransferService.h"
#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/BaseClasses/tests/support/ObjectTestSupport.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Transfer/BlockMemoryCacheWriter.h"
#include "Runtime/Transfer/MemoryCacherReadBlocks.h"

using namespace objecttransfertests;

namespace
{
constexpr int32_t kBoxID = 4100;
constexpr int32_t kFirstComponentID = 4102;
constexpr int32_t kSecondComponentID = 4104;

// "Box": layer 5, tag 3, active, with two components.
class SmallGameObject : public testing::Test
{
protected:
    void SetUp() override
    {
        box = ProduceWithID<GameObject>(kBoxID);
        box->ResetToDefaults();
        box->SetName("Box");
        box->SetLayer(5);
        box->SetTag(3);
        first = ProduceWithID<TestComponent>(kFirstComponentID);
        second = ProduceWithID<TestReceiver>(kSecondComponentID);
        box->AttachComponent(*first);
        box->AttachComponent(*second);
        box->Activate();
    }
    void TearDown() override { DestroyGameObject(box); }

    GameObject* box = nullptr;
    TestComponent* first = nullptr;
    TestReceiver* second = nullptr;
};

// Written out by hand from the stored layout: the component list, the layer, the name padded to 4,
// the tag and the active flag, with no padding after it.
const Bytes kBoxLittleEndian = {
    0x02, 0,    0, 0,                               // m_Component: two entries
    0x06, 0x10, 0, 0, 0,   0,   0,   0, 0, 0, 0, 0, //   component 4102
    0x08, 0x10, 0, 0, 0,   0,   0,   0, 0, 0, 0, 0, //   component 4104
    0x05, 0,    0, 0,                               // m_Layer
    0x03, 0,    0, 0, 'B', 'o', 'x', 0,             // m_Name, aligned
    0x03, 0,                                        // m_Tag
    0x01,                                           // m_IsActive
};
const Bytes kBoxBigEndian = {
    0, 0, 0, 0x02, 0, 0, 0x10, 0x06, 0, 0,    0, 0, 0, 0,    0,   0,   0,   0, 0x10, 0x08, 0,    0,
    0, 0, 0, 0,    0, 0, 0,    0,    0, 0x05, 0, 0, 0, 0x03, 'B', 'o', 'x', 0, 0,    0x03, 0x01,
};

void ExpectLikeBox(GameObject& copy, TestComponent* first, TestReceiver* second)
{
    ASSERT_EQ(copy.GetComponentCount(), 2u);
    EXPECT_EQ(&copy.GetComponentAtIndex(0), first);
    EXPECT_EQ(copy.GetComponentTypeIndexAtIndex(0), first->GetRuntimeTypeIndex());
    EXPECT_EQ(&copy.GetComponentAtIndex(1), second);
    EXPECT_EQ(copy.GetComponentTypeIndexAtIndex(1), second->GetRuntimeTypeIndex());
    EXPECT_EQ(copy.GetLayer(), 5u);
    EXPECT_STREQ(copy.GetName(), "Box");
    EXPECT_EQ(copy.GetTag(), 3);
    EXPECT_TRUE(copy.IsActive());
}
} // namespace

TEST_F(SmallGameObject, WritesTheHandWrittenBytes)
{
    EXPECT_EQ(Write(*box), kBoxLittleEndian);
}

TEST_F(SmallGameObject, ReadsBothByteOrdersAndTheCheckedReadOfItsOwnLayout)
{
    struct Case
    {
        const char* name;
        const Bytes* bytes;
        bool swapped;
        bool checked;
    };
    TypeTree tree;
    GenerateTypeTree(*box, tree, 0);
    for (const Case& c : {Case{"plain", &kBoxLittleEndian, false, false}, Case{"swapped", &kBoxBigEndian, true, false},
                          Case{"checked", &kBoxLittleEndian, false, true}})
    {
        SCOPED_TRACE(c.name);
        GameObject* copy = ProduceNew<GameObject>();
        const size_t consumed = c.checked ? SafeRead(*copy, tree, *c.bytes) : Read(*copy, *c.bytes, c.swapped);
        if (!c.checked)
        {
            EXPECT_EQ(consumed, c.bytes->size());
        }
        ExpectLikeBox(*copy, first, second);
        Object::DestroyAndFree(copy);
    }
}

TEST_F(SmallGameObject, ComponentsStoreTheirOwnerAndResolveOnlyGameObjects)
{
    EXPECT_EQ(Write(*first), StoredBytes(false).PPtr(kBoxID).Get());
    struct Case
    {
        const char* name;
        int32_t storedID;
        GameObject* expected;
    };
    for (const Case& c :
         {Case{"its game object", kBoxID, box}, Case{"a component is no owner", kSecondComponentID, nullptr},
          Case{"unknown id", -99998, nullptr}})
    {
        SCOPED_TRACE(c.name);
        for (bool bigEndian : {false, true})
        {
            TestComponent* copy = ProduceNew<TestComponent>();
            Read(*copy, StoredBytes(bigEndian).PPtr(c.storedID).Get(), bigEndian);
            EXPECT_EQ(copy->GetGameObjectPtr(), c.expected);
            Object::DestroyAndFree(copy);
        }
    }
}

TEST_F(SmallGameObject, ComponentEntriesThatResolveToNothingKeepIndexZeroUntilAwake)
{
    const Bytes stored =
        StoredBytes(false).U32(2).PPtr(kFirstComponentID).PPtr(kBoxID).U32(0).String("").Value(0, 2).Value(0, 1).Get();
    GameObject* copy = ProduceNew<GameObject>();
    Read(*copy, stored, false);
    ASSERT_EQ(copy->GetComponentCount(), 2u);
    EXPECT_EQ(copy->GetComponentList()[1].component, nullptr);
    EXPECT_EQ(copy->GetComponentList()[1].runtimeTypeIndex, 0);

    // Awakening must not walk into the missing component: its entry is dropped with a warning.
    LogCapture log;
    copy->AwakeAfterLoad(kDidLoadThreaded);
    ASSERT_EQ(copy->GetComponentCount(), 1u);
    EXPECT_NE(copy->GetComponentList()[0].component, nullptr);
    EXPECT_EQ(log.Count("could not be loaded"), 1);
    Object::DestroyAndFree(copy);
}

TEST_F(SmallGameObject, InMemoryOptionLeavesTheComponentLinksOut)
{
    const Bytes all = Write(*box);
    const Bytes inMemory = Write(*box, kTransferCopyingInMemory);
    EXPECT_EQ(inMemory, Bytes(all.begin() + 28, all.end()));
    EXPECT_TRUE(Write(*first, kTransferCopyingInMemory).empty());
}

TEST_F(SmallGameObject, TypeTreeOfAGameObject)
{
    TypeTree tree;
    GenerateTypeTree(*box, tree, 0);
    EXPECT_EQ(Dump(tree), "Base (GameObject) size=-1 index=0 version=5 flags=0x8000\n"
                          "  m_Component (vector) size=-1 index=1 flags=0x41\n"
                          "    Array (Array) size=-1 index=2 array flags=0x41\n"
                          "      size (int) size=4 index=3 flags=0x41\n"
                          "      data (ComponentPair) size=12 index=4 flags=0x41\n"
                          "        component (PPtr<Component>) size=12 index=5 flags=0x41\n"
                          "          m_FileID (int) size=4 index=6 flags=0x41\n"
                          "          m_PathID (SInt64) size=8 index=7 flags=0x41\n"
                          "  m_Layer (unsigned int) size=4 index=8 flags=0x0\n"
                          "  m_Name (string) size=-1 index=9 flags=0x8000\n"
                          "    Array (Array) size=-1 index=10 array flags=0x4001\n"
                          "      size (int) size=4 index=11 flags=0x1\n"
                          "      data (char) size=1 index=12 flags=0x1\n"
                          "  m_Tag (UInt16) size=2 index=13 flags=0x0\n"
                          "  m_IsActive (bool) size=1 index=14 flags=0x0\n");
    // Fields kept in the object's own memory record where they sit.
    EXPECT_GT(tree.Root().FindByPath("m_Layer").ByteOffset(), 0);
}

namespace
{
// The stored layout of game objects before version 5: (old class number, component) pairs.
struct StoredPairLayout
{
    int32_t first = 0;
    PPtr<Tessaly::Component> second;
    static const char* GetTypeString() { return "pair"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(first, "first");
        transfer.Transfer(second, "second");
    }
};

struct OldGameObjectLayout
{
    int version = 4;
    dynamic_array<StoredPairLayout> components{kMemTempAlloc};
    uint32_t layer = 0;
    EngineString name;
    uint16_t tag = 0;
    bool active = false;
    static const char* GetTypeString() { return "GameObject"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(version);
        transfer.Transfer(components, "m_Component");
        transfer.Transfer(layer, "m_Layer");
        transfer.Transfer(name, "m_Name");
        transfer.Transfer(tag, "m_Tag");
        transfer.Transfer(active, "m_IsActive");
    }
};

// Three pairs, the middle one naming nothing; layer 2, "Old", tag 1, stored inactive.
Bytes OldGameObjectBytes()
{
    return StoredBytes(false)
        .U32(3)
        .U32(4)
        .PPtr(kFirstComponentID)
        .U32(114)
        .PPtr(0)
        .U32(114)
        .PPtr(kSecondComponentID)
        .U32(2)
        .String("Old")
        .Value(1, 2)
        .Value(0, 1)
        .Get();
}
} // namespace

TEST_F(SmallGameObject, OldComponentPairsReadThroughTheCheckedReadWithNullsLeftOut)
{
    OldGameObjectLayout layout;
    TypeTree stored;
    StoredTree(layout, stored);
    // The old form is read even when copying in memory.
    for (uint32_t flags : {0u, static_cast<uint32_t>(kTransferCopyingInMemory)})
    {
        SCOPED_TRACE(flags);
        GameObject* copy = ProduceNew<GameObject>();
        const Bytes bytes = OldGameObjectBytes();
        EXPECT_EQ(SafeRead(*copy, stored, bytes, flags), bytes.size());
        ASSERT_EQ(copy->GetComponentCount(), 2u);
        EXPECT_EQ(&copy->GetComponentAtIndex(0), first);
        EXPECT_EQ(copy->GetComponentTypeIndexAtIndex(0), first->GetRuntimeTypeIndex());
        EXPECT_EQ(&copy->GetComponentAtIndex(1), second);
        EXPECT_EQ(copy->GetComponentTypeIndexAtIndex(1), second->GetRuntimeTypeIndex());
        EXPECT_EQ(copy->GetLayer(), 2u);
        EXPECT_STREQ(copy->GetName(), "Old");
        EXPECT_EQ(copy->GetTag(), 1);
        EXPECT_FALSE(copy->IsActive());
        Object::DestroyAndFree(copy);
    }
}

TEST(GameObjectTransfer, PersistentGameObjectsOfVersionThreeAndLowerReadActive)
{
    struct Case
    {
        int version;
        bool persistent;
        bool active;
    };
    for (const Case& c : {Case{3, true, true}, Case{3, false, false}, Case{4, true, false}, Case{2, true, true}})
    {
        SCOPED_TRACE(c.version * 10 + c.persistent);
        OldGameObjectLayout layout;
        layout.version = c.version;
        TypeTree stored;
        StoredTree(layout, stored);
        GameObject* copy = ProduceNew<GameObject>();
        Object::SetIsPersistent(copy, c.persistent);
        SafeRead(*copy, stored, StoredBytes(false).U32(0).U32(0).String("").Value(0, 2).Value(0, 1).Get());
        EXPECT_EQ(copy->IsActive(), c.active);
        Object::SetIsPersistent(copy, false);
        Object::DestroyAndFree(copy);
    }
}

namespace
{
// Notes every reference the remapper hands over, and maps through a table.
class RecordingRemap : public GenerateIDFunctor
{
public:
    explicit RecordingRemap(std::vector<std::pair<int32_t, int32_t>> table)
        : m_Table(std::move(table)), m_Remap(m_Table)
    {
    }
    int32_t GenerateInstanceID(int32_t oldInstanceID, uint32_t metaFlags) override
    {
        visits.emplace_back(oldInstanceID, metaFlags);
        return m_Remap.GenerateInstanceID(oldInstanceID, metaFlags);
    }
    std::vector<std::pair<int32_t, uint32_t>> visits;

private:
    RemapFunctorTempRemapTable::RemapTable m_Table;
    RemapFunctorTempRemapTable m_Remap;
};

void Remap(Object& object, GenerateIDFunctor& functor, uint32_t flags, bool writeBack = true)
{
    PPtrRemapVisitor visitor(functor, writeBack, flags);
    object.TransferRemapPPtrs(visitor);
}
} // namespace

TEST_F(SmallGameObject, RemappingTheComponentListRecomputesEachEntrysIndex)
{
    GameObject* copy = ProduceNew<GameObject>();
    Read(*copy, kBoxLittleEndian, false);
    TestDerivedReceiver* replacement = ProduceNew<TestDerivedReceiver>();
    RecordingRemap functor({{kFirstComponentID, replacement->GetInstanceID()}, {kSecondComponentID, 0}});
    Remap(*copy, functor, 0);
    EXPECT_EQ(functor.visits,
              (std::vector<std::pair<int32_t, uint32_t>>{{kFirstComponentID, 0x41}, {kSecondComponentID, 0x41}}));
    ASSERT_EQ(copy->GetComponentCount(), 2u);
    EXPECT_EQ(copy->GetComponentList()[0].component, replacement);
    EXPECT_EQ(copy->GetComponentList()[0].runtimeTypeIndex, replacement->GetRuntimeTypeIndex());
    EXPECT_NE(replacement->GetRuntimeTypeIndex(), first->GetRuntimeTypeIndex());
    EXPECT_EQ(copy->GetComponentList()[1].component, nullptr);
    EXPECT_EQ(copy->GetComponentList()[1].runtimeTypeIndex, 0);
    Object::DestroyAndFree(copy);
    Object::DestroyAndFree(replacement);
}

TEST_F(SmallGameObject, RemappingVisitsOwnerLinksWithTheirFlagsAndSkipsThemInMemory)
{
    struct Case
    {
        const char* name;
        uint32_t flags;
        bool writeBack;
        size_t boxVisits;
        size_t componentVisits;
        GameObject* owner;
    };
    GameObject* other = ProduceNew<GameObject>();
    for (const Case& c : {Case{"plain", 0, true, 2, 1, other}, Case{"without write-back", 0, false, 2, 1, box},
                          Case{"in memory", kTransferCopyingInMemory, true, 0, 0, box}})
    {
        SCOPED_TRACE(c.name);
        RecordingRemap boxFunctor({{kFirstComponentID, kFirstComponentID}});
        Remap(*box, boxFunctor, c.flags, c.writeBack);
        EXPECT_EQ(boxFunctor.visits.size(), c.boxVisits);

        RecordingRemap functor({{kBoxID, other->GetInstanceID()}});
        Remap(*first, functor, c.flags, c.writeBack);
        EXPECT_EQ(functor.visits.size(), c.componentVisits);
        if (c.componentVisits != 0)
        {
            EXPECT_EQ(functor.visits[0], (std::pair<int32_t, uint32_t>{kBoxID, 0x41}));
        }
        EXPECT_EQ(first->GetGameObjectPtr(), c.owner);
        first->SetGameObjectInternal(box);
    }
    Object::DestroyAndFree(other);
}

namespace
{
// The copy-in-memory sequence: write with the in-memory option into blocks, read the copy back, and
// remap references among the copies through the (source, copy) table.
void CopyInMemory(Object& source, Object& copy)
{
    BlockMemoryCacheWriter blocks(kMemTempAlloc);
    WriteTransfer writer(kTransferCopyingInMemory);
    writer.InitWrite(blocks);
    source.TransferWrite(writer);
    ASSERT_TRUE(writer.CompleteWriting());

    MemoryCacherReadBlocks cacher(blocks.GetBlocks(), blocks.GetFileLength(), BlockMemoryCacheWriter::kCacheSize);
    ReadTransfer reader(kTransferCopyingInMemory | kTransferReadingInMemoryCopy, copy.GetMemoryLabel());
    reader.GetCachedReader().InitRead(cacher, 0, blocks.GetFileLength());
    copy.TransferRead(reader);
    EXPECT_EQ(reader.GetCachedReader().End(), blocks.GetFileLength());
}
} // namespace

TEST_F(SmallGameObject, CopiesInMemoryAndPointsReferencesAmongTheCopiesAtTheCopies)
{
    TestLinkComponent* link = ProduceNew<TestLinkComponent>();
    link->target = PPtr<Tessaly::Component>(second);
    box->AttachComponentRaw(*link);

    GameObject* boxCopy = ProduceNew<GameObject>();
    TestComponent* firstCopy = ProduceNew<TestComponent>();
    TestReceiver* secondCopy = ProduceNew<TestReceiver>();
    TestLinkComponent* linkCopy = ProduceNew<TestLinkComponent>();
    const std::vector<std::pair<Object*, Object*>> copies = {
        {box, boxCopy}, {first, firstCopy}, {second, secondCopy}, {link, linkCopy}};
    RemapFunctorTempRemapTable::RemapTable table;
    for (const auto& [source, copy] : copies)
    {
        CopyInMemory(*source, *copy);
        table.emplace_back(source->GetInstanceID(), copy->GetInstanceID());
    }
    std::sort(table.begin(), table.end());
    RemapFunctorTempRemapTable functor(table);
    for (const auto& entry : copies)
        Remap(*entry.second, functor, kTransferCopyingInMemory);

    EXPECT_STREQ(boxCopy->GetName(), "Box");
    EXPECT_EQ(boxCopy->GetLayer(), 5u);
    EXPECT_EQ(boxCopy->GetTag(), 3);
    EXPECT_TRUE(boxCopy->IsActive());
    // Components and owners are linked by whoever clones.
    EXPECT_EQ(boxCopy->GetComponentCount(), 0u);
    EXPECT_EQ(linkCopy->GetGameObjectPtr(), nullptr);
    EXPECT_EQ(linkCopy->target.GetInstanceID(), secondCopy->GetInstanceID());
    EXPECT_EQ(link->target.GetInstanceID(), kSecondComponentID);

    for (const auto& entry : copies)
        Object::DestroyAndFree(entry.second);
}

TEST(NamedObjectTransfer, NamesRoundTripInBothByteOrdersAndDescribeTheirTree)
{
    TestNamedAsset* asset = ProduceNew<TestNamedAsset>();
    asset->SetName("Stone");
    EXPECT_EQ(Write(*asset), StoredBytes(false).String("Stone").Get());
    for (bool bigEndian : {false, true})
    {
        TestNamedAsset* copy = ProduceNew<TestNamedAsset>();
        Read(*copy, StoredBytes(bigEndian).String("Stone").Get(), bigEndian);
        EXPECT_STREQ(copy->GetName(), "Stone");
        Object::DestroyAndFree(copy);
    }

    TypeTree tree;
    GenerateTypeTree(*asset, tree, 0);
    EXPECT_EQ(Dump(tree), "Base (TestNamedAsset) size=-1 index=0 flags=0x8000\n"
                          "  m_Name (string) size=-1 index=1 flags=0x8001\n"
                          "    Array (Array) size=-1 index=2 array flags=0x4001\n"
                          "      size (int) size=4 index=3 flags=0x1\n"
                          "      data (char) size=1 index=4 flags=0x1\n");
    Object::DestroyAndFree(asset);
}

namespace
{
struct NoFieldsLayout
{
    static const char* GetTypeString() { return "TestNamedAsset"; }
    template <class TransferFunction> void Transfer(TransferFunction&) {}
};
} // namespace

TEST(NamedObjectTransfer, CheckedReadKeepsTheNameWhenTheDataHasNone)
{
    NoFieldsLayout none;
    TypeTree stored;
    StoredTree(none, stored);
    TestNamedAsset* asset = ProduceNew<TestNamedAsset>();
    asset->SetName("Kept");
    SafeRead(*asset, stored, {});
    EXPECT_STREQ(asset->GetName(), "Kept");
    Object::DestroyAndFree(asset);
}

TEST(ObjectTransferService, IsRegisteredAtStartUpAndAnswersFromTheObjectModel)
{
    TransferObjectService* service = GetTransferObjectService();
    ASSERT_EQ(service, &GetObjectModelTransferService());
    GameObject* gameObject = ProduceNew<GameObject>();
    EXPECT_EQ(service->Dereference(gameObject->GetInstanceID()), gameObject);
    EXPECT_EQ(service->GetInstanceID(gameObject), gameObject->GetInstanceID());
    EXPECT_EQ(service->Dereference(0), nullptr);
    EXPECT_EQ(service->FindTypeByClassID(1), GameObject::GetStaticTypeRecord());
    // A class id that no class registers gets the same placeholder record every time.
    const void* placeholder = service->FindTypeByClassID(363);
    EXPECT_NE(placeholder, nullptr);
    EXPECT_EQ(service->FindTypeByClassID(363), placeholder);
    Object::DestroyAndFree(gameObject);
}

TEST(GameManagerTransfer, GlobalManagersDescribeAnEmptyRootAndStoreNothing)
{
    PlayerSettings* settings = ProduceNew<PlayerSettings>();
    TypeTree tree;
    GenerateTypeTree(*settings, tree, 0);
    EXPECT_EQ(Dump(tree), "Base (GlobalGameManager) size=0 index=0 flags=0x0\n");
    EXPECT_TRUE(Write(*settings).empty());
    EXPECT_EQ(SafeRead(*settings, tree, {}), 0u);
    Object::DestroyAndFree(settings);
}
