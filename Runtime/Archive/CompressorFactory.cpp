#include "Runtime/Archive/CompressorFactory.h"

#include <new>

#include "Runtime/Archive/CompressionType.h"
#include "Runtime/Archive/Lz4Compressor.h"
#include "Runtime/Archive/Lz4Decompressor.h"
#include "Runtime/Archive/LzmaDecompressor.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"

namespace compressorfactorydetail
{
template <typename T> T* NewCompressionObject(MemLabel label)
{
    void* memory = AllocateWithLabel(sizeof(T), 16, label, 0, __FILE__, __LINE__);
    return memory != nullptr ? new (memory) T() : nullptr;
}
} // namespace compressorfactorydetail

ICompressor* CreateCompressor(int type, MemLabel label)
{
    switch (type)
    {
    case kCompressionNone:
        return nullptr;
    case kCompressionLz4:
        return compressorfactorydetail::NewCompressionObject<Lz4Compressor>(label);
    default:
        ErrorString(FormatToString("Compressing this format (%d) is not supported on this platform.", type).c_str());
        return nullptr;
    }
}

IDecompressor* CreateDecompressor(int type, MemLabel label)
{
    switch (type)
    {
    case kCompressionNone:
        return nullptr;
    case kCompressionLzma:
        return compressorfactorydetail::NewCompressionObject<LzmaDecompressor>(label);
    case kCompressionLz4:
    case kCompressionLz4Alternate:
        return compressorfactorydetail::NewCompressionObject<Lz4Decompressor>(label);
    default:
        ErrorString(FormatToString("Decompressing this format (%d) is not supported on this platform.", type).c_str());
        return nullptr;
    }
}
