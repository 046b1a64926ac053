#include <gtest/gtest.h>

#include "tools/Content/ContentEngine.h"

namespace
{
// The content writers' tests run on the engine the tool itself starts.
class ContentEnvironment : public testing::Environment
{
public:
    void SetUp() override { StartContentEngine(); }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new ContentEnvironment);
} // namespace
