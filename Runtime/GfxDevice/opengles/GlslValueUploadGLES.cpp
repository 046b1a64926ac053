#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles/ConstantBufferSetGLES.h"
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"

namespace
{
constexpr uint32_t kMaxComparedWords = 64;
constexpr size_t kStackScratchBytes = 2000;

// Scratch for converted values: on the stack while small, else from the temporary allocator.
class ScratchWords
{
public:
    explicit ScratchWords(size_t words) : m_Heap(kMemTempAlloc)
    {
        if (words * 4 <= kStackScratchBytes)
            m_Words = m_Stack;
        else
        {
            m_Heap.resize(words, true);
            m_Words = m_Heap.data();
        }
    }
    uint32_t* data() { return m_Words; }

private:
    uint32_t m_Stack[kStackScratchBytes / 4];
    dynamic_array<uint32_t> m_Heap;
    uint32_t* m_Words = nullptr;
};

bool IsIntegerType(int32_t dataType)
{
    return dataType == 1 || dataType == 2 || dataType == 5;
}

uint32_t ReadWord(const uint8_t* data)
{
    uint32_t word;
    std::memcpy(&word, data, 4);
    return word;
}

// A value buffer stores every value as floats; integer parameters take them converted.
uint32_t ConvertedWord(const uint8_t* data, int32_t dataType)
{
    if (!IsIntegerType(dataType))
        return ReadWord(data);
    float value;
    std::memcpy(&value, data, 4);
    const int32_t integer = int32_t(value);
    return uint32_t(integer);
}

// The upper-left 3x3 of each 4x4 column-major matrix.
void CutToMatrix3(const uint8_t* data, uint32_t count, float* out)
{
    for (uint32_t element = 0; element < count; ++element)
        for (int column = 0; column < 3; ++column)
            std::memcpy(out + element * 9 + column * 3, data + element * 64 + column * 16, 12);
}
} // namespace

void GlslGpuProgramGLES::UploadLoose(const ValueParameter& parameter, uint32_t shadowOffset, uint32_t count,
                                     const uint8_t* data)
{
    GLEntryPointsGLES& gl = GetGLWrapper()->gl;
    const GLint location = parameter.index;
    if (parameter.IsMatrix())
    {
        const bool columnVectors = (parameter.flags & kValueParamColumnVectors) != 0;
        const float* floats = reinterpret_cast<const float*>(data);
        if (parameter.rowCount == 4 && parameter.colCount == 4)
        {
            if (columnVectors)
                gl.glUniform4fv(location, GLsizei(count * 4), floats);
            else
                gl.glUniformMatrix4fv(location, GLsizei(count), GL_FALSE, floats);
        }
        else if (parameter.rowCount == 3 && parameter.colCount == 3)
        {
            ScratchWords scratch(size_t(count) * 9);
            float* cut = reinterpret_cast<float*>(scratch.data());
            CutToMatrix3(data, count, cut);
            if (columnVectors)
                gl.glUniform3fv(location, GLsizei(count * 3), cut);
            else
                gl.glUniformMatrix3fv(location, GLsizei(count), GL_FALSE, cut);
        }
        return;
    }

    const uint32_t components = parameter.colCount;
    const uint32_t stride = components == 1 ? 4 : 16;
    const uint32_t words = components * count;
    ScratchWords scratch(words);
    uint32_t* values = scratch.data();
    for (uint32_t element = 0; element < count; ++element)
        for (uint32_t component = 0; component < components; ++component)
            values[element * components + component] =
                ConvertedWord(data + element * stride + component * 4, parameter.dataType);

    uint32_t* shadow = uniformShadow.data() + shadowOffset;
    const bool shadowed = shadowOffset + words <= uniformShadow.size();
    if (shadowed && words <= kMaxComparedWords && std::memcmp(shadow, values, words * 4) == 0)
        return;
    if (shadowed)
        std::memcpy(shadow, values, words * 4);

    const GLsizei n = GLsizei(count);
    if (!IsIntegerType(parameter.dataType))
    {
        const float* floats = reinterpret_cast<const float*>(values);
        switch (components)
        {
        case 1:
            gl.glUniform1fv(location, n, floats);
            break;
        case 2:
            gl.glUniform2fv(location, n, floats);
            break;
        case 3:
            gl.glUniform3fv(location, n, floats);
            break;
        default:
            gl.glUniform4fv(location, n, floats);
            break;
        }
        return;
    }
    const GLint* integers = reinterpret_cast<const GLint*>(values);
    switch (components)
    {
    case 1:
        gl.glUniform1iv(location, n, integers);
        break;
    case 2:
        gl.glUniform2iv(location, n, integers);
        break;
    case 3:
        gl.glUniform3iv(location, n, integers);
        break;
    default:
        gl.glUniform4iv(location, n, integers);
        break;
    }
}

void GlslGpuProgramGLES::WriteBlockMember(const ValueParameter& parameter, uint32_t count, const uint8_t* data,
                                          ConstantBufferSetGLES& constantBuffers, int32_t bufferIndex)
{
    const auto write = [&](const void* bytes, size_t size)
    { constantBuffers.SetValue(bufferIndex, parameter.index, bytes, int32_t(size)); };
    if (parameter.IsMatrix())
    {
        if (parameter.rowCount == 4 && parameter.colCount == 4)
            write(data, size_t(count) * 64);
        else if (parameter.rowCount == 3 && parameter.colCount == 3)
        {
            ScratchWords scratch(size_t(count) * 9);
            CutToMatrix3(data, count, reinterpret_cast<float*>(scratch.data()));
            write(scratch.data(), size_t(count) * 36);
        }
        return;
    }
    const uint32_t components = std::min<uint32_t>(parameter.colCount, 4);
    const uint32_t sourceStride = components == 1 ? 4 : 16;
    if (parameter.arraySize == 0)
    {
        uint32_t words[4];
        for (uint32_t component = 0; component < components; ++component)
            words[component] = ConvertedWord(data + component * 4, parameter.dataType);
        write(words, size_t(components) * 4);
        return;
    }
    // Arrays keep std140's 16-byte element stride; scalars are padded with zeros.
    ScratchWords scratch(size_t(count) * 4);
    uint32_t* words = scratch.data();
    std::memset(words, 0, size_t(count) * 16);
    for (uint32_t element = 0; element < count; ++element)
        for (uint32_t component = 0; component < components; ++component)
            words[element * 4 + component] =
                ConvertedWord(data + element * sourceStride + component * 4, parameter.dataType);
    write(words, size_t(count) * 16);
}

const uint8_t* GlslGpuProgramGLES::ApplyValues(const GpuProgramParameters& parameters, const uint8_t* position,
                                               ConstantBufferSetGLES& constantBuffers)
{
    GetGLWrapper()->UseProgram(program, HasTessellation());
    constantBuffers.ResetBindPoints();

    // Walks one block; `firstOffset` is where its parameters' entries start in uniformOffsets.
    const auto walkBlock =
        [&](const dynamic_array<ValueParameter>& values, size_t firstOffset, int32_t bufferIndex, bool loose)
    {
        for (;;)
        {
            const uint32_t header = ReadWord(position);
            position += 4;
            if (header == kValueBlockEnd)
                return;
            const uint32_t index = header & 0xFFFF;
            const uint32_t count = header >> 16;
            const ValueParameter& parameter = values[index];
            const uint8_t* data = position;
            position += size_t(parameter.ElementBytes()) * count;
            if (loose)
                UploadLoose(parameter, uniformOffsets[firstOffset + index], count, data);
            else if (bufferIndex >= 0)
                WriteBlockMember(parameter, count, data, constantBuffers, bufferIndex);
        }
    };

    walkBlock(parameters.GetValueParams(), 0, -1, true);
    size_t firstOffset = parameters.GetValueParams().size();
    for (const ConstantBuffer& buffer : parameters.GetConstantBuffers())
    {
        const int32_t bufferIndex = constantBuffers.BindBuffer(buffer.name, buffer.bindIndex, buffer.size);
        walkBlock(buffer.values, firstOffset, bufferIndex, false);
        firstOffset += buffer.values.size();
    }

    if (GfxDevice* device = ExecutingGfxDeviceInstance())
        position = ReadTextureBlock(position, *device, stage);
    else
        position += 4 + size_t(ReadWord(position)) * sizeof(TextureBinding);

    // Each entry names a buffer parameter and the compute buffer bound at its binding with its counter.
    const auto& bufferParameters = parameters.GetBufferParams();
    GfxDeviceGLES* device = GetGLESDevice();
    for (int32_t entry = int32_t(ReadWord(position)); entry != kBufferBlockEnd; entry = int32_t(ReadWord(position)))
    {
        const auto buffer = int32_t(ReadWord(position + 4));
        position += 8;
        if (buffer == 0 || device == nullptr || entry < 0 || size_t(entry) >= bufferParameters.size())
            continue;
        const BufferParameter& parameter = bufferParameters[size_t(entry)];
        device->BindComputeBuffer(buffer, parameter.index < 0 ? kNoStorageBufferBinding : parameter.index,
                                  {parameter.counterIndex, parameter.counterOffset}, true, false);
    }
    return position + 4;
}
