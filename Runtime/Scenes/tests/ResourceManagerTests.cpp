#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NamedObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/BaseClasses/tests/BackendRoundTrip.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Scenes/BuiltinResourceList.h"
#include "Runtime/Scenes/ResourceLoading.h"
#include "Runtime/Scenes/ResourceManager.h"
#include "Runtime/Scenes/UnusedAssetCollection.h"
#include "Runtime/Scenes/tests/ScenesTestSupport.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Testing/LogCapture.h"

ClassTypeRecord ResourceTestAsset::s_TypeRecord;
ClassTypeRecord ResourceTestScript::s_TypeRecord;
std::function<void(ResourceTestAsset&)> ResourceTestAsset::s_OnCheck;
std::function<void(ResourceTestAsset&)> ResourceTestAsset::s_OnAwake;

void ResourceTestAsset::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<ResourceTestAsset>(&NamedObject::s_TypeRecord, 354, "ResourceTestAsset", "", false));
}

void ResourceTestScript::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<ResourceTestScript>(&NamedObject::s_TypeRecord, 115, "PravixScript", "", false));
}

void ResourceTestAsset::CheckConsistency()
{
    if (s_OnCheck)
        s_OnCheck(*this);
}

void ResourceTestAsset::AwakeAfterLoad(AwakeMode awakeMode)
{
    NamedObject::AwakeAfterLoad(awakeMode);
    if (s_OnAwake)
        s_OnAwake(*this);
}

template <class TransferFunction> void ResourceTestAsset::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
}
TESSALY_IMPLEMENT_TRANSFER_SLOTS(ResourceTestAsset)

template <class TransferFunction> void ResourceTestScript::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
}
TESSALY_IMPLEMENT_TRANSFER_SLOTS(ResourceTestScript)

namespace
{
using objecttransfertests::Bytes;

ResourceManager::DependencyList Dependencies(std::initializer_list<std::vector<int32_t>> records)
{
    ResourceManager::DependencyList list;
    for (const std::vector<int32_t>& record : records)
    {
        ResourceManagerDependency entry;
        entry.m_Object = PPtr<Object>(record[0]);
        for (size_t i = 1; i < record.size(); i++)
            entry.m_Dependencies.push_back(PPtr<Object>(record[i]));
        list.push_back(entry);
    }
    return list;
}

std::vector<std::string> Keys(const ResourceManager& manager)
{
    std::vector<std::string> keys;
    for (auto entry = manager.GetContainer().first; entry != manager.GetContainer().second; ++entry)
        keys.push_back(std::string(entry->first.c_str()) + "=" + std::to_string(entry->second.GetInstanceID()));
    return keys;
}

class ResourceManagerTest : public SceneLoadingTest
{
protected:
    ResourceManagerTest()
    {
        m_Previous = GameManagerByIndex(kResourceManager);
        m_Manager = objecttransfertests::ProduceNew<ResourceManager>();
        m_ManagerID = m_Manager->GetInstanceID();
        SetGameManagerByIndex(kResourceManager, m_Manager);
    }
    ~ResourceManagerTest() override
    {
        ResourceTestAsset::s_OnAwake = nullptr;
        SetGameManagerByIndex(kResourceManager, m_Previous);
        if (InstanceIDToObjectThreadSafe(m_ManagerID, 0) != nullptr)
            Object::DestroyAndFree(m_Manager);
    }

    template <class T> T* MakeObject(const char* name)
    {
        T* object = objecttransfertests::ProduceNew<T>();
        object->SetName(name);
        return object;
    }

    static ResourceClassFilter OfClass(const ClassTypeRecord* type)
    {
        return [type](Object& object) { return object.IsDerivedFrom(*type); };
    }

    Object* m_Previous = nullptr;
    ResourceManager* m_Manager = nullptr;
    int32_t m_ManagerID = 0;
};

TEST_F(ResourceManagerTest, LoadByPathIgnoresCaseAndSlashKindAndKeepsTheOrderOfEqualPaths)
{
    auto* first = MakeObject<SceneTestTexture>("first");
    auto* second = MakeObject<ResourceTestAsset>("second");
    auto* capitals = MakeObject<SceneTestTexture>("capitals");
    GameObject* prefab = CreateGameObjectWithComponents("prefab", "Transform", "SceneTestRecorder", nullptr);
    m_Manager->AddResource("ui/button", PPtr<Object>(first));
    m_Manager->AddResource("ui/buttons", PPtr<Object>(capitals));
    m_Manager->AddResource("ui/button", PPtr<Object>(second));
    m_Manager->AddResource("Caps/Key", PPtr<Object>(capitals));
    m_Manager->AddResource("prefabs/hero", PPtr<Object>(prefab));
    Object* recorder = &prefab->GetComponentAtIndex(1);

    struct Case
    {
        const char* path;
        const ClassTypeRecord* type;
        Object* expected;
    };
    const Case cases[] = {
        {"UI\\Button", SceneTestTexture::GetStaticTypeRecord(), first},
        {"ui/BUTTON", ResourceTestAsset::GetStaticTypeRecord(), second},
        {"ui/button", NamedObject::GetStaticTypeRecord(), first},
        {"ui/button", CollectTestMaterial::GetStaticTypeRecord(), nullptr},
        {"ui", SceneTestTexture::GetStaticTypeRecord(), nullptr},
        {"Caps/Key", SceneTestTexture::GetStaticTypeRecord(), nullptr},
        {"Prefabs\\Hero", GameObject::GetStaticTypeRecord(), prefab},
        {"prefabs/hero", SceneTestRecorder::GetStaticTypeRecord(), recorder},
        {"prefabs/hero", SceneTestTexture::GetStaticTypeRecord(), nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadResourceByPath(c.path, OfClass(c.type)), c.expected) << c.path << " as " << c.type->name;

    const ResourceManager::Range range = m_Manager->GetPathRange("UI/Button");
    std::vector<int32_t> found;
    for (auto entry = range.first; entry != range.second; ++entry)
        found.push_back(entry->second.GetInstanceID());
    EXPECT_EQ(found, (std::vector<int32_t>{first->GetInstanceID(), second->GetInstanceID()}));
}

TEST_F(ResourceManagerTest, LoadAllTakesThePathAndWhatLiesBelowIt)
{
    auto* button = MakeObject<SceneTestTexture>("button");
    auto* buttons = MakeObject<SceneTestTexture>("buttons");
    auto* icon = MakeObject<SceneTestTexture>("icon");
    auto* other = MakeObject<SceneTestTexture>("other");
    m_Manager->AddResource("ui/buttons", PPtr<Object>(buttons));
    m_Manager->AddResource("ui/button", PPtr<Object>(button));
    m_Manager->AddResource("ui/button/icon", PPtr<Object>(icon));
    m_Manager->AddResource("uiother", PPtr<Object>(other));

    struct Case
    {
        const char* path;
        std::vector<Object*> expected;
    };
    const Case cases[] = {
        {"", {button, icon, buttons, other}}, {"UI", {button, icon, buttons}}, {"ui/", {button, icon, buttons}},
        {"UI\\Button", {button, icon}},       {"ui/button/", {icon}},          {"u", {}},
    };
    for (const Case& c : cases)
    {
        dynamic_array<Object*> result(kMemTempAlloc);
        LoadAllResourcesByPath(c.path, OfClass(SceneTestTexture::GetStaticTypeRecord()), result);
        EXPECT_EQ(std::vector<Object*>(result.begin(), result.end()), c.expected) << "\"" << c.path << "\"";
    }
}

// A file of assets R, A, B and a script S: R needs A, A needs B and S, B needs A again.
TEST_F(ResourceManagerTest, DependenciesLoadScriptsFirstThenDepthFirstAndEachOnce)
{
    SerializedFileWriter writer(SerializedFileWriter::Options{});
    std::vector<Object*> written = {MakeObject<ResourceTestAsset>("R"), MakeObject<ResourceTestAsset>("A"),
                                    MakeObject<ResourceTestAsset>("B"), MakeObject<ResourceTestScript>("S")};
    for (size_t i = 0; i < written.size(); i++)
        writer.AddObject(static_cast<int64_t>(i + 1), *written[i]);
    const std::string path = m_Folder / "resources.assets";
    ASSERT_TRUE(writer.WriteToFile(path.c_str()));
    for (Object* object : written)
        Object::DestroyAndFree(object);
    PersistentManager& persistent = *PersistentManagerInstance();
    std::vector<int32_t> ids;
    for (int64_t pathID = 1; pathID <= 4; pathID++)
        ids.push_back(persistent.GetInstanceIDFromPathAndFileID(path.c_str(), pathID));
    const int32_t r = ids[0], a = ids[1], b = ids[2], s = ids[3];
    m_Manager->AddResource("level/r", PPtr<Object>(r));
    m_Manager->SetDependentAssets(Dependencies({{b, a}, {r, a}, {a, b, s}}));

    std::vector<std::string> awakes;
    // The resource itself is dereferenced before its dependencies; when its awake runs is the loader's
    // business.
    ResourceTestAsset::s_OnAwake = [&](ResourceTestAsset& asset)
    {
        if (asset.GetInstanceID() == r)
            return;
        const bool scriptLoaded = InstanceIDToObjectThreadSafe(s, 0) != nullptr;
        awakes.push_back(std::string(asset.GetName()) + (scriptLoaded ? " after S" : " before S"));
    };
    Object* loaded = LoadResourceByPath("Level/R", OfClass(ResourceTestAsset::GetStaticTypeRecord()));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetInstanceID(), r);
    EXPECT_EQ(awakes, (std::vector<std::string>{"A after S", "B after S"}));
}

// Written by hand: two container entries out of key order and two records out of order.
Bytes HandMadeManager()
{
    Bytes bytes;
    auto int32 = [&](int32_t value)
    {
        for (int i = 0; i < 4; i++)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
    };
    auto pptr = [&](int32_t instanceID)
    {
        int32(instanceID);
        int32(0);
        int32(0);
    };
    auto key = [&](const char* text)
    {
        const size_t length = std::strlen(text);
        int32(static_cast<int32_t>(length));
        bytes.insert(bytes.end(), text, text + length);
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
    };
    int32(3);
    key("b");
    pptr(10);
    key("ab");
    pptr(11);
    key("b");
    pptr(12);
    int32(2);
    pptr(40);
    int32(1);
    pptr(41);
    pptr(30);
    int32(0);
    return bytes;
}

TEST_F(ResourceManagerTest, StoredFormKeepsKeyOrderAndSortsTheRecordsAfterEveryRead)
{
    ASSERT_EQ(objecttransfertests::Read(*m_Manager, HandMadeManager(), false), HandMadeManager().size());
    EXPECT_EQ(Keys(*m_Manager), (std::vector<std::string>{"ab=11", "b=10", "b=12"}));
    ASSERT_EQ(m_Manager->GetDependentAssets().size(), 2u);
    EXPECT_EQ(m_Manager->GetDependentAssets()[0].m_Object.GetInstanceID(), 30);
    EXPECT_EQ(m_Manager->GetDependentAssets()[1].m_Dependencies.size(), 1u);

    // Key order on writing: the container is walked, not the order of adding.
    m_Manager->AddResource("a", PPtr<Object>(13));
    m_Manager->AddResource("abc", PPtr<Object>(14));
    objecttransfertests::ExpectRoundTripInEveryBackend<ResourceManager>(
        *m_Manager,
        [](ResourceManager& read)
        {
            EXPECT_EQ(Keys(read), (std::vector<std::string>{"a=13", "ab=11", "abc=14", "b=10", "b=12"}));
            ASSERT_EQ(read.GetDependentAssets().size(), 2u);
            EXPECT_EQ(read.GetDependentAssets()[0].m_Object.GetInstanceID(), 30);
            EXPECT_EQ(read.GetDependentAssets()[1].m_Object.GetInstanceID(), 40);
            ASSERT_EQ(read.GetDependentAssets()[1].m_Dependencies.size(), 1u);
            EXPECT_EQ(read.GetDependentAssets()[1].m_Dependencies[0].GetInstanceID(), 41);
        });

    TypeTree tree(kMemTypeTree);
    GenerateTypeTree(*m_Manager, tree, 0);
    EXPECT_EQ(objecttransfertests::Dump(tree), "Base (ResourceManager) size=-1 index=0 flags=0x8000\n"
                                               "  m_Container (map) size=-1 index=1 flags=0x8000\n"
                                               "    Array (Array) size=-1 index=2 array flags=0x8000\n"
                                               "      size (int) size=4 index=3 flags=0x0\n"
                                               "      data (pair) size=-1 index=4 flags=0x8000\n"
                                               "        first (string) size=-1 index=5 flags=0x8000\n"
                                               "          Array (Array) size=-1 index=6 array flags=0x4001\n"
                                               "            size (int) size=4 index=7 flags=0x1\n"
                                               "            data (char) size=1 index=8 flags=0x1\n"
                                               "        second (PPtr<Object>) size=12 index=9 flags=0x0\n"
                                               "          m_FileID (int) size=4 index=10 flags=0x1\n"
                                               "          m_PathID (SInt64) size=8 index=11 flags=0x1\n"
                                               "  m_DependentAssets (vector) size=-1 index=12 flags=0x0\n"
                                               "    Array (Array) size=-1 index=13 array flags=0x0\n"
                                               "      size (int) size=4 index=14 flags=0x0\n"
                                               "      data (ResourceManager_Dependency) size=-1 index=15 flags=0x0\n"
                                               "        m_Object (PPtr<Object>) size=12 index=16 flags=0x0\n"
                                               "          m_FileID (int) size=4 index=17 flags=0x1\n"
                                               "          m_PathID (SInt64) size=8 index=18 flags=0x1\n"
                                               "        m_Dependencies (vector) size=-1 index=19 flags=0x0\n"
                                               "          Array (Array) size=-1 index=20 array flags=0x0\n"
                                               "            size (int) size=4 index=21 flags=0x0\n"
                                               "            data (PPtr<Object>) size=12 index=22 flags=0x0\n"
                                               "              m_FileID (int) size=4 index=23 flags=0x1\n"
                                               "              m_PathID (SInt64) size=8 index=24 flags=0x1\n");
}

TEST_F(ResourceManagerTest, AnAssetListedOnlyInTheContainerIsCollected)
{
    auto* listed = MakeObject<SceneTestTexture>("listed");
    Object::SetIsPersistent(listed, true);
    Object::SetIsPersistent(m_Manager, true);
    const int32_t listedID = listed->GetInstanceID();
    m_Manager->AddResource("listed", PPtr<Object>(listed));
    m_Manager->SetDependentAssets(Dependencies({{listedID, listedID}}));

    CollectUnusedAssets(false);
    EXPECT_EQ(InstanceIDToObjectThreadSafe(listedID, 0), nullptr);
    EXPECT_NE(InstanceIDToObjectThreadSafe(m_ManagerID, 0), nullptr);
}

// The process's list: nothing before it is filled, then each name answers for its exact class only.
TEST_F(ResourceManagerTest, BuiltinResourcesAnswerByNameAndExactClass)
{
    BuiltinResourceList* list = ResourceManagerInstance();
    ASSERT_NE(list, nullptr);
    ClassTypeRecord texture2D;
    texture2D.classID = 28;
    ClassTypeRecord texture;
    texture.classID = 27;
    {
        LogCapture log;
        EXPECT_EQ(ResourceManager::FindBuiltinAsset(texture2D, "Arial.ttf"), nullptr);
        EXPECT_TRUE(log.Entries().empty());
        EXPECT_EQ(ResourceManager::FindBuiltinAsset(texture2D, "Soft.psd"), nullptr);
        EXPECT_TRUE(log.Contains("The resource Soft.psd could not be loaded from the resource file!"));
    }

    InitializeBuiltinResources();
    ASSERT_TRUE(list->IsReady());
    EXPECT_STREQ(list->GetFilePath().c_str(), "Library/tessaly default resources");
    struct Case
    {
        const char* name;
        int32_t classID;
        int64_t localIdentifier; // 0: no entry
    };
    const Case cases[] = {
        {"Arial.ttf", 21, 10100},
        {"Arial.ttf", 128, 10102},
        {"Arial.ttf", 28, 10103},
        {"Arial.ttf", 27, 0},
        {"arial.ttf", 128, 0},
        {"TessalySplash-cube.png", 28, 10403},
        {"TessalySplash-cube.png", 213, 10404},
        {"GameSkin/box.png", 28, 11001},
        {"GameSkin/textfield hover.png", 28, 11026},
        {"Internal-ErrorShader.shader", 48, 17},
        {"GUISkin", 115, 12001},
    };
    PersistentManager& persistent = *PersistentManagerInstance();
    for (const Case& c : cases)
    {
        ClassTypeRecord type;
        type.classID = c.classID;
        const int32_t expected =
            c.localIdentifier == 0
                ? 0
                : persistent.GetInstanceIDFromPathAndFileID("Library/tessaly default resources", c.localIdentifier);
        EXPECT_EQ(list->FindInstanceID(type, c.name), expected) << c.name << " as " << c.classID;
    }
    EXPECT_EQ(list->GetEntries().size(), 56u);

    // An object of the entry's class is found; any other class reports the miss.
    const int32_t consoleID = list->FindInstanceID(*ResourceTestScript::GetStaticTypeRecord(), "DeveloperConsole");
    Object* console =
        Object::Produce(ResourceTestScript::GetStaticTypeRecord(), consoleID, kMemBaseObject, kCreateObjectDefault);
    EXPECT_EQ(ResourceManager::FindBuiltinAsset(*ResourceTestScript::GetStaticTypeRecord(), "DeveloperConsole"),
              console);
    LogCapture log;
    EXPECT_EQ(ResourceManager::FindBuiltinAsset(texture, "Arial.ttf"), nullptr);
    EXPECT_TRUE(log.Contains("The resource Arial.ttf could not be loaded from the resource file!"));
    // A game asks again frame after frame: the miss is told once.
    EXPECT_EQ(ResourceManager::FindBuiltinAsset(texture, "Arial.ttf"), nullptr);
    EXPECT_EQ(log.Entries().size(), 1u);

    list->DestroyAll();
    EXPECT_EQ(InstanceIDToObjectThreadSafe(consoleID, 0), nullptr);
    EXPECT_TRUE(list->GetEntries().empty());
    EXPECT_FALSE(list->IsReady()) << "emptied, the list is filled again by the next start-up";
    InitializeBuiltinResources();
    EXPECT_EQ(list->GetEntries().size(), 56u);
    list->DestroyAll();
}
} // namespace
