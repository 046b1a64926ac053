#include <gtest/gtest.h>

#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Player/PlayerStartup.h"

namespace
{
// The player's tests run on an engine initialised the way the player initialises it, once per process.
class PlayerEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        if (FileSystemRootInstance() == nullptr)
            CreateFileSystemRoot();
        InitializeEngine();
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new PlayerEnvironment);
} // namespace
