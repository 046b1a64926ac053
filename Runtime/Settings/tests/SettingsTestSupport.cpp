#include "Runtime/Settings/tests/SettingsTestSupport.h"

#include "Runtime/BaseClasses/ObjectTransferService.h"
#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Transfer/TransferObjectService.h"

namespace settingstests
{
// The engine as the content tool starts it: the file system root, the object model's, the time and input
// managers' and the settings' classes, the manager table and the persistent manager.
class SettingsEnvironment : public RegisteredClassesEnvironment
{
public:
    void SetUp() override
    {
        if (m_Ready)
            return;
        m_Ready = true;
        if (FileSystemRootInstance() == nullptr)
            CreateFileSystemRoot();
        RegisteredClassesEnvironment::SetUp();
        InitPersistentManager();
        if (GetTransferObjectService() == nullptr)
            SetTransferObjectService(&GetObjectModelTransferService());
    }

private:
    bool m_Ready = false;
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new SettingsEnvironment);

Bytes SwapByTree(Object& object, const Bytes& bytes)
{
    TypeTree tree(kMemTypeTree);
    GenerateTypeTree(object, tree, 0);
    Bytes swapped = bytes;
    SwapObjectDataByTypeTree(tree, swapped.data(), swapped.size());
    return swapped;
}
} // namespace settingstests
