#include "Runtime/Settings/tests/SettingsTestSupport.h"

#include "tools/Content/ContentEngine.h"
#include "tools/Content/SerializedFileWriter.h"

namespace settingstests
{
class SettingsEnvironment : public testing::Environment
{
public:
    void SetUp() override { StartContentEngine(); }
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
