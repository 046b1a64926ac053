#include "tools/tests/ContentTestSupport.h"

#include <cstdlib>
#include <vector>

#include "Runtime/BaseClasses/BatchDelete.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Files/FileUtilities.h"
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
