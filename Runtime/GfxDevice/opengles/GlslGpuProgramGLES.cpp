#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/GLSLUtilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"

namespace
{
// Attribute names the cross-compilers and the hand-written shaders use, with the vertex channel each feeds.
// Table order decides the locations.
struct VertexAttributeName
{
    const char* name;
    int channel;
};
const VertexAttributeName kVertexAttributeNamesGLES[] = {
    {"_glesVertex", 0},         {"in_POSITION0", 0}, {"_glesInternalTessPos", 0}, {"in_INTERNALTESSPOS0", 0},
    {"_glesNormal", 1},         {"in_NORMAL0", 1},   {"_glesColor", 2},           {"in_COLOR0", 2},
    {"_glesMultiTexCoord0", 3}, {"in_TEXCOORD0", 3}, {"_glesMultiTexCoord1", 4},  {"in_TEXCOORD1", 4},
    {"_glesMultiTexCoord2", 5}, {"in_TEXCOORD2", 5}, {"_glesMultiTexCoord3", 6},  {"in_TEXCOORD3", 6},
    {"_glesTANGENT", 7},        {"in_TANGENT0", 7},
};

constexpr uint32_t kShadowUnset = 0x7FC00000u; // a NaN pattern no upload equals, so the first one happens

void TrimStage(std::string& text)
{
    const char* const kBlanks = " \n\t";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos)
    {
        text.clear();
        return;
    }
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// White space and the "#version"/"#extension" lines that must stay first.
size_t HeaderEnd(const std::string& text)
{
    size_t position = 0;
    while (position < text.size())
    {
        const char c = text[position];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            ++position;
        else if (text.compare(position, 4, "#ver") == 0 || text.compare(position, 4, "#ext") == 0)
        {
            const size_t lineEnd = text.find('\n', position);
            position = lineEnd == std::string::npos ? text.size() : lineEnd + 1;
        }
        else
            break;
    }
    return position;
}

std::string InsertAfterHeader(const std::string& text, const char* insertion)
{
    const size_t bodyStart = HeaderEnd(text);
    return text.substr(0, bodyStart) + insertion + text.substr(bodyStart);
}

bool UsesVertexTextures(const std::string& text)
{
    return text.find("texture2D") != std::string::npos || text.find("tex2D") != std::string::npos;
}

int32_t TopologyOfGeometryInput(GLint type)
{
    switch (type)
    {
    case GL_POINTS:
        return 5;
    case GL_LINES:
        return 3;
    case GL_LINE_STRIP:
        return 4;
    case GL_TRIANGLES:
        return 0;
    case GL_TRIANGLE_STRIP:
        return 1;
    default:
        return -1;
    }
}
} // namespace

GlslSourceStagesGLES SplitGlslSource(const std::string& source)
{
    GlslSourceStagesGLES stages;
    std::string rest = source;
    std::string remainder;
    const auto extract = [&](const char* keyword)
    {
        std::string body = ExtractIfdefSection(keyword, rest, &remainder);
        rest.swap(remainder);
        return body;
    };
    const std::string vertex = extract("VERTEX");
    const std::string fragment = extract("FRAGMENT");
    const std::string geometry = extract("GEOMETRY");
    const std::string domain = extract("DOMAIN");
    const std::string hull = extract("HULL");
    // A section of two characters or fewer is only the line breaks around an empty block.
    const auto optionalStage = [&](const std::string& body) { return body.size() > 2 ? rest + body : std::string(); };
    stages.vertex = rest + vertex;
    stages.fragment = rest + fragment;
    stages.geometry = optionalStage(geometry);
    stages.hull = optionalStage(hull);
    stages.domain = optionalStage(domain);
    for (std::string* text : {&stages.vertex, &stages.fragment, &stages.geometry, &stages.hull, &stages.domain})
        TrimStage(*text);
    return stages;
}

std::string InsertAdrenoDefine(const std::string& text)
{
    return InsertAfterHeader(text, "#define TESSALY_ADRENO_ES3 1\n");
}

std::string PatchFragmentSource(const std::string& text, int level, bool highpFragment, bool adreno)
{
    std::string patched = text;
    const bool esLevel = level >= 1 && level <= 4;
    if (esLevel && text.find("precision highp float") == std::string::npos &&
        text.find("precision mediump float") == std::string::npos)
        patched = InsertAfterHeader(text, highpFragment ? "precision highp float;\n" : "precision mediump float;\n");
    return adreno ? InsertAdrenoDefine(patched) : patched;
}

GlslGpuProgramGLES::GlslGpuProgramGLES(GpuProgramType /*type*/, const GpuProgramSource& source,
                                       GpuProgramCreateOutput& output)
{
    stage = kGpuProgramStageVertexFragment;
    if (source.size == 0)
        return;
    notSupported = true;
    int32_t& statusCell = *EnsureStatusCell(output);
    const std::string text(reinterpret_cast<const char*>(source.code), source.size);
    if (!BuildProgram(SplitGlslSource(text), statusCell))
    {
        PrintToConsole("Note: Creation of internal variant of shader '%s' failed.\n",
                       output.shaderName != nullptr ? output.shaderName : "<unknown>");
        return;
    }

    GpuProgramParameters& parameters = *EnsureParameters(output);
    GetGLWrapper()->UseProgram(program, HasTessellation());
    IntrospectProgram(program, parameters, output.usedNames);
    if (GfxDevice* device = ExecutingGfxDeviceInstance())
        for (const ConstantBuffer& buffer : parameters.GetConstantBuffers())
            device->UpdateConstantBuffer(buffer.name, buffer.size, nullptr);
    LayOutShadow(parameters);

    const int32_t maxUnits = GraphicsCapsInstance()->maxTextureUnits;
    if (int32_t(parameters.GetTextureParams().size()) > maxUnits)
    {
        PrintToConsole("Warning: Shader '%s' exceeds the number of texture image units, marking as unsupported.\n",
                       output.shaderName != nullptr ? output.shaderName : "<unknown>");
        return;
    }
    notSupported = false;
}

GlslGpuProgramGLES::~GlslGpuProgramGLES()
{
    if (GLWrapperGLES* gl = GetGLWrapper())
    {
        for (GLuint& shader : shaders)
            gl->DeleteShader(shader);
        gl->DeleteProgram(program);
    }
}

bool GlslGpuProgramGLES::HoldsBuiltinMatrix(int slot, const float* matrix, uint32_t generation)
{
    float* held = builtinMatrices[slot];
    if (builtinMatrixGenerations[slot] == generation && std::memcmp(held, matrix, sizeof(builtinMatrices[slot])) == 0)
        return true;
    std::memcpy(held, matrix, sizeof(builtinMatrices[slot]));
    builtinMatrixGenerations[slot] = generation;
    return false;
}

void GlslGpuProgramGLES::LayOutShadow(const GpuProgramParameters& parameters)
{
    uint32_t words = 0;
    const auto layOut = [&](const dynamic_array<ValueParameter>& values)
    {
        for (const ValueParameter& value : values)
        {
            uniformOffsets.push_back(words);
            words += uint32_t(value.colCount) * value.rowCount * value.ElementCount();
        }
    };
    layOut(parameters.GetValueParams());
    for (const ConstantBuffer& buffer : parameters.GetConstantBuffers())
        layOut(buffer.values);
    uniformShadow.resize_fill(words, kShadowUnset, true);
}

bool GlslGpuProgramGLES::BuildProgram(const GlslSourceStagesGLES& stages, int32_t& statusCell)
{
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    if ((!stages.geometry.empty() && !gles.hasGeometryShaders) ||
        ((!stages.hull.empty() || !stages.domain.empty()) && !gles.hasTessellationShaders))
        return false;
    GLWrapperGLES& gl = *GetGLWrapper();

    if (!stages.vertex.empty())
    {
        if (gles.hasVertexTextureUnits == 0 && UsesVertexTextures(stages.vertex))
            ReportMessage("GLES20: vprog textures are used, but not supported.\n", 0, __FILE__, __LINE__, kLogError, 0);
        else
        {
            const std::string text = gles.isAdreno ? InsertAdrenoDefine(stages.vertex) : stages.vertex;
            shaders[kSlotVertex] = gl.CreateShader(kGLStageVertex, text.c_str());
        }
    }
    if (!stages.fragment.empty())
    {
        const std::string text = PatchFragmentSource(stages.fragment, gles.level, gles.hasHighpFragment, gles.isAdreno);
        shaders[kSlotFragment] = gl.CreateShader(kGLStageFragment, text.c_str());
    }
    if (!stages.geometry.empty())
        shaders[kSlotGeometry] = gl.CreateShader(kGLStageGeometry, stages.geometry.c_str());
    if (!stages.hull.empty())
        shaders[kSlotTessControl] = gl.CreateShader(kGLStageTessControl, stages.hull.c_str());
    if (!stages.domain.empty())
        shaders[kSlotTessEvaluation] = gl.CreateShader(kGLStageTessEvaluation, stages.domain.c_str());

    bool compiled = true;
    for (GLuint& shader : shaders)
        if (shader != 0 && !gl.CheckShader(shader))
            compiled = false;
    if (!compiled)
        return false;

    program = gl.CreateGraphicsProgram(shaders[kSlotVertex], shaders[kSlotTessControl], shaders[kSlotTessEvaluation],
                                       shaders[kSlotGeometry], shaders[kSlotFragment]);
    int location = 0;
    for (const VertexAttributeName& attribute : kVertexAttributeNamesGLES)
    {
        if (stages.vertex.find(attribute.name) == std::string::npos)
            continue;
        if (location >= gles.maxVertexAttributes)
        {
            ReportMessage(FormatToString("Shader uses too many vertex attributes for this platform (max is %i)",
                                         gles.maxVertexAttributes)
                              .c_str(),
                          0, __FILE__, __LINE__, kLogError, 0);
            break;
        }
        gl.gl.glBindAttribLocation(program, GLuint(location++), attribute.name);
        statusCell |= int32_t(1u << attribute.channel);
    }
    gl.LinkProgram(program);
    if (!gl.CheckProgram(program))
        return false;

    hasVertex = true;
    hasFragment = true;
    hasGeometry = !stages.geometry.empty();
    hasTessControl = !stages.hull.empty();
    hasTessEvaluation = !stages.domain.empty();
    if (hasTessControl)
    {
        GLint vertices = 0;
        gl.gl.glGetProgramiv(program, GL_TESS_CONTROL_OUTPUT_VERTICES, &vertices);
        patchVertexCount = vertices;
    }
    if (hasGeometry)
    {
        GLint inputType = 0;
        gl.gl.glGetProgramiv(program, GL_GEOMETRY_INPUT_TYPE, &inputType);
        geometryInputTopology = TopologyOfGeometryInput(inputType);
        if (geometryInputTopology < 0)
        {
            ReportMessage("GLSL shader program has a geometry shader with unsupported primitive input type", 0,
                          __FILE__, __LINE__, kLogError | kLogDontExtractStacktrace, 0);
            gl.DeleteProgram(program);
            return false;
        }
    }
    return true;
}

GpuProgram* CreateGlslGpuProgramGLES(GpuProgramType type, const GpuProgramSource& source,
                                     GpuProgramCreateOutput& output)
{
    return new GlslGpuProgramGLES(type, source, output);
}
