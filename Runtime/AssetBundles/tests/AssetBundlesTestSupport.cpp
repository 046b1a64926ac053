#include "Runtime/AssetBundles/tests/AssetBundlesTestSupport.h"

#include <random>

#include "Runtime/Archive/ArchiveStorageHeader.h"
#include "Runtime/Archive/ArchiveStorageWriter.h"
#include "Runtime/Archive/tests/support/ArchiveTestSupport.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetCache.h"
#include "Runtime/BaseClasses/BatchDelete.h"
#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/BaseClasses/NamedObjectTransfer.h"
#include "Runtime/BaseClasses/ObjectTransferService.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Services/UUIDService.h"
#include "Runtime/Scenes/PreloadManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Transfer/TransferObjectService.h"

ClassTypeRecord BundleTestTexture::s_TypeRecord;
ClassTypeRecord BundleTestMaterial::s_TypeRecord;

void BundleTestTexture::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<BundleTestTexture>(&NamedObject::s_TypeRecord, 360, "BundleTestTexture", "", false));
}

void BundleTestMaterial::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<BundleTestMaterial>(&NamedObject::s_TypeRecord, 361, "BundleTestMaterial", "", false));
}

template <class TransferFunction> void BundleTestTexture::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width");
}
TESSALY_IMPLEMENT_TRANSFER_SLOTS(BundleTestTexture)

template <class TransferFunction> void BundleTestMaterial::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_Texture, "m_Texture");
}
TESSALY_IMPLEMENT_TRANSFER_SLOTS(BundleTestMaterial)

namespace
{
// Temporary folders are named after random UUIDs.
class TestUUIDs : public UUIDService
{
public:
    void GenerateRandomUUID(uint8_t (&uuid)[16]) const override
    {
        for (uint8_t& byte : uuid)
            byte = static_cast<uint8_t>(m_Engine());
    }

private:
    mutable std::mt19937 m_Engine{std::random_device{}()};
};

TestUUIDs s_UUIDs;

class AssetBundlesTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        static bool started = false;
        if (started)
            return;
        started = true;
        StartLinkedModules();
        BundleTestTexture::RegisterObjectClass();
        BundleTestMaterial::RegisterObjectClass();
        StartRegisteredClasses();
        SetUUIDService(&s_UUIDs);
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new AssetBundlesTestEnvironment);
TransferObjectService* s_PreviousTransferService = nullptr;

template <class T> T* Make()
{
    return static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
}
} // namespace

bool IsInMemory(int32_t instanceID)
{
    ObjectRegistryLock registry;
    InstanceIDMap* map = GetInstanceIDMapLocked();
    return map != nullptr && map->Find(instanceID) != nullptr;
}

std::vector<uint8_t> WriteBundleArchiveBytes(const BundleRecipe& recipe)
{
    auto* texture = Make<BundleTestTexture>();
    texture->SetName("Stone");
    texture->m_Width = recipe.width;
    auto* material = Make<BundleTestMaterial>();
    material->SetName("Wall");
    material->m_Texture = PPtr<Object>(texture);
    auto* bundle = Make<AssetBundle>();
    bundle->SetName(recipe.bundleName.c_str());
    bundle->SetAssetBundleName(recipe.bundleName.c_str());
    std::vector<EngineString> dependencies;
    for (const std::string& dependency : recipe.dependencies)
        dependencies.emplace_back(dependency.c_str());
    bundle->SetDependencyNames(dependencies);
    bundle->m_RuntimeCompatibility = recipe.runtimeCompatibility;
    bundle->m_PreloadTable.push_back(PPtr<Object>(texture));
    bundle->m_PreloadTable.push_back(PPtr<Object>(texture));
    bundle->m_PreloadTable.push_back(PPtr<Object>(material));
    bundle->m_Container.emplace(EngineString("Assets/Textures/Stone.png"), AssetInfo{0, 1, PPtr<Object>(texture)});
    bundle->m_Container.emplace(EngineString("Assets/Materials/Wall.mat"), AssetInfo{1, 2, PPtr<Object>(material)});
    bundle->m_MainAsset = AssetInfo{1, 2, PPtr<Object>(material)};
    bundle->RebuildAssetLookup();

    SerializedFileWriter writer(SerializedFileWriter::Options{});
    if (recipe.withBundleObject)
        writer.AddObject(1, *bundle);
    writer.AddObject(2, *texture);
    writer.AddObject(3, *material);
    const dynamic_array<uint8_t> file = writer.Write();
    Object::DestroyAndFree(bundle);
    Object::DestroyAndFree(material);
    Object::DestroyAndFree(texture);
    EXPECT_FALSE(file.empty());

    const std::string resource = "resource bytes of the bundle";
    if (recipe.compression == kCompressionLzma)
    {
        // The writer makes no LZMA blocks: the archive is put together around one.
        using namespace archivetest;
        const std::string data = std::string(file.begin(), file.end()) + resource;
        const std::string packed = LzmaCompress(data);
        std::vector<Node> nodes = {{0, file.size(), kNodeSerializedFile, recipe.fileName},
                                   {file.size(), resource.size(), 0, recipe.fileName + ".resource"}};
        CurrentArchive archive;
        const uint16_t flags = static_cast<uint16_t>(kCompressionLzma | (recipe.streamed ? kBlockStreamed : 0));
        archive.blocksInfo = BlocksInfo({{uint32_t(data.size()), uint32_t(packed.size()), flags}}, &nodes);
        archive.data = packed;
        const std::string bytes = archive.Build();
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }
    filesystemtest::TemporaryFolder folder;
    const std::string path = folder / "bundle.tessaly3d";
    ArchiveStorageWriter archive;
    uint32_t checksum = 0;
    const bool written = archive.Open(path.c_str()) &&
                         archive.BeginBlock(recipe.streamed, recipe.compression, 5, recipe.streamed ? 0 : 0x400) &&
                         archive.AddData(file.data(), file.size()) &&
                         archive.AddData(resource.data(), resource.size()) &&
                         archive.AddNode(recipe.fileName.c_str(), kNodeSerializedFile, 0, file.size()) &&
                         archive.AddNode((recipe.fileName + ".resource").c_str(), 0, file.size(), resource.size()) &&
                         archive.Finish(checksum);
    EXPECT_TRUE(written);
    const std::string bytes = filesystemtest::ReadFileBytes(path);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

AssetBundleTest::AssetBundleTest()
{
    s_PreviousTransferService = GetTransferObjectService();
    SetTransferObjectService(&GetObjectModelTransferService());
    InitPersistentManager();
}

AssetBundleTest::~AssetBundleTest()
{
    DestroyPreloadManager();
    UnloadAllBundles();
    const int32_t highest = PersistentManagerInstance()->GetHighestMappedInstanceID();
    // Together, as an unload does: one by one in id order a game object could go before a transform below
    // it, which would then tell the freed game object that it left.
    std::vector<int32_t> ids;
    for (int32_t id = 2; id <= highest; id += 2)
        ids.push_back(id);
    DestroyObjectsByInstanceIDs(ids.data(), ids.size());
    CleanupPersistentManager();
    SetTransferObjectService(s_PreviousTransferService);
    DestroyCacheRegistry();
}

std::string AssetBundleTest::WriteBundle(const std::string& name, const BundleRecipe& recipe)
{
    const std::vector<uint8_t> bytes = WriteBundleArchiveBytes(recipe);
    const std::string path = m_Folder / name;
    filesystemtest::WriteFileBytes(path, std::string(bytes.begin(), bytes.end()));
    return path;
}

void AssetBundleTest::UnloadAllBundles()
{
    dynamic_array<int32_t> bundles(kMemTempAlloc);
    Object::FindInstanceIDsOfType(AssetBundle::GetStaticTypeRecord(), bundles, false);
    for (int32_t instanceID : bundles)
    {
        Object* object = DereferencePPtr(instanceID);
        if (object != nullptr)
            AssetBundle::Unload(*static_cast<AssetBundle*>(object), true);
    }
}
