#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"

#include <cstring>

#include "Platform/Metal/Device.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"

GpuProgramMetal* GpuProgramMetal::CreateFromBlob(mtl::Device& device, GpuProgramType type, const uint8_t* blob,
                                                 size_t size)
{
    // The header is untrusted shader data: the name must end inside the blob, before the source, and
    // within the name limit.
    if (!blob || size < 5)
    {
        ErrorString("Metal: shader program data is too short");
        return nullptr;
    }
    uint32_t sourceOffset = 0;
    std::memcpy(&sourceOffset, blob, 4);
    const size_t nameEnd = std::min<size_t>(std::min<size_t>(size, sourceOffset), 4 + kMaxEntryPointName + 1);
    const void* terminator = nameEnd > 4 ? std::memchr(blob + 4, 0, nameEnd - 4) : nullptr;
    if (!terminator)
    {
        ErrorString("Metal: shader program data has no valid entry-point name");
        return nullptr;
    }
    auto* program = new GpuProgramMetal();
    program->stage = type == kGpuProgramTypeMetalVertex ? kGpuProgramStageVertex : kGpuProgramStageFragment;
    if (sourceOffset < size)
    {
        const std::string name(reinterpret_cast<const char*>(blob + 4));
        program->CreateFromSource(device, name, reinterpret_cast<const char*>(blob + sourceOffset),
                                  size - sourceOffset);
    }
    else
        program->notSupported = true;
    return program;
}

bool GpuProgramMetal::CreateFromSource(mtl::Device& device, const std::string& name, const char* text, size_t length)
{
    std::string source(text, length);
    // Sources stored with their terminating NUL compile without it.
    if (!source.empty() && source.back() == '\0')
        source.pop_back();
    std::string error;
    const auto library = device.NewLibraryWithSource(source, &error);
    if (!error.empty())
        PrintToConsole("%s\n%s\n\n%s\n", error.c_str(), "", source.c_str());
    if (library)
        function = library->NewFunctionWithName(name);
    if (library && !function)
        PrintToConsole("Metal: Failed to get shader entry point '%s'\n", name.c_str());
    notSupported = !function;
    return function != nullptr;
}

GpuProgram* CreateMetalGpuProgram(GpuProgramType type, const GpuProgramSource& source,
                                  GpuProgramCreateOutput& /*output*/)
{
    GfxDeviceMetal* device = GetExecutingMetalDevice();
    if (!device || (type != kGpuProgramTypeMetalVertex && type != kGpuProgramTypeMetalFragment))
        return nullptr;
    return GpuProgramMetal::CreateFromBlob(*device->Device(), type, source.code, source.size);
}
