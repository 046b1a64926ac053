#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/TypeTreeJson.h"
#include "Runtime/Shaders/ProgramBlob.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Transfer/MemoryCacheReader.h"
#include "tools/Content/GlslProgramCheck.h"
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
    EXPECT_TRUE(BuildShaderAsset(source.c_str(), nullptr, tree, data, error)) << error;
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

// Program texts that compile: each stage in its section. The OpenGL ES 2 fragment stage declares no
// precision, which the device's patch gives it.
const char* const kGlsl = "#version 300 es\n#ifdef VERTEX\nin highp vec4 _glesVertex;\n"
                          "void main() { gl_Position = _glesVertex; }\n#endif\n"
                          "#ifdef FRAGMENT\nout lowp vec4 color;\nvoid main() { color = vec4(1.0); }\n#endif\n";
const char* const kGles2 = "#version 100\n#ifdef VERTEX\nattribute highp vec4 _glesVertex;\n"
                           "void main() { gl_Position = _glesVertex; }\n#endif\n"
                           "#ifdef FRAGMENT\nvoid main() { vec4 color = vec4(0.5); gl_FragColor = color; }\n#endif\n";

std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text)
    {
        if (c == '\n')
            quoted += "\\n";
        else if (c == '"' || c == '\\')
            quoted += std::string("\\") + c;
        else
            quoted += c;
    }
    return quoted + "\"";
}

// One program on one line: its keywords, its GLSL ES 3 text and, when given, its GLSL ES 1.00 text.
struct ProgramText
{
    std::string keywords;
    std::string glsl;
    const char* gles2;
};

// A shader source whose program i is on line 3 + i.
std::string WriteShaderSource(const std::string& name, const std::vector<ProgramText>& programs)
{
    std::string text = "{\"shader\": {},\n \"programs\": [\n";
    for (size_t i = 0; i < programs.size(); i++)
    {
        text += "{\"keywords\": [" + programs[i].keywords + "], \"glsl\": " + Quoted(programs[i].glsl);
        if (programs[i].gles2 != nullptr)
            text += ", \"gles2\": " + Quoted(programs[i].gles2);
        text += ", \"metal\": \"\", \"metalVertex\": \"v\", \"metalFragment\": \"f\"}";
        text += i + 1 < programs.size() ? ",\n" : "\n";
    }
    text += "]}\n";
    const std::string path = testing::TempDir() + name;
    FILE* file = std::fopen(path.c_str(), "w");
    EXPECT_NE(file, nullptr);
    if (file != nullptr)
    {
        std::fputs(text.c_str(), file);
        std::fclose(file);
    }
    return path;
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
        EXPECT_FALSE(BuildShaderAsset(path.c_str(), nullptr, tree, data, error));
        EXPECT_NE(error.find(path + ":3: "), std::string::npos) << error;
        EXPECT_NE(error.find("channel"), std::string::npos) << error;
        std::remove(path.c_str());
    }
}

// What the tool accepts, the OpenGL ES device builds: the sample's shaders all compile on Mesa, split and
// patched as the device does it, and the one meant not to compile is named with its program and stage.
TEST(ShaderAsset, EveryContentShaderCompilesOnMesaButTheUncompilableOne)
{
    GlslProgramCheck check;
    const std::filesystem::path folder = std::string(TESSALY_CONTENT_DIR) + "/Shaders";
    size_t built = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    {
        const std::string path = entry.path().string();
        if (!path.ends_with(".shader.json"))
            continue;
        SCOPED_TRACE(path);
        TypeTree tree(kMemTypeTree);
        dynamic_array<uint8_t> data(kMemTempAlloc);
        std::string error;
        const bool accepted = BuildShaderAsset(path.c_str(), &check, tree, data, error);
        if (!path.ends_with("/Uncompilable.shader.json"))
        {
            EXPECT_TRUE(accepted) << error;
            built++;
            continue;
        }
        EXPECT_FALSE(accepted);
        EXPECT_NE(error.find(path + ":"), std::string::npos) << error;
        EXPECT_NE(error.find(": program 0 (no keywords): its \"glsl\" text is refused: the fragment stage does not "
                             "compile: "),
                  std::string::npos)
            << error;
        EXPECT_NE(error.find("undeclaredTint"), std::string::npos) << error;
        TypeTree uncheckedTree(kMemTypeTree);
        dynamic_array<uint8_t> unchecked(kMemTempAlloc);
        EXPECT_TRUE(BuildShaderAsset(path.c_str(), nullptr, uncheckedTree, unchecked, error)) << error;
    }
    EXPECT_GE(built, 10u);
}

// A failing program is named with its line, index, keywords and text, the stage or link that fails and the
// compiler's log.
TEST(ShaderAsset, ProgramsThatDoNotBuildOnMesaAreRefusedWithTheirStage)
{
    const std::string badVertex =
        std::string(kGlsl).replace(std::string(kGlsl).find("_glesVertex; }"), 14, "missingPosition; }");
    const std::string badLink = "#version 300 es\n#ifdef VERTEX\nin highp vec4 _glesVertex;\n"
                                "void main() { gl_Position = _glesVertex; }\n#endif\n#ifdef FRAGMENT\n"
                                "in highp vec4 fromVertex;\nout lowp vec4 color;\nvoid main() { color = fromVertex; }\n"
                                "#endif\n";
    const std::string badGles2 =
        std::string(kGles2).replace(std::string(kGles2).find("= color;"), 8, "= missingColor;");
    const struct
    {
        std::vector<ProgramText> programs;
        std::vector<std::string> named;
    } cases[] = {
        {{{"", kGlsl, nullptr}, {"\"FOG\", \"SHADOWS\"", badVertex, nullptr}},
         {":4: program 1 (keywords FOG SHADOWS): its \"glsl\" text is refused: the vertex stage does not compile: ",
          "missingPosition"}},
        {{{"", badLink, nullptr}},
         {":3: program 0 (no keywords): its \"glsl\" text is refused: the vertex and fragment stages do not link: ",
          "fromVertex"}},
        {{{"", kGlsl, kGles2}, {"", kGlsl, badGles2.c_str()}},
         {":4: program 1 (no keywords): its \"gles2\" text is refused: the fragment stage does not compile: ",
          "missingColor"}},
        {{{"", kGlsl, kGles2}, {"\"FOG\"", kGlsl, nullptr}},
         {":4: program 1 (keywords FOG): every program of a shader gives a \"gles2\" text, or none does"}},
    };
    GlslProgramCheck check;
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.named[0]);
        const std::string path = WriteShaderSource("refused.shader.json", entry.programs);
        TypeTree tree(kMemTypeTree);
        dynamic_array<uint8_t> data(kMemTempAlloc);
        std::string error;
        EXPECT_FALSE(BuildShaderAsset(path.c_str(), &check, tree, data, error));
        EXPECT_EQ(error.find(path + ":"), 0u) << error;
        for (const std::string& text : entry.named)
            EXPECT_NE(error.find(text), std::string::npos) << error;
        std::remove(path.c_str());
    }
}

// Programs with "gles2" texts give a platform-5 blob between the OpenGL ES 3 and the Metal ones, which an
// OpenGL ES 2 device (renderer 8) reads: entry 2i holds program i's text, of the GLSL ES 1.00 program type.
TEST(ShaderAsset, Gles2TextsGiveTheBlobAnOpenGLES2DeviceReads)
{
    const std::string second = std::string(kGles2) + "// the second program\n";
    const std::string path = WriteShaderSource("gles2.shader.json", {{"", kGlsl, kGles2}, {"", kGlsl, second.c_str()}});
    GlslProgramCheck check;
    TypeTree tree(kMemTypeTree);
    dynamic_array<uint8_t> data(kMemTempAlloc);
    std::string error;
    ASSERT_TRUE(BuildShaderAsset(path.c_str(), &check, tree, data, error)) << error;
    JsonDocumentAllocator allocator;
    JsonValue fields;
    ASSERT_TRUE(TypeTreeDataToJson(tree, data.data(), data.size(), fields, allocator, error)) << error;
    std::vector<uint32_t> platforms;
    for (const JsonValue& platform : fields["platforms"].GetArray())
        platforms.push_back(platform.GetUint());
    EXPECT_EQ(platforms, (std::vector<uint32_t>{9, 5, 14}));

    Shader* gles2 = ReadAsset(kGfxRendererOpenGLES20, path);
    ASSERT_EQ(ProgramBlob::EntryCount(gles2->GetProgramBlob()), 4u);
    int32_t type = 0;
    EXPECT_EQ(EntryCode(*gles2, 2, type), second);
    EXPECT_EQ(type, kGpuProgramTypeGLSLES20);
    EXPECT_EQ(EntryCode(*gles2, 3, type), "");
    Object::DestroyAndFree(gles2);
    Shader* gles3 = ReadAsset(kGfxRendererOpenGLES3x, path);
    EXPECT_EQ(EntryCode(*gles3, 2, type), kGlsl);
    EXPECT_EQ(type, kGpuProgramTypeGLSLES30);
    Object::DestroyAndFree(gles3);
    std::remove(path.c_str());
}
