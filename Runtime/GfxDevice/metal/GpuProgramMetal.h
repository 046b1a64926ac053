#pragma once
#include <memory>
#include <string>

#include "Runtime/GfxDevice/GpuProgram.h"

namespace mtl
{
class Device;
class Function;
} // namespace mtl

// A Metal vertex or fragment program: the entry point found in its compiled library.
class GpuProgramMetal : public GpuProgram
{
public:
    // The kind this device's programs carry, so that the device binds only its own.
    GpuProgramMetal() { programKind = kGpuProgramKindMetal; }

    // Program types 23 (vertex) and 24 (fragment): a u32 source offset S, the NUL-terminated entry-point
    // name from byte 4, the source from S to the end. A blob too short for its header, or whose name is
    // not terminated before S or runs past the name limit, makes no program (null, reported); a source
    // offset not below the size gives a program without function.
    static GpuProgramMetal* CreateFromBlob(mtl::Device& device, GpuProgramType type, const uint8_t* blob, size_t size);
    // notSupported is set when the source does not compile or lacks the entry point.
    bool CreateFromSource(mtl::Device& device, const std::string& name, const char* text, size_t length);

    static constexpr size_t kMaxEntryPointName = 255;

    std::string label;
    std::shared_ptr<mtl::Function> function;
};

// The program factory of the Metal family, on the executing Metal device.
GpuProgram* CreateMetalGpuProgram(GpuProgramType type, const GpuProgramSource& source, GpuProgramCreateOutput& output);
