// Reads Metal program blobs from outside the way the Metal device does when it creates a program: the
// header (source offset, entry-point name) checked against the blob, then the source compiled by the
// Metal layer and the entry point looked up. The device's "GPU" worker is made once and never given
// work. Promises checked against the blob's own bytes: a program exactly when the header is sound, its
// stage from the type, a function only when the source is in the blob, and then the named one. Input:
// 1 byte whose low bit picks the vertex or fragment type, then the blob.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "Platform/Metal/Device.h"
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"
#include "fuzz/FuzzLog.h"

namespace metalfuzz
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

std::shared_ptr<mtl::Device> s_Device;

// The entry-point name the header holds, or false when the header is not sound.
bool NameOf(const uint8_t* blob, size_t size, uint32_t& sourceOffset, std::string& name)
{
    if (size < 5)
        return false;
    std::memcpy(&sourceOffset, blob, 4);
    const size_t limit = 4 + GpuProgramMetal::kMaxEntryPointName + 1;
    for (size_t i = 4; i < size && i < sourceOffset && i < limit; i++)
    {
        if (blob[i] == 0)
        {
            name.assign(reinterpret_cast<const char*>(blob + 4), i - 4);
            return true;
        }
    }
    return false;
}
} // namespace metalfuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzlog::DropEngineLog();
    metalfuzz::s_Device = std::make_shared<mtl::Device>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace metalfuzz;
    if (size < 1)
        return 0;
    const GpuProgramType type = (data[0] & 1) != 0 ? kGpuProgramTypeMetalFragment : kGpuProgramTypeMetalVertex;
    const uint8_t* const blob = data + 1;
    const size_t blobSize = size - 1;

    uint32_t sourceOffset = 0;
    std::string name;
    const bool sound = NameOf(blob, blobSize, sourceOffset, name);
    const std::unique_ptr<GpuProgramMetal> program(GpuProgramMetal::CreateFromBlob(*s_Device, type, blob, blobSize));
    Check((program != nullptr) == sound);
    if (!program)
        return 0;
    Check(program->stage == (type == kGpuProgramTypeMetalVertex ? kGpuProgramStageVertex : kGpuProgramStageFragment));
    Check(program->notSupported == (program->function == nullptr));
    if (sourceOffset >= blobSize)
        Check(program->function == nullptr);
    if (program->function)
        Check(program->function->Name() == name);
    return 0;
}
