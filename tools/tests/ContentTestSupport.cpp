#include "tools/tests/ContentTestSupport.h"

#include <cstdlib>
#include <vector>

#include "Runtime/BaseClasses/BatchDelete.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Scripting/PravixScript.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Serialize/PersistentManager.h"

void ContentFolderTest::SetUp()
{
    std::string folder = std::string("/tmp/tessaly-") + m_Name + "-XXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    m_Folder = folder;
}

void ContentFolderTest::TearDown()
{
    // Everything loaded leaves the manager table with its objects, destroyed together as an unload does: a file
    // may give a game object a higher id than its components, so one by one in id order would message
    // components already gone.
    const int32_t highest = PersistentManagerInstance()->GetHighestMappedInstanceID();
    std::vector<int32_t> ids;
    for (int32_t id = 2; id <= highest; id += 2)
        ids.push_back(id);
    DestroyObjectsByInstanceIDs(ids.data(), ids.size());
    for (int index = 0; index < kManagerCount; index++)
        SetGameManagerByIndex(static_cast<ManagerIndex>(index), nullptr);
    CleanupPersistentManager();
    InitPersistentManager();
    RemovePathRecursively(m_Folder.c_str());
}

void PlayerDataLoad::Load(const std::string& data)
{
    m_Previous = FileSystemRootInstance()->SetCurrentDirectory(data.c_str());
    m_Moved = true;
    const std::string managers = data + "/globalgamemanagers";
    ASSERT_EQ(LoadCoreGameManagers(managers.c_str()), "");
    ASSERT_EQ(LoadGlobalGameManagers(managers.c_str(), (data + "/globalgamemanagers.assets").c_str(), 0xFFFFFFFFu), "");
    for (const PPtr<PravixScript>& script : PravixManagerInstance()->GetScripts())
        ASSERT_NE(static_cast<const PravixScript*>(script), nullptr);
}

void PlayerDataLoad::Restore()
{
    if (m_Moved)
        FileSystemRootInstance()->SetCurrentDirectory(m_Previous.c_str());
    m_Moved = false;
}
