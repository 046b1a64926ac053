#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/ConstantBufferSetGLES.h"
#include "Runtime/GfxDevice/opengles/DataBufferGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/tests/ConsoleCapture.h"
#include "Runtime/GfxDevice/opengles/tests/GLCallCounter.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
GLWrapperGLES& Wrapper()
{
    CreateBuiltinParamNames();
    glestest::EnsureGLESDevice();
    glestest::MainTarget();
    return GetGLESDevice()->GL();
}

// The test device runs at ES 3.0, Mesa's context offers 3.1: the introspection reads the storage
// interfaces and the device makes compute buffers while the capabilities say compute exists.
class ComputeCapsOn
{
public:
    ComputeCapsOn() : m_Had(GraphicsCapsInstance()->hasComputeShaders)
    {
        GraphicsCapsInstance()->hasComputeShaders = true;
    }
    ~ComputeCapsOn() { GraphicsCapsInstance()->hasComputeShaders = m_Had; }
    ComputeCapsOn(const ComputeCapsOn&) = delete;
    ComputeCapsOn& operator=(const ComputeCapsOn&) = delete;

private:
    bool m_Had;
};

// One program of every kind of parameter the introspection sorts: loose values, a cross-compiled matrix,
// samplers, a comparison sampler and a uniform block. The comment in the vertex section names an attribute.
const char* const kCombinedSource = R"(#version 300 es
uniform highp vec4 _Color;
uniform highp float _Cutoff;
uniform highp int _Mode;
uniform highp vec4 _Offsets[20];
uniform highp vec4 hlslcc_mtx4x4_LocalToCustom[4];
uniform highp mat3 _Rotation;
uniform lowp sampler2D _MainTex;
uniform highp sampler3D _Volume;
uniform highp sampler2DShadow hlslcc_zcmp_ShadowMap;
layout(std140) uniform TessalyPerMaterial
{
    highp vec4 _Tint;
    highp float _Gloss;
    highp vec4 _Bands[3];
    highp mat4 _Warp;
};
#ifdef VERTEX
in highp vec4 _glesVertex;
in highp vec4 _glesMultiTexCoord0;
// in_COLOR0 is fed by the vertex colours when there are any
out highp vec2 uv;
void main()
{
    uv = _glesMultiTexCoord0.xy + _Offsets[gl_VertexID % 20].xy + _Bands[gl_VertexID % 3].xy;
    vec4 p = hlslcc_mtx4x4_LocalToCustom[0] * _glesVertex.x + hlslcc_mtx4x4_LocalToCustom[1] * _glesVertex.y +
             hlslcc_mtx4x4_LocalToCustom[2] * _glesVertex.z + hlslcc_mtx4x4_LocalToCustom[3];
    gl_Position = _Warp * vec4(_Rotation * p.xyz, p.w);
}
#endif
#ifdef FRAGMENT
in highp vec2 uv;
out highp vec4 color;
void main()
{
    if (_Mode > 1 && uv.x < _Cutoff)
        discard;
    float shadow = texture(hlslcc_zcmp_ShadowMap, vec3(uv, 0.5));
    color = texture(_MainTex, uv) * _Color * _Tint * _Gloss * shadow + texture(_Volume, vec3(uv, 0.0));
}
#endif
)";

std::string NameOf(int32_t id)
{
    FastPropertyName name;
    name.index = id;
    return name.GetName();
}

// Locations are the driver's choice and left out; offsets inside a std140 block are not.
void DumpValues(std::ostringstream& out, const dynamic_array<ValueParameter>& values, bool inBlock)
{
    for (const ValueParameter& value : values)
    {
        out << (inBlock ? "  member " : "value ") << NameOf(value.name);
        if (inBlock)
            out << " offset=" << value.index;
        out << " array=" << value.arraySize << " type=" << value.dataType << " rows=" << int(value.rowCount)
            << " cols=" << int(value.colCount) << " flags=" << int(value.flags) << "\n";
    }
}

std::string DumpParameters(const GpuProgramParameters& parameters)
{
    std::ostringstream out;
    DumpValues(out, parameters.GetValueParams(), false);
    for (const ConstantBuffer& buffer : parameters.GetConstantBuffers())
    {
        out << "cbuffer " << NameOf(buffer.name) << " size=" << buffer.size << " bind=" << buffer.bindIndex
            << " kind=" << buffer.kind << "\n";
        DumpValues(out, buffer.values, true);
    }
    for (const TextureParameter& texture : parameters.GetTextureParams())
        out << "texture " << NameOf(texture.name) << " unit=" << texture.index << " sampler=" << texture.samplerIndex
            << " dim=" << texture.dimension << "\n";
    return out.str();
}

std::string ReadFixture(const char* name)
{
    std::ifstream file(std::string(TESSALY_GLES_FIXTURES) + "/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A program made the way the device makes one, with its creation output released with it.
struct BuiltProgram
{
    explicit BuiltProgram(const std::string& source, const char* shaderName = "Test/Combined")
    {
        Wrapper();
        output.shaderName = shaderName;
        const GpuProgramSource code{reinterpret_cast<const uint8_t*>(source.data()), source.size()};
        program.reset(static_cast<GlslGpuProgramGLES*>(CreateGlslGpuProgramGLES(GpuProgramType(2), code, output)));
    }
    ~BuiltProgram()
    {
        program.reset();
        DestroyCreateOutput(output);
    }
    int32_t ValuePosition(const char* name) const
    {
        FastPropertyName id;
        id.AssignFromName(name);
        const dynamic_array<ValueParameter>& values = output.parameters->GetValueParams();
        for (size_t i = 0; i < values.size(); ++i)
            if (values[i].name == id.index)
                return int32_t(i);
        return -1;
    }

    GpuProgramCreateOutput output;
    std::unique_ptr<GlslGpuProgramGLES> program;
};

// Writes value buffers by hand: loose entries, then one empty block per constant buffer, no textures and
// no buffers.
struct ValueBufferBuilder
{
    void Loose(int32_t position, uint32_t count, const std::vector<float>& data)
    {
        words.push_back((count << 16) | uint32_t(position));
        for (float value : data)
        {
            uint32_t word;
            std::memcpy(&word, &value, 4);
            words.push_back(word);
        }
    }
    const uint8_t* Finish(size_t constantBuffers, std::vector<uint32_t> blockEntries = {})
    {
        words.push_back(kValueBlockEnd);
        for (size_t i = 0; i < constantBuffers; ++i)
        {
            if (i == 0)
                words.insert(words.end(), blockEntries.begin(), blockEntries.end());
            words.push_back(kValueBlockEnd);
        }
        words.push_back(0);
        words.push_back(uint32_t(kBufferBlockEnd));
        return reinterpret_cast<const uint8_t*>(words.data());
    }
    std::vector<uint32_t> words;
};

TEST(GlslSourceSplitting, StagesGetTheCommonTextAndOptionalStagesNeedABody)
{
    struct Case
    {
        const char* source;
        const char* vertex;
        const char* fragment;
        const char* hull;
    } const cases[] = {
        {"common\n#ifdef VERTEX\nv\n#endif\n#ifdef FRAGMENT\nf\n#endif\n", "common\n\nv", "common\n\nf", ""},
        {"#ifdef VERTEX\nonly vertex\n#endif\n", "only vertex", "", ""},
        // Two characters are only the line breaks of an empty block.
        {"#ifdef VERTEX\nv\n#endif\n#ifdef HULL\n\n\n#endif\n", "v", "", ""},
        {"c\n#ifdef VERTEX\nv\n#endif\n#ifdef HULL\nhs\n#endif\n", "c\n\nv", "c", "c\n\nhs"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.source);
        const GlslSourceStagesGLES stages = SplitGlslSource(c.source);
        EXPECT_EQ(stages.vertex, c.vertex);
        EXPECT_EQ(stages.fragment, c.fragment);
        EXPECT_EQ(stages.hull, c.hull);
        EXPECT_EQ(stages.geometry, "");
    }
}

TEST(GlslSourcePatches, PrecisionAndAdrenoDefineGoBelowTheHeaderLines)
{
    const std::string source = "#version 300 es\n#extension GL_EXT_foo : enable\nout vec4 c;\n";
    EXPECT_EQ(PatchFragmentSource(source, 2, true, false),
              "#version 300 es\n#extension GL_EXT_foo : enable\nprecision highp float;\nout vec4 c;\n");
    EXPECT_EQ(PatchFragmentSource(source, 2, false, true), "#version 300 es\n#extension GL_EXT_foo : enable\n"
                                                           "#define TESSALY_ADRENO_ES3 1\n"
                                                           "precision mediump float;\nout vec4 c;\n");
    const std::string withPrecision = "#version 300 es\nprecision mediump float;\nout vec4 c;\n";
    EXPECT_EQ(PatchFragmentSource(withPrecision, 2, true, false), withPrecision);
    // Desktop levels need no precision statement.
    EXPECT_EQ(PatchFragmentSource(source, 6, true, false), source);
}

TEST(GlslGpuProgram, CombinedTextLinksOnMesaAndIntrospectsAsTheFixture)
{
    BuiltProgram built(kCombinedSource);
    ASSERT_TRUE(built.program->IsSupported());
    EXPECT_NE(built.program->Program(), 0u);
    EXPECT_EQ(built.program->stage, kGpuProgramStageVertexFragment);
    EXPECT_EQ(DumpParameters(*built.output.parameters), ReadFixture("glsl-combined-parameters.txt"));

    // Locations in table order for the names the vertex text holds; the comment's name counts too.
    ASSERT_NE(built.output.statusCell, nullptr);
    EXPECT_EQ(*built.output.statusCell, (1 << 0) | (1 << 2) | (1 << 3));
    GLEntryPointsGLES& gl = Wrapper().gl;
    EXPECT_EQ(gl.glGetAttribLocation(built.program->Program(), "_glesVertex"), 0);
    EXPECT_EQ(gl.glGetAttribLocation(built.program->Program(), "_glesMultiTexCoord0"), 2);

    // Samplers are set to their units at build time.
    const TextureParameter& volume = built.output.parameters->GetTextureParams()[1];
    GLint unit = -1;
    gl.glGetUniformiv(built.program->Program(), gl.glGetUniformLocation(built.program->Program(), "_Volume"), &unit);
    EXPECT_EQ(unit, volume.index);
}

TEST(GlslGpuProgram, ThroughTheDeviceTheFactoryBuildsEveryListedType)
{
    Wrapper();
    ASSERT_GT(GetGraphicsCapsGLES().programTypeCount, 0);
    GpuProgramCreateOutput output;
    const std::string source = kCombinedSource;
    const GpuProgramSource code{reinterpret_cast<const uint8_t*>(source.data()), source.size()};
    GpuProgram* program = ExecutingGfxDeviceInstance()->CreateGpuProgram(
        GpuProgramType(GetGraphicsCapsGLES().programTypes[0]), code, output);
    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(program->IsSupported());
    ExecutingGfxDeviceInstance()->DestroyGpuProgram(program);
    DestroyCreateOutput(output);
}

TEST(GlslGpuProgram, ABrokenStageLeavesTheProgramUnsupportedWithTheNote)
{
    ConsoleCapture console;
    LogCapture log;
    BuiltProgram built("#ifdef VERTEX\n#version 300 es\nvoid main() { gl_Position = undeclared; }\n#endif\n"
                       "#ifdef FRAGMENT\n#version 300 es\nout highp vec4 c;\nvoid main() { c = vec4(1.0); }\n#endif\n",
                       "Broken/Shader");
    EXPECT_FALSE(built.program->IsSupported());
    const std::string text = console.Text();
    EXPECT_NE(text.find("-------- Shader compilation failed"), std::string::npos) << text;
    EXPECT_NE(text.find("undeclared"), std::string::npos) << text;
    EXPECT_NE(text.find("Note: Creation of internal variant of shader 'Broken/Shader' failed.\n"), std::string::npos)
        << text;
    EXPECT_EQ(built.output.parameters, nullptr);
}

TEST(GlslGpuProgram, AttributesBeyondTheDeviceLimitStayUnboundWhileTheProgramLinks)
{
    Wrapper();
    const int32_t saved = GetGraphicsCapsGLES().maxVertexAttributes;
    GetGraphicsCapsGLES().maxVertexAttributes = 1;
    LogCapture log;
    {
        BuiltProgram built(kCombinedSource);
        EXPECT_TRUE(built.program->IsSupported());
        EXPECT_EQ(*built.output.statusCell, 1 << 0);
        EXPECT_TRUE(log.Contains("Shader uses too many vertex attributes for this platform (max is 1)"));
    }
    GetGraphicsCapsGLES().maxVertexAttributes = saved;
}

TEST(GlslGpuProgram, MoreTexturesThanUnitsMarksTheProgramUnsupported)
{
    Wrapper();
    GraphicsCaps& caps = *GraphicsCapsInstance();
    const int32_t saved = caps.maxTextureUnits;
    caps.maxTextureUnits = 2;
    ConsoleCapture console;
    {
        BuiltProgram built(kCombinedSource, "Many/Textures");
        EXPECT_FALSE(built.program->IsSupported());
        EXPECT_NE(console.Text().find("Warning: Shader 'Many/Textures' exceeds the number of texture image units, "
                                      "marking as unsupported.\n"),
                  std::string::npos);
    }
    caps.maxTextureUnits = saved;
}

TEST(GlslGpuProgramUpload, UnchangedLooseValuesSkipTheCallButLongArraysAreAlwaysSent)
{
    BuiltProgram built(kCombinedSource);
    ASSERT_TRUE(built.program->IsSupported());
    GLWrapperGLES& wrapper = Wrapper();
    const size_t buffers = built.output.parameters->GetConstantBuffers().size();
    const int32_t color = built.ValuePosition("_Color");
    const int32_t offsets = built.ValuePosition("_Offsets");
    ASSERT_GE(color, 0);
    ASSERT_GE(offsets, 0);

    TESSALY_COUNT_GL_CALLS(wrapper, glUniform4fv);
    const auto upload = [&](int32_t position, uint32_t count, float value)
    {
        ValueBufferBuilder values;
        values.Loose(position, count, std::vector<float>(size_t(count) * 4, value));
        const uint8_t* start = values.Finish(buffers);
        const uint8_t* end =
            built.program->ApplyValues(*built.output.parameters, start, GetGLESDevice()->ConstantBuffers());
        EXPECT_EQ(size_t(end - start), values.words.size() * 4);
    };
    upload(color, 1, 0.5f);
    upload(color, 1, 0.5f);
    EXPECT_EQ(glUniform4fvCounter.calls, 1);
    upload(color, 1, 0.25f);
    EXPECT_EQ(glUniform4fvCounter.calls, 2);
    upload(offsets, 20, 1.0f);
    upload(offsets, 20, 1.0f);
    EXPECT_EQ(glUniform4fvCounter.calls, 4);
}

TEST(GlslGpuProgramUpload, IntegerValuesArriveConvertedAndBlockMembersAtTheirOffsets)
{
    BuiltProgram built(kCombinedSource);
    ASSERT_TRUE(built.program->IsSupported());
    GLEntryPointsGLES& gl = Wrapper().gl;
    const GpuProgramParameters& parameters = *built.output.parameters;
    ASSERT_EQ(parameters.GetConstantBuffers().size(), 1u);
    const ConstantBuffer& block = parameters.GetConstantBuffers()[0];

    // Creating the program made its block in the device's set.
    ConstantBufferSetGLES& set = GetGLESDevice()->ConstantBuffers();
    const int32_t index = set.BindBuffer(block.name, -1, block.size);
    ASSERT_GE(index, 0);
    // The set is the device's, which a repeat of this test finds holding these values: start it zeroed
    // and uploaded.
    const std::vector<uint8_t> zeros(size_t(block.size), 0);
    set.SetBuffer(block.name, block.size, zeros.data());
    set.Commit();
    ASSERT_FALSE(set.IsDirty(index));

    // Each block member's entry: header, then one vec4 (or 64 bytes of matrix) per element.
    std::vector<uint32_t> entries;
    const auto put = [&](uint32_t position, uint32_t count, uint32_t words, float first)
    {
        entries.push_back((count << 16) | position);
        for (uint32_t i = 0; i < words; ++i)
        {
            const float value = first + float(i);
            uint32_t word;
            std::memcpy(&word, &value, 4);
            entries.push_back(word);
        }
    };
    for (size_t i = 0; i < block.values.size(); ++i)
    {
        const ValueParameter& member = block.values[i];
        put(uint32_t(i), member.ElementCount(), member.ElementBytes() / 4 * member.ElementCount(), 10.0f);
    }
    ValueBufferBuilder values;
    values.Loose(built.ValuePosition("_Mode"), 1, {3.0f});
    built.program->ApplyValues(parameters, values.Finish(1, entries), set);

    GLint mode = 0;
    gl.glGetUniformiv(built.program->Program(), gl.glGetUniformLocation(built.program->Program(), "_Mode"), &mode);
    EXPECT_EQ(mode, 3);
    EXPECT_TRUE(set.IsDirty(index));
    for (const ValueParameter& member : block.values)
    {
        SCOPED_TRACE(NameOf(member.name));
        float first;
        std::memcpy(&first, set.Data(index) + member.index, 4);
        EXPECT_EQ(first, 10.0f);
        if (member.arraySize > 0)
        {
            // Array elements sit 16 bytes apart.
            float second;
            std::memcpy(&second, set.Data(index) + member.index + 16, 4);
            EXPECT_EQ(second, 14.0f);
        }
    }
    // The draw's commit uploads and binds the block at its binding; the same values again change nothing.
    set.Commit();
    EXPECT_FALSE(set.IsDirty(index));
    EXPECT_EQ(Wrapper().UniformBufferBinding(block.bindIndex), set.Buffer(index)->Name());
    ValueBufferBuilder again;
    built.program->ApplyValues(parameters, again.Finish(1, entries), set);
    EXPECT_FALSE(set.IsDirty(index));
}

TEST(ConstantBufferSet, EqualBytesStayCleanAndABufferInUseIsReplacedOnCommit)
{
    Wrapper();
    ConstantBufferSetGLES set;
    const float initial[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    set.SetBuffer(7, 16, initial);
    const int32_t index = set.BindBuffer(7, 3, 16);
    ASSERT_EQ(index, 0);
    EXPECT_EQ(set.BindBuffer(7, 3, 32), -1); // the size is part of the key
    set.Commit();
    const GLuint first = set.Buffer(index)->Name();
    EXPECT_EQ(Wrapper().UniformBufferBinding(3), first);

    set.SetValue(index, 4, &initial[1], 4);
    EXPECT_FALSE(set.IsDirty(index));
    set.SetValue(index, 12, &initial[0], 8); // past the end: ignored
    EXPECT_FALSE(set.IsDirty(index));

    set.MarkBoundUsed();
    set.SetValue(index, 0, &initial[3], 4);
    EXPECT_TRUE(set.IsDirty(index));
    set.Commit();
    EXPECT_NE(set.Buffer(index)->Name(), first);
    EXPECT_EQ(Wrapper().UniformBufferBinding(3), set.Buffer(index)->Name());
    float stored;
    std::memcpy(&stored, set.Data(index), 4);
    EXPECT_EQ(stored, 4.0f);
}

TEST(GlslGpuProgram, StorageBlocksTakeTheirCountersAndLeftoverCountersStandAlone)
{
    Wrapper();
    const ComputeCapsOn compute;
    BuiltProgram built(R"(#version 310 es
#ifdef VERTEX
in highp vec4 _glesVertex;
void main() { gl_Position = _glesVertex; }
#endif
#ifdef FRAGMENT
layout(std430, binding = 2) buffer Particles { highp vec4 particles[]; };
layout(std430, binding = 0) buffer Lights { highp vec4 lights[]; };
layout(binding = 1, offset = 4) uniform atomic_uint Particles_counter;
layout(binding = 1, offset = 8) uniform atomic_uint Orphans_counter;
out highp vec4 color;
void main()
{
    uint a = atomicCounterIncrement(Particles_counter);
    uint b = atomicCounterIncrement(Orphans_counter);
    color = particles[a] + lights[b];
}
#endif
)");
    ASSERT_TRUE(built.program->IsSupported());
    const GpuProgramParameters& parameters = *built.output.parameters;
    std::ostringstream out;
    for (const BufferParameter& buffer : parameters.GetBufferParams())
        out << NameOf(buffer.name) << " " << buffer.index << " " << buffer.counterIndex << " " << buffer.counterOffset
            << "\n";
    EXPECT_EQ(out.str(), "Lights 0 -1 0\nParticles 2 1 4\nOrphans -1 1 8\n");
    ASSERT_EQ(parameters.GetAtomicCounterBindings().size(), 1u);
    EXPECT_EQ(parameters.GetAtomicCounterBindings()[0], 1);
}
} // namespace

namespace
{
// The value buffer's buffer entries bind compute buffers at their parameters' bindings, counters
// included; an entry without a buffer binds nothing.
TEST(GlslGpuProgramUpload, BufferEntriesBindTheirComputeBuffers)
{
    Wrapper();
    const ComputeCapsOn compute;
    BuiltProgram built(R"(#version 310 es
#ifdef VERTEX
in highp vec4 _glesVertex;
void main() { gl_Position = _glesVertex; }
#endif
#ifdef FRAGMENT
layout(std430, binding = 2) buffer Particles { highp vec4 particles[]; };
layout(std430, binding = 0) buffer Lights { highp vec4 lights[]; };
layout(binding = 1, offset = 4) uniform atomic_uint Particles_counter;
out highp vec4 color;
void main() { color = particles[atomicCounterIncrement(Particles_counter)] + lights[0]; }
#endif
)");
    ASSERT_TRUE(built.program->IsSupported());
    GfxDeviceGLES& device = *GetGLESDevice();
    device.CreateComputeBuffer(31, 4, 16, 0);
    device.CreateComputeBuffer(32, 4, 16, 2);

    // Lights (position 0) has no buffer, Particles (position 1) gets buffer 32 with its counter.
    ValueBufferBuilder values;
    values.Finish(0);
    values.words.pop_back();
    values.words.insert(values.words.end(), {0, 0, 1, 32, uint32_t(kBufferBlockEnd)});
    GLEntryPointsGLES& gl = device.GL().gl;
    gl.glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 0, 0);
    const uint8_t* start = reinterpret_cast<const uint8_t*>(values.words.data());
    const uint8_t* end = built.program->ApplyValues(*built.output.parameters, start, device.ConstantBuffers());
    EXPECT_EQ(size_t(end - start), values.words.size() * 4);

    GLint bound = -1;
    gl.glGetIntegeri_v(GL_SHADER_STORAGE_BUFFER_BINDING, 2, &bound);
    EXPECT_EQ(uintptr_t(bound), uintptr_t(device.GetNativeComputeBufferPointer(32)));
    gl.glGetIntegeri_v(GL_SHADER_STORAGE_BUFFER_BINDING, 0, &bound);
    EXPECT_EQ(bound, 0);
    gl.glGetIntegeri_v(GL_ATOMIC_COUNTER_BUFFER_BINDING, 1, &bound);
    EXPECT_NE(bound, 0);
    device.DestroyComputeBuffer(31);
    device.DestroyComputeBuffer(32);
}
} // namespace
