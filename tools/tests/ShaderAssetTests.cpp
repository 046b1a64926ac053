#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "Platform/iOS/GLES/EAGLContext.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Shaders/ProgramBlob.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Transfer/MemoryCacheReader.h"
#include "tools/Content/ShaderAsset.h"

namespace
{
const std::string kSource = std::string(TESSALY_CONTENT_DIR) + "/Shaders/UnlitColor.shader.json";
const std::string kKeywordSource = std::string(TESSALY_CONTENT_DIR) + "/Shaders/Tests/KeywordColor.shader.json";

// The asset read back as the player reads it on a device of the renderer.
Shader* ReadAsset(GfxDeviceRenderer renderer, const std::string& source = kSource)
{
    TypeTree tree(kMemTypeTree);
    dynamic_array<uint8_t> data(kMemTempAlloc);
    std::string error;
    EXPECT_TRUE(BuildShaderAsset(source.c_str(), tree, data, error)) << error;
    TestGfxDevice device(renderer);
    RegisterExecutingDevice(&device);
    auto* shader =
        static_cast<Shader*>(Object::Produce(Shader::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    MemoryCacheReader reader(data);
    SafeReadTransfer transfer(0, kMemBaseObject);
    transfer.SetStoredType(tree);
    transfer.InitRead(reader, 0, data.size());
    shader->TransferSafeRead(transfer);
    EXPECT_EQ(transfer.End(), data.size());
    RegisterExecutingDevice(nullptr);
    return shader;
}

std::unique_ptr<SerializedSubProgram> Entry(const Shader& shader, uint32_t index)
{
    const uint8_t* entry = nullptr;
    size_t size = 0;
    EXPECT_TRUE(ProgramBlob::GetEntry(shader.GetProgramBlob(), index, entry, size));
    return entry != nullptr ? ProgramBlob::ParseEntry(entry, size) : nullptr;
}

std::string EntryCode(const Shader& shader, uint32_t index, int32_t& type)
{
    const uint8_t* entry = nullptr;
    size_t size = 0;
    EXPECT_TRUE(ProgramBlob::GetEntry(shader.GetProgramBlob(), index, entry, size));
    type = ProgramBlob::ReadEntryType(entry, size);
    const auto record = ProgramBlob::ParseEntry(entry, size);
    EXPECT_NE(record, nullptr);
    return record != nullptr ? std::string(record->m_Code.begin(), record->m_Code.end()) : std::string();
}

GLuint CompileStage(GLenum stage, const std::string& text)
{
    const GLuint shader = glCreateShader(stage);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    EXPECT_EQ(compiled, GL_TRUE) << log;
    return shader;
}
} // namespace

TEST(ShaderAsset, TheSampleShaderReadsBackWithTheRunningPlatformsProgramBlob)
{
    Shader* gles = ReadAsset(kGfxRendererOpenGLES3x);
    ASSERT_NE(gles->GetParsedForm(), nullptr);
    EXPECT_EQ(gles->GetParsedForm()->m_Name, "Tessaly/Unlit Color");
    ASSERT_EQ(gles->GetParsedForm()->m_SubShaders.size(), 1u);
    const SerializedPass& pass = gles->GetParsedForm()->m_SubShaders[0].m_Passes.at(0);
    EXPECT_EQ(pass.m_Programs[1].m_SubPrograms.at(0).m_BlobIndex, 0u);
    EXPECT_EQ(pass.m_Programs[2].m_SubPrograms.at(0).m_BlobIndex, 1u);
    EXPECT_TRUE(gles->m_ShaderIsBaked);
    EXPECT_EQ(ProgramBlob::EntryCount(gles->GetProgramBlob()), 2u);
    int32_t type = 0;
    const std::string vertex = EntryCode(*gles, 0, type);
    EXPECT_EQ(type, kGpuProgramTypeGLSLES30);
    EXPECT_NE(vertex.find("#ifdef VERTEX"), std::string::npos);
    EXPECT_NE(vertex.find("#ifdef FRAGMENT"), std::string::npos);
    EXPECT_EQ(EntryCode(*gles, 1, type), "") << "both stages are in the vertex entry";
    Object::DestroyAndFree(gles);

    Shader* metal = ReadAsset(kGfxRendererMetal);
    const std::string metalVertex = EntryCode(*metal, 0, type);
    EXPECT_EQ(type, kGpuProgramTypeMetalVertex);
    EXPECT_EQ(metalVertex.substr(4, 6), std::string("vmain\0", 6));
    EXPECT_NE(metalVertex.find("vertex float4 vmain"), std::string::npos);
    EntryCode(*metal, 1, type);
    EXPECT_EQ(type, kGpuProgramTypeMetalFragment);
    Object::DestroyAndFree(metal);
}

// The GLSL ES entry is what the OpenGL ES device compiles: each stage is its section, defined after the
// version line.
TEST(ShaderAsset, TheGLSLEntryCompilesOnMesa)
{
    Shader* shader = ReadAsset(kGfxRendererOpenGLES3x);
    int32_t type = 0;
    const std::string code = EntryCode(*shader, 0, type);
    Object::DestroyAndFree(shader);
    const size_t versionEnd = code.find('\n') + 1;
    ASSERT_EQ(code.substr(0, versionEnd), "#version 300 es\n");

    const std::shared_ptr<ios::EAGLContext> context = ios::EAGLContext::Create(ios::kEAGLRenderingAPIOpenGLES3);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(ios::EAGLContext::SetCurrentContext(context));
    const GLuint vertex =
        CompileStage(GL_VERTEX_SHADER, code.substr(0, versionEnd) + "#define VERTEX\n" + code.substr(versionEnd));
    const GLuint fragment =
        CompileStage(GL_FRAGMENT_SHADER, code.substr(0, versionEnd) + "#define FRAGMENT\n" + code.substr(versionEnd));
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    glDeleteProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    ios::EAGLContext::SetCurrentContext(nullptr);
}

// A program's channel bindings go into each of its entries on every platform, with the channels' mask;
// a binding that names no vertex channel or no attribute is refused with its line.
TEST(ShaderAsset, ChannelBindingsGoIntoEveryEntryAndMalformedOnesAreRefused)
{
    for (GfxDeviceRenderer renderer : {kGfxRendererOpenGLES3x, kGfxRendererMetal})
    {
        Shader* shader = ReadAsset(renderer, kKeywordSource);
        ASSERT_EQ(ProgramBlob::EntryCount(shader->GetProgramBlob()), 4u);
        for (uint32_t index = 0; index < 4; index++)
        {
            const auto record = Entry(*shader, index);
            ASSERT_NE(record, nullptr) << index;
            EXPECT_EQ(record->m_Channels.m_SourceMap, 5u) << index;
            ASSERT_EQ(record->m_Channels.m_Channels.size(), 2u) << index;
            EXPECT_EQ(record->m_Channels.m_Channels[1], (ShaderBindChannel{2, 13})) << index;
        }
        Object::DestroyAndFree(shader);
    }
    Shader* unlit = ReadAsset(kGfxRendererMetal);
    const auto plain = Entry(*unlit, 0);
    Object::DestroyAndFree(unlit);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->m_Channels.m_SourceMap, 1u) << "the sample shader reads positions alone";

    for (const char* channels :
         {"{}", "[{\"source\": 8, \"target\": 12}]", "[{\"source\": 0, \"target\": 11}]", "[{\"source\": 0}]"})
    {
        SCOPED_TRACE(channels);
        const std::string path = testing::TempDir() + "channels.shader.json";
        FILE* file = std::fopen(path.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fprintf(file,
                     "{\"shader\": {},\n \"programs\": [{\"keywords\": [],\n \"channels\": %s,\n"
                     " \"glsl\": \"\", \"metal\": \"\", \"metalVertex\": \"v\", \"metalFragment\": \"f\"}]}\n",
                     channels);
        std::fclose(file);
        TypeTree tree(kMemTypeTree);
        dynamic_array<uint8_t> data(kMemTempAlloc);
        std::string error;
        EXPECT_FALSE(BuildShaderAsset(path.c_str(), tree, data, error));
        EXPECT_NE(error.find(path + ":3: "), std::string::npos) << error;
        EXPECT_NE(error.find("channel"), std::string::npos) << error;
        std::remove(path.c_str());
    }
}
