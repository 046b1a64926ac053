#include <gtest/gtest.h>

#include <string>

#include "Runtime/Archive/tests/CompressionTestObjects.h"
#include "Runtime/Testing/LogCapture.h"

namespace compressorfactorytests
{
using namespace compressiontestobjects;

struct FactoryCase
{
    int type;
    int expectedType; // -1: no object
};

TEST(CompressorFactory, CreateCompressor_GivesLz4OnlyAndReportsOtherTypes)
{
    const FactoryCase cases[] = {{0, -1}, {1, -1}, {2, 2}, {3, -1}, {4, -1}, {-7, -1}};
    for (const FactoryCase& c : cases)
    {
        SCOPED_TRACE(c.type);
        LogCapture log;
        CompressorPtr compressor = MakeCompressor(c.type);
        const std::string message =
            "Compressing this format (" + std::to_string(c.type) + ") is not supported on this platform.";
        if (c.expectedType < 0)
        {
            EXPECT_EQ(compressor, nullptr);
            // Type 0 means "store plain", which is no error.
            EXPECT_EQ(log.Count(message), c.type == 0 ? 0 : 1);
        }
        else
        {
            ASSERT_NE(compressor, nullptr);
            EXPECT_EQ(compressor->GetCompressionType(), c.expectedType);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(compressor.get()) % 16, 0u);
        }
        EXPECT_EQ(log.Entries().size(), c.type == 0 || c.expectedType >= 0 ? 0u : 1u);
    }
}

TEST(CompressorFactory, CreateDecompressor_GivesLzmaAndBothLz4NumbersAndReportsOtherTypes)
{
    const FactoryCase cases[] = {{0, -1}, {1, 1}, {2, 2}, {3, 2}, {4, -1}, {-1, -1}};
    for (const FactoryCase& c : cases)
    {
        SCOPED_TRACE(c.type);
        LogCapture log;
        DecompressorPtr decompressor = MakeDecompressor(c.type);
        const std::string message =
            "Decompressing this format (" + std::to_string(c.type) + ") is not supported on this platform.";
        if (c.expectedType < 0)
        {
            EXPECT_EQ(decompressor, nullptr);
            EXPECT_EQ(log.Count(message), c.type == 0 ? 0 : 1);
        }
        else
        {
            ASSERT_NE(decompressor, nullptr);
            EXPECT_EQ(decompressor->GetCompressionType(), c.expectedType);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(decompressor.get()) % 16, 0u);
        }
        EXPECT_EQ(log.Entries().size(), c.type == 0 || c.expectedType >= 0 ? 0u : 1u);
    }
}
} // namespace compressorfactorytests
