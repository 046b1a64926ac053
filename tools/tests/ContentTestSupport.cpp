#include "tools/tests/ContentTestSupport.h"

#include <cstdlib>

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
    // Everything loaded leaves the manager table with its objects.
    const int32_t highest = PersistentManagerInstance()->GetHighestMappedInstanceID();
    for (int32_t id = 2; id <= highest; id += 2)
        DestroyObjectByInstanceID(id);
    for (int index = 0; index < kManagerCount; index++)
        SetGameManagerByIndex(static_cast<ManagerIndex>(index), nullptr);
    CleanupPersistentManager();
    InitPersistentManager();
    RemovePathRecursively(m_Folder.c_str());
}
