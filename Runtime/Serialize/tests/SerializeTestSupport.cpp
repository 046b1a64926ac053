#include <gtest/gtest.h>

#include "Runtime/Serialize/tests/SerializeTestSupport.h"

#include <cstdlib>

#include "Runtime/BaseClasses/BatchDelete.h"
#include "Runtime/BaseClasses/ObjectTransferService.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/FileUtilities.h"

#define SERIALIZE_TEST_CLASS(Name, Base, ClassID, RegisteredName, Abstract)                                            \
    ClassTypeRecord Name::s_TypeRecord;                                                                                \
    void Name::RegisterObjectClass()                                                                                   \
    {                                                                                                                  \
        GetTypeRegistry().RegisterClass(                                                                               \
            MakeClassRegistration<Name>(&Base::s_TypeRecord, ClassID, RegisteredName, "", Abstract));                  \
    }

SERIALIZE_TEST_CLASS(SerializeTestAsset, Object, kTestAssetClassID, "SerializeTestAsset", false)
SERIALIZE_TEST_CLASS(SerializeTestTexture, Object, 27, "Texture", true)
SERIALIZE_TEST_CLASS(SerializeTestTexture2D, SerializeTestTexture, 28, "Texture2D", false)
SERIALIZE_TEST_CLASS(SerializeTestTransform, Tessaly::Component, 4, "Transform", false)
SERIALIZE_TEST_CLASS(SerializeTestBehaviour, Tessaly::Component, 114, "PravixBehaviour", false)
SERIALIZE_TEST_CLASS(SerializeTestManager, GlobalGameManager, kTestManagerClassID, "SerializeTestManager", false)

std::vector<AwakeRecord>& AwakeLog()
{
    static std::vector<AwakeRecord> s_Log;
    return s_Log;
}

namespace serializetestsupport
{
class SerializeEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        static bool s_Started = false;
        if (s_Started)
            return;
        s_Started = true;
        if (FileSystemRootInstance() == nullptr)
            CreateFileSystemRoot();
        StartLinkedModules();
        SerializeTestAsset::RegisterObjectClass();
        SerializeTestTexture::RegisterObjectClass();
        SerializeTestTexture2D::RegisterObjectClass();
        SerializeTestTransform::RegisterObjectClass();
        SerializeTestBehaviour::RegisterObjectClass();
        SerializeTestManager::RegisterObjectClass();
        StartRegisteredClasses();
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new SerializeEnvironment);
} // namespace serializetestsupport

void PersistentManagerTest::SetUp()
{
    m_PreviousService = GetTransferObjectService();
    SetTransferObjectService(&GetObjectModelTransferService());
    InitPersistentManager();
    AwakeLog().clear();
    char folder[] = "/tmp/tessaly-sfiles-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    m_Folder = folder;
}

void PersistentManagerTest::TearDown()
{
    // Ids restart with the next manager: nothing of this one may stay registered.
    const int32_t highest = Manager().GetHighestMappedInstanceID();
    // Together, as an unload does: one by one in id order a game object could go before a transform below
    // it, which would then tell the freed game object that it left.
    std::vector<int32_t> ids;
    for (int32_t id = 2; id <= highest; id += 2)
        ids.push_back(id);
    DestroyObjectsByInstanceIDs(ids.data(), ids.size());
    CleanupPersistentManager();
    SetTransferObjectService(m_PreviousService);
    RemovePathRecursively(m_Folder.c_str());
}

void PersistentManagerTest::WriteFile(const std::string& path, const dynamic_array<uint8_t>& bytes) const
{
    ASSERT_TRUE(WriteBytesToFile(bytes.data(), bytes.size(), path.c_str()));
}
