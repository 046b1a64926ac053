#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GLSLUtilities.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"

namespace
{
constexpr GLsizei kMaxNameLength = 1024;

// GL's fixed-function matrices as the engine's built-in parameters.
struct BuiltinRename
{
    const char* glName;
    const char* engineName;
};
const BuiltinRename kBuiltinUniformRenamesGLES[] = {
    {"gl_ProjectionMatrix", "glstate_matrix_projection"},
    {"gl_ModelViewProjectionMatrix", "glstate_matrix_mvp"},
    {"gl_ModelViewMatrixTranspose", "glstate_matrix_transpose_modelview0"},
    {"gl_ModelViewMatrixInverseTranspose", "glstate_matrix_invtrans_modelview0"},
    {"gl_ModelViewMatrix", "glstate_matrix_modelview0"},
};

std::string RenamedUniform(const std::string& name)
{
    for (const BuiltinRename& rename : kBuiltinUniformRenamesGLES)
        if (name == rename.glName)
            return rename.engineName;
    static const char kComparePrefix[] = "hlslcc_zcmp";
    if (name.compare(0, sizeof(kComparePrefix) - 1, kComparePrefix) == 0)
        return name.substr(sizeof(kComparePrefix) - 1);
    return name;
}

int32_t NameId(const std::string& name)
{
    FastPropertyName id;
    id.AssignFromName(name.c_str());
    return id.index;
}

bool EndsWith(const std::string& text, const char* suffix)
{
    const size_t length = std::strlen(suffix);
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

GLenum FloatMatrixType(int columns, int rows)
{
    static const GLenum kTypes[3][3] = {{GL_FLOAT_MAT2, GL_FLOAT_MAT2x3, GL_FLOAT_MAT2x4},
                                        {GL_FLOAT_MAT3x2, GL_FLOAT_MAT3, GL_FLOAT_MAT3x4},
                                        {GL_FLOAT_MAT4x2, GL_FLOAT_MAT4x3, GL_FLOAT_MAT4}};
    return kTypes[columns - 2][rows - 2];
}

struct VectorType
{
    int32_t dataType;
    int32_t components;
};
bool VectorTypeOf(GLenum type, VectorType& out)
{
    static const struct
    {
        GLenum type;
        VectorType vector;
    } kVectors[] = {
        {GL_FLOAT, {0, 1}},
        {GL_FLOAT_VEC2, {0, 2}},
        {GL_FLOAT_VEC3, {0, 3}},
        {GL_FLOAT_VEC4, {0, 4}},
        {GL_INT, {1, 1}},
        {GL_INT_VEC2, {1, 2}},
        {GL_INT_VEC3, {1, 3}},
        {GL_INT_VEC4, {1, 4}},
        {GL_BOOL, {2, 1}},
        {GL_BOOL_VEC2, {2, 2}},
        {GL_BOOL_VEC3, {2, 3}},
        {GL_BOOL_VEC4, {2, 4}},
        {GL_UNSIGNED_INT, {5, 1}},
        {GL_UNSIGNED_INT_VEC2, {5, 2}},
        {GL_UNSIGNED_INT_VEC3, {5, 3}},
        {GL_UNSIGNED_INT_VEC4, {5, 4}},
    };
    for (const auto& entry : kVectors)
        if (entry.type == type)
        {
            out = entry.vector;
            return true;
        }
    return false;
}

// Rows and columns of a float matrix type.
bool MatrixShapeOf(GLenum type, int32_t& rows, int32_t& columns)
{
    for (int c = 2; c <= 4; ++c)
        for (int r = 2; r <= 4; ++r)
            if (FloatMatrixType(c, r) == type)
            {
                rows = r;
                columns = c;
                return true;
            }
    return false;
}

int32_t SamplerDimension(GLenum type)
{
    switch (type)
    {
    case GL_SAMPLER_2D:
    case GL_SAMPLER_2D_SHADOW:
    case GL_INT_SAMPLER_2D:
    case GL_UNSIGNED_INT_SAMPLER_2D:
    case GL_SAMPLER_2D_MULTISAMPLE:
    case GL_INT_SAMPLER_2D_MULTISAMPLE:
    case GL_UNSIGNED_INT_SAMPLER_2D_MULTISAMPLE:
        return 2;
    case GL_SAMPLER_3D:
    case GL_INT_SAMPLER_3D:
    case GL_UNSIGNED_INT_SAMPLER_3D:
        return 3;
    case GL_SAMPLER_CUBE:
    case GL_SAMPLER_CUBE_SHADOW:
    case GL_INT_SAMPLER_CUBE:
    case GL_UNSIGNED_INT_SAMPLER_CUBE:
        return 4;
    case GL_SAMPLER_2D_ARRAY:
        return 5;
    case GL_SAMPLER_CUBE_MAP_ARRAY:
        return 6;
    default:
        return -1;
    }
}

bool IsImageType(GLenum type)
{
    switch (type)
    {
    case GL_IMAGE_2D:
    case GL_IMAGE_3D:
    case GL_IMAGE_CUBE:
    case GL_IMAGE_2D_ARRAY:
    case GL_INT_IMAGE_2D:
    case GL_INT_IMAGE_3D:
    case GL_INT_IMAGE_CUBE:
    case GL_INT_IMAGE_2D_ARRAY:
    case GL_UNSIGNED_INT_IMAGE_2D:
    case GL_UNSIGNED_INT_IMAGE_3D:
    case GL_UNSIGNED_INT_IMAGE_CUBE:
    case GL_UNSIGNED_INT_IMAGE_2D_ARRAY:
        return true;
    default:
        return false;
    }
}

GLint UniformProperty(GLEntryPointsGLES& gl, GLuint program, GLuint uniform, GLenum property)
{
    GLint value = -1;
    gl.glGetActiveUniformsiv(program, 1, &uniform, property, &value);
    return value;
}

// ES 3.1 answers the atomic-counter and storage-block properties only through the resource interface.
GLint ResourceProperty(GLEntryPointsGLES& gl, GLuint program, GLenum interface, GLuint index, GLenum property)
{
    GLint value = -1;
    gl.glGetProgramResourceiv(program, interface, index, 1, &property, 1, nullptr, &value);
    return value;
}

// A counter uniform waiting for the storage block of the same name.
struct PendingCounter
{
    int32_t binding;
    int32_t offset;
    std::string bufferName;
};

// Cross-compiled matrices arrive as arrays of column vectors named "hlslcc_mtx<rows>x<columns><name>".
bool ParseColumnVectorMatrix(std::string& name, GLint& arraySize, GLenum& type)
{
    static const char kPrefix[] = "hlslcc_mtx";
    constexpr size_t kPrefixLength = sizeof(kPrefix) - 1;
    if (name.size() <= kPrefixLength + 3 || name.compare(0, kPrefixLength, kPrefix) != 0)
        return false;
    const int rows = name[kPrefixLength] - '0';
    const int columns = name[kPrefixLength + 2] - '0';
    if (name[kPrefixLength + 1] != 'x' || rows < 2 || rows > 4 || columns < 2 || columns > 4)
        return false;
    type = FloatMatrixType(columns, rows);
    arraySize /= columns;
    name.erase(0, kPrefixLength + 3);
    if (arraySize == 1 && EndsWith(name, "[0]"))
        name.resize(name.size() - 3);
    return true;
}

// What one program's introspection reads and gathers: the atomic-counter buffers' bindings by index, and
// the counters waiting for the storage block they count.
struct ProgramIntrospection
{
    GLEntryPointsGLES& gl;
    GLuint program;
    GpuProgramParameters& parameters;
    GpuProgramParameters::UsedNames* usedNames;
    std::vector<int32_t> atomicBindings;
    std::vector<PendingCounter> pendingCounters;
    char nameBuffer[kMaxNameLength];
};

// Each uniform block becomes a constant buffer bound at its own index.
void IntrospectUniformBlocks(ProgramIntrospection& in)
{
    std::vector<ConstantBuffer>& buffers = in.parameters.GetConstantBuffers();
    buffers.clear();
    GLint blockCount = 0;
    in.gl.glGetProgramiv(in.program, GL_ACTIVE_UNIFORM_BLOCKS, &blockCount);
    for (GLint block = 0; block < blockCount; ++block)
    {
        GLsizei length = 0;
        in.gl.glGetActiveUniformBlockName(in.program, GLuint(block), kMaxNameLength, &length, in.nameBuffer);
        GLint size = 0;
        in.gl.glGetActiveUniformBlockiv(in.program, GLuint(block), GL_UNIFORM_BLOCK_DATA_SIZE, &size);
        const int32_t position = in.parameters.AddConstantBuffer(in.nameBuffer, size);
        buffers[size_t(position)].bindIndex = block;
        in.gl.glUniformBlockBinding(in.program, GLuint(block), GLuint(block));
    }
}

void IntrospectAtomicCounterBuffers(ProgramIntrospection& in)
{
    GLint counterBuffers = 0;
    in.gl.glGetProgramiv(in.program, GL_ACTIVE_ATOMIC_COUNTER_BUFFERS, &counterBuffers);
    for (GLint index = 0; index < counterBuffers; ++index)
    {
        const GLint binding =
            ResourceProperty(in.gl, in.program, GL_ATOMIC_COUNTER_BUFFER, GLuint(index), GL_BUFFER_BINDING);
        in.atomicBindings.push_back(binding);
        in.parameters.AddAtomicCounterBinding(binding);
    }
}

// One active uniform as a vector, matrix, texture, image or atomic-counter parameter; built-in uniforms
// and arrays not named by their first element are left out.
void IntrospectUniform(ProgramIntrospection& in, GLint uniform, const GraphicsCaps& caps, const GraphicsCapsGLES& gles)
{
    GLsizei length = 0;
    GLint arraySize = 0;
    GLenum type = 0;
    in.gl.glGetActiveUniform(in.program, GLuint(uniform), kMaxNameLength, &length, &arraySize, &type, in.nameBuffer);
    std::string name(in.nameBuffer, size_t(std::max<GLsizei>(length, 0)));
    if (name.compare(0, 3, "gl_") == 0)
        return;

    GLint location = in.gl.glGetUniformLocation(in.program, in.nameBuffer);
    int32_t blockIndex = -1;
    if (location == -1 && gles.hasUniformBuffers)
    {
        location = UniformProperty(in.gl, in.program, GLuint(uniform), GL_UNIFORM_OFFSET);
        blockIndex = UniformProperty(in.gl, in.program, GLuint(uniform), GL_UNIFORM_BLOCK_INDEX);
        if (blockIndex < 0 && caps.hasComputeShaders)
            blockIndex =
                ResourceProperty(in.gl, in.program, GL_UNIFORM, GLuint(uniform), GL_ATOMIC_COUNTER_BUFFER_INDEX);
    }

    const uint8_t matrixFlags = ParseColumnVectorMatrix(name, arraySize, type)
                                    ? kValueParamMatrix | kValueParamColumnVectors
                                    : kValueParamMatrix;
    bool endsWithIndexZero = false;
    if (IsArrayParameterName(name.c_str(), int32_t(name.size()), arraySize, &endsWithIndexZero))
    {
        if (!endsWithIndexZero)
        {
            ReportMessage(FormatToString("GLSL: unsupported array parameter '%s'", name.c_str()).c_str(), 0, __FILE__,
                          __LINE__, kLogError, 0);
            return;
        }
        name.resize(name.size() - 3);
    }
    else
    {
        arraySize = 0;
        name = RenamedUniform(name);
    }

    VectorType vector;
    int32_t rows = 0;
    int32_t columns = 0;
    const int32_t dimension = SamplerDimension(type);
    if (VectorTypeOf(type, vector))
        in.parameters.AddVectorParam(name.c_str(), location, arraySize, vector.dataType, vector.components, blockIndex,
                                     in.usedNames);
    else if (MatrixShapeOf(type, rows, columns))
        in.parameters.AddMatrixParam(name.c_str(), location, arraySize, 0, rows, columns, blockIndex, matrixFlags,
                                     in.usedNames);
    else if (dimension >= 0)
    {
        const int32_t unit = int32_t(in.parameters.GetTextureParams().size());
        in.gl.glUniform1i(location, unit);
        in.parameters.AddTextureParam(name.c_str(), unit, -1, dimension, in.usedNames);
    }
    else if (IsImageType(type))
    {
        GLint imageUnit = 0;
        in.gl.glGetUniformiv(in.program, location, &imageUnit);
        in.parameters.AddImageParam(NameId(name), imageUnit);
    }
    else if (type == GL_UNSIGNED_INT_ATOMIC_COUNTER && caps.hasComputeShaders)
    {
        if (name.size() < 9 || !EndsWith(name, "_counter"))
            return;
        const GLint bufferIndex =
            ResourceProperty(in.gl, in.program, GL_UNIFORM, GLuint(uniform), GL_ATOMIC_COUNTER_BUFFER_INDEX);
        const int32_t binding = bufferIndex >= 0 && size_t(bufferIndex) < in.atomicBindings.size()
                                    ? in.atomicBindings[size_t(bufferIndex)]
                                    : -1;
        in.pendingCounters.push_back(
            PendingCounter{binding, UniformProperty(in.gl, in.program, GLuint(uniform), GL_UNIFORM_OFFSET),
                           name.substr(0, name.size() - 8)});
    }
}

// Storage blocks by binding, each with the counter that counts it; counters whose block is not among them
// stand alone.
void IntrospectStorageBlocks(ProgramIntrospection& in)
{
    struct StorageBlock
    {
        std::string name;
        int32_t counterBinding = -1;
        int32_t counterOffset = 0;
    };
    std::map<GLint, StorageBlock> byBinding;
    GLint blockCount = 0;
    in.gl.glGetProgramInterfaceiv(in.program, GL_SHADER_STORAGE_BLOCK, GL_ACTIVE_RESOURCES, &blockCount);
    for (GLint block = 0; block < blockCount; ++block)
    {
        GLsizei length = 0;
        in.gl.glGetProgramResourceName(in.program, GL_SHADER_STORAGE_BLOCK, GLuint(block), kMaxNameLength, &length,
                                       in.nameBuffer);
        const GLint binding =
            ResourceProperty(in.gl, in.program, GL_SHADER_STORAGE_BLOCK, GLuint(block), GL_BUFFER_BINDING);
        StorageBlock entry;
        entry.name.assign(in.nameBuffer, size_t(std::max<GLsizei>(length, 0)));
        for (auto counter = in.pendingCounters.begin(); counter != in.pendingCounters.end(); ++counter)
            if (counter->bufferName == entry.name)
            {
                entry.counterBinding = counter->binding;
                entry.counterOffset = counter->offset;
                in.pendingCounters.erase(counter);
                break;
            }
        byBinding[binding] = entry;
    }
    for (const auto& [binding, entry] : byBinding)
        in.parameters.AddBufferParam(entry.name.c_str(), binding, entry.counterBinding, entry.counterOffset,
                                     in.usedNames);
    for (const PendingCounter& counter : in.pendingCounters)
        in.parameters.AddBufferParam(counter.bufferName.c_str(), -1, counter.binding, counter.offset, in.usedNames);
}
} // namespace

void GlslGpuProgramGLES::IntrospectProgram(GLuint program, GpuProgramParameters& parameters,
                                           GpuProgramParameters::UsedNames* usedNames)
{
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    ProgramIntrospection in{GetGLWrapper()->gl, program, parameters, usedNames, {}, {}, {}};
    if (gles.hasUniformBuffers)
        IntrospectUniformBlocks(in);
    if (caps.hasComputeShaders)
        IntrospectAtomicCounterBuffers(in);
    GLint uniformCount = 0;
    in.gl.glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniformCount);
    for (GLint uniform = 0; uniform < uniformCount; ++uniform)
        IntrospectUniform(in, uniform, caps, gles);
    if (caps.hasComputeShaders)
        IntrospectStorageBlocks(in);
    parameters.MakeReady();
}
