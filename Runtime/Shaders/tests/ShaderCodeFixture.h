#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Archive/CompressionType.h"
#include "Runtime/Archive/CompressorFactory.h"
#include "Runtime/Archive/ICompressor.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Shaders/tests/ShaderFixture.h"

// The stored program code fields of a shader: one LZ4 block per platform, in the given order.
namespace shadercodefixture
{
using objecttransfertests::Bytes;

inline Bytes Compress(const std::vector<uint8_t>& bytes)
{
    ICompressor* compressor = CreateCompressor(kCompressionLz4, kMemTempAlloc);
    Bytes out(compressor->GetMaxCompressedSize(uint32_t(bytes.size())));
    uint64_t size = out.size();
    EXPECT_TRUE(compressor->Compress(bytes.data(), bytes.size(), out.data(), size, 1));
    out.resize(size);
    compressor->~ICompressor();
    FreeWithLabel(compressor, kMemTempAlloc);
    return out;
}

inline Bytes Compress(const std::string& text)
{
    return Compress(std::vector<uint8_t>(text.begin(), text.end()));
}

inline Bytes BlobFields(bool bigEndian, const std::vector<std::pair<uint32_t, std::vector<uint8_t>>>& code)
{
    std::vector<Bytes> blocks;
    for (const auto& [platform, bytes] : code)
        blocks.push_back(Compress(bytes));
    objecttransfertests::StoredBytes b(bigEndian);
    b.U32(uint32_t(code.size()));
    for (const auto& entry : code)
        b.U32(entry.first);
    b.U32(uint32_t(code.size()));
    uint32_t offset = 0;
    for (const Bytes& block : blocks)
    {
        b.U32(offset);
        offset += uint32_t(block.size());
    }
    b.U32(uint32_t(code.size()));
    for (const Bytes& block : blocks)
        b.U32(uint32_t(block.size()));
    b.U32(uint32_t(code.size()));
    for (const auto& entry : code)
        b.U32(uint32_t(entry.second.size()));
    b.U32(offset);
    for (const Bytes& block : blocks)
        for (uint8_t byte : block)
            b.Value(byte, 1);
    while (b.Get().size() % 4 != 0)
        b.Value(0, 1);
    return b.Get();
}
} // namespace shadercodefixture
