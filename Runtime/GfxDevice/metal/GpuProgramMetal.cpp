#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"

#include <cstring>

#include "Platform/Metal/Device.h"
#include "Platform/Metal/Library.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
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

namespace
{
// Each constant argument of the function is a constant buffer at its bind slot holding one value named
// like the argument, the way the GLSL programs' uniforms are found by their names.
void ReflectConstants(const mtl::Function& function, GpuProgramCreateOutput& output)
{
    if (function.BufferArguments().empty())
        return;
    GpuProgramParameters& parameters = *EnsureParameters(output);
    for (const mtl::BufferArgument& argument : function.BufferArguments())
    {
        const char* name = argument.name.c_str();
        const bool matrix = argument.type == mtl::ConstantType::kFloat4x4;
        const int32_t columns = argument.type == mtl::ConstantType::kFloat    ? 1
                                : argument.type == mtl::ConstantType::kFloat2 ? 2
                                                                              : 4;
        const int32_t position = parameters.AddConstantBuffer(name, matrix ? 64 : 16);
        parameters.GetConstantBuffers()[size_t(position)].bindIndex = int32_t(argument.index);
        if (matrix)
            parameters.AddMatrixParam(name, 0, 0, 0, 4, 4, position, output.usedNames);
        else
            parameters.AddVectorParam(name, 0, 0, 0, columns, position, output.usedNames);
    }
    parameters.MakeReady();
}
} // namespace

GpuProgram* CreateMetalGpuProgram(GpuProgramType type, const GpuProgramSource& source, GpuProgramCreateOutput& output)
{
    GfxDeviceMetal* device = GetExecutingMetalDevice();
    if (!device || (type != kGpuProgramTypeMetalVertex && type != kGpuProgramTypeMetalFragment))
        return nullptr;
    GpuProgramMetal* program = GpuProgramMetal::CreateFromBlob(*device->Device(), type, source.code, source.size);
    if (program && program->function)
        ReflectConstants(*program->function, output);
    return program;
}
