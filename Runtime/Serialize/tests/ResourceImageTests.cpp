#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Serialize/ResourceImage.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
TEST(ResourceImage, HoldsTheWholeFileOrReportsThatItCouldNot)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("tessaly-resource-image-" + std::to_string(::getpid()));
    const char bytes[] = "streamed texture bytes";
    ASSERT_TRUE(WriteBytesToFile(bytes, sizeof(bytes), path.c_str()));
    {
        LogCapture log;
        ResourceImage image(path.c_str());
        ASSERT_EQ(image.GetSize(), sizeof(bytes));
        EXPECT_EQ(std::memcmp(image.GetData(), bytes, sizeof(bytes)), 0);
        EXPECT_TRUE(log.Entries().empty());
    }
    std::filesystem::remove(path);

    LogCapture log;
    ResourceImage missing(path.c_str());
    EXPECT_EQ(missing.GetSize(), 0u);
    EXPECT_EQ(log.Count("Resource image couldn't be loaded completely"), 1);
}
} // namespace
