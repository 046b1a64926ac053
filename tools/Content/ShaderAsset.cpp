#include "tools/Content/ShaderAsset.h"

#include <vector>

#include "Runtime/Archive/CompressionType.h"
#include "Runtime/Archive/CompressorFactory.h"
#include "Runtime/Archive/ICompressor.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/GfxDevice/GpuProgramType.h"
#include "Runtime/Serialize/Json/JsonSourceDocument.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Serialize/TypeTreeJson.h"
#include "Runtime/Shaders/Shader.h"
#include "tools/Content/GlslProgramCheck.h"
#include "tools/Content/ProgramBlobWriter.h"

namespace shaderassetdetail
{
// Shader compiler platforms the tool writes code for: OpenGL ES 3 and 2, and Metal.
constexpr uint32_t kPlatformGLES3 = 9;
constexpr uint32_t kPlatformGLES2 = 5;
constexpr uint32_t kPlatformMetal = 14;

struct PlatformCode
{
    uint32_t platform;
    ProgramBlobWriter blob;
};

bool StringMember(const JsonSourceDocument& document, const JsonValue& object, const char* name,
                  const std::string& path, std::string& text, std::string& error)
{
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsString())
    {
        error = FormatToString("%s:%zu: a program needs the text \"%s\"", path.c_str(), document.LineOf(object), name);
        return false;
    }
    text.assign(member->value.GetString(), member->value.GetStringLength());
    return true;
}

// The optional "channels": the vertex channels (0 to 7) the program reads, each bound to an attribute
// target (12 to 27: attribute 0 to 15).
bool ChannelsMember(const JsonSourceDocument& document, const JsonValue& program, const std::string& path,
                    std::vector<ProgramBlobWriter::ChannelBinding>& channels, std::string& error)
{
    const auto listed = program.FindMember("channels");
    if (listed == program.MemberEnd())
        return true;
    if (!listed->value.IsArray())
    {
        error = FormatToString("%s:%zu: \"channels\" is a list of {\"source\", \"target\"} bindings", path.c_str(),
                               document.LineOf(listed->value));
        return false;
    }
    for (const JsonValue& binding : listed->value.GetArray())
    {
        const bool shaped = binding.IsObject() && binding.HasMember("source") && binding["source"].IsInt() &&
                            binding.HasMember("target") && binding["target"].IsInt();
        const int32_t source = shaped ? binding["source"].GetInt() : -1;
        const int32_t target = shaped ? binding["target"].GetInt() : -1;
        if (source < 0 || source > 7 || target < 12 || target > 27)
        {
            error = FormatToString("%s:%zu: a channel binding is {\"source\": 0 to 7, \"target\": 12 to 27}",
                                   path.c_str(), document.LineOf(binding));
            return false;
        }
        channels.push_back({source, target});
    }
    return true;
}

// The Metal device's program code: where the source starts, the entry function's name with its
// terminating zero, then the source.
std::string MetalCode(const std::string& function, const std::string& source)
{
    const uint32_t sourceOffset = uint32_t(4 + function.size() + 1);
    std::string code;
    for (int i = 0; i < 4; i++)
        code.push_back(char(uint8_t(sourceOffset >> (8 * i))));
    code += function;
    code.push_back('\0');
    return code + source;
}

// One program of the source: its keywords, channels and texts; "gles2" is optional.
struct ProgramSource
{
    std::vector<std::string> keywords;
    std::vector<ProgramBlobWriter::ChannelBinding> channels;
    std::string glsl, gles2, metal, metalVertex, metalFragment;
    bool hasGles2 = false;
};

bool KeywordsMember(const JsonSourceDocument& document, const JsonValue& program, const std::string& path,
                    std::vector<std::string>& keywords, std::string& error)
{
    const auto listed = program.FindMember("keywords");
    if (listed == program.MemberEnd())
        return true;
    if (!listed->value.IsArray())
    {
        error = FormatToString("%s:%zu: \"keywords\" is a list of names", path.c_str(), document.LineOf(listed->value));
        return false;
    }
    for (const JsonValue& keyword : listed->value.GetArray())
    {
        if (!keyword.IsString())
        {
            error = FormatToString("%s:%zu: a keyword is a name", path.c_str(), document.LineOf(keyword));
            return false;
        }
        keywords.emplace_back(keyword.GetString(), keyword.GetStringLength());
    }
    return true;
}

bool ReadProgram(const JsonSourceDocument& document, const JsonValue& program, const std::string& path,
                 ProgramSource& read, std::string& error)
{
    if (!program.IsObject())
    {
        error = FormatToString("%s:%zu: a program is an object", path.c_str(), document.LineOf(program));
        return false;
    }
    read.hasGles2 = program.HasMember("gles2");
    return KeywordsMember(document, program, path, read.keywords, error) &&
           ChannelsMember(document, program, path, read.channels, error) &&
           StringMember(document, program, "glsl", path, read.glsl, error) &&
           (!read.hasGles2 || StringMember(document, program, "gles2", path, read.gles2, error)) &&
           StringMember(document, program, "metal", path, read.metal, error) &&
           StringMember(document, program, "metalVertex", path, read.metalVertex, error) &&
           StringMember(document, program, "metalFragment", path, read.metalFragment, error);
}

// A program's OpenGL ES text compiles and links on Mesa; an empty text is no program of that platform.
bool CheckGlsl(GlslProgramCheck* check, const std::string& text, GlslProgramCheck::Language language,
               const char* member, const std::string& where, std::string& error)
{
    std::string failure;
    if (check == nullptr || text.empty() || check->Check(text, language, failure))
        return true;
    error = FormatToString("%s: its \"%s\" text is refused: %s", where.c_str(), member, failure.c_str());
    return false;
}

std::string ProgramName(size_t index, const std::vector<std::string>& keywords)
{
    std::string name = FormatToString("program %zu (", index);
    if (keywords.empty())
        name += "no keywords";
    for (size_t i = 0; i < keywords.size(); i++)
        name += (i == 0 ? "keywords " : " ") + keywords[i];
    return name + ")";
}

// The blobs of the platforms the tool writes code for: OpenGL ES 3, OpenGL ES 2 when the programs give it,
// Metal.
struct PlatformBlobs
{
    PlatformCode gles3{kPlatformGLES3, {}};
    PlatformCode gles2{kPlatformGLES2, {}};
    PlatformCode metal{kPlatformMetal, {}};
    bool hasGles2 = false;
};

// Each program gives entries 2i (vertex) and 2i + 1 (fragment) of every platform: GLSL ES keeps both
// stages in the vertex entry's text and leaves the fragment entry empty; Metal names each stage's function
// in one text. Either every program gives a "gles2" text or none does, so that the OpenGL ES 2 blob has
// an entry for every sub-program.
bool AddPrograms(const JsonSourceDocument& document, const JsonValue& programs, const std::string& path,
                 GlslProgramCheck* check, PlatformBlobs& blobs, std::string& error)
{
    size_t index = 0;
    for (const JsonValue& program : programs.GetArray())
    {
        ProgramSource read;
        if (!ReadProgram(document, program, path, read, error))
            return false;
        if (index == 0)
            blobs.hasGles2 = read.hasGles2;
        const std::string where = FormatToString("%s:%zu: %s", path.c_str(), document.LineOf(program),
                                                 ProgramName(index, read.keywords).c_str());
        if (read.hasGles2 != blobs.hasGles2)
        {
            error = where + ": every program of a shader gives a \"gles2\" text, or none does";
            return false;
        }
        if (!CheckGlsl(check, read.glsl, GlslProgramCheck::kGLSLES300, "glsl", where, error) ||
            !CheckGlsl(check, read.gles2, GlslProgramCheck::kGLSLES100, "gles2", where, error))
            return false;
        blobs.gles3.blob.AddEntry(kGpuProgramTypeGLSLES30, read.keywords, read.glsl, read.channels);
        blobs.gles3.blob.AddEntry(kGpuProgramTypeGLSLES30, read.keywords, std::string(), read.channels);
        blobs.gles2.blob.AddEntry(kGpuProgramTypeGLSLES20, read.keywords, read.gles2, read.channels);
        blobs.gles2.blob.AddEntry(kGpuProgramTypeGLSLES20, read.keywords, std::string(), read.channels);
        blobs.metal.blob.AddEntry(kGpuProgramTypeMetalVertex, read.keywords, MetalCode(read.metalVertex, read.metal),
                                  read.channels);
        blobs.metal.blob.AddEntry(kGpuProgramTypeMetalFragment, read.keywords,
                                  MetalCode(read.metalFragment, read.metal), read.channels);
        index++;
    }
    return true;
}

bool Compress(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& block)
{
    ICompressor* compressor = CreateCompressor(kCompressionLz4, kMemTempAlloc);
    if (compressor == nullptr)
        return false;
    block.resize(compressor->GetMaxCompressedSize(uint32_t(bytes.size())));
    uint64_t size = block.size();
    const bool compressed = compressor->Compress(bytes.data(), bytes.size(), block.data(), size, 1);
    block.resize(compressed ? size_t(size) : 0);
    compressor->~ICompressor();
    FreeWithLabel(compressor, kMemTempAlloc);
    return compressed;
}

JsonValue NumberArray(const std::vector<uint32_t>& values, JsonDocumentAllocator& allocator)
{
    JsonValue array(rapidjson::kArrayType);
    for (uint32_t value : values)
        array.PushBack(JsonValue(value), allocator);
    return array;
}

void SetMember(JsonValue& object, const char* name, JsonValue value, JsonDocumentAllocator& allocator)
{
    object.RemoveMember(name);
    object.AddMember(JsonValue(name, allocator), value, allocator);
}

bool ParseShaderSource(const char* sourcePath, JsonSourceDocument& document, std::string& error)
{
    EngineString text;
    if (!ReadTextFile(text, sourcePath))
    {
        error = FormatToString("Could not read '%s'.", sourcePath);
        return false;
    }
    if (!document.Parse(text.c_str(), text.size()))
    {
        error = FormatToString("%s:%zu: %s", sourcePath, document.ErrorLine(), document.ErrorReason());
        return false;
    }
    const JsonValue& root = document.Root();
    if (!root.IsObject() || !root.HasMember("shader") || !root["shader"].IsObject() || !root.HasMember("programs") ||
        !root["programs"].IsArray())
    {
        error = FormatToString("%s:1: a shader source is {\"shader\": {fields}, \"programs\": [programs]}", sourcePath);
        return false;
    }
    return true;
}

std::string StringOf(const JsonValue* value)
{
    return value != nullptr && value->IsString() ? std::string(value->GetString(), value->GetStringLength())
                                                 : std::string();
}
} // namespace shaderassetdetail

bool BuildShaderAsset(const char* sourcePath, GlslProgramCheck* check, TypeTree& tree, dynamic_array<uint8_t>& data,
                      std::string& error)
{
    using namespace shaderassetdetail;
    const std::string path = sourcePath;
    JsonSourceDocument document;
    if (!ParseShaderSource(sourcePath, document, error))
        return false;
    const JsonValue& root = document.Root();
    std::string reason;
    if (check != nullptr && !check->MakeReady(reason))
    {
        error = FormatToString("%s: the OpenGL ES programs cannot be checked: %s", sourcePath, reason.c_str());
        return false;
    }
    PlatformBlobs blobs;
    if (!AddPrograms(document, root["programs"], path, check, blobs, error))
        return false;

    std::vector<uint32_t> platforms, offsets, compressedLengths, decompressedLengths;
    JsonDocumentAllocator allocator;
    JsonValue blobBytes(rapidjson::kArrayType);
    uint32_t offset = 0;
    std::vector<const PlatformCode*> written = {&blobs.gles3};
    if (blobs.hasGles2)
        written.push_back(&blobs.gles2);
    written.push_back(&blobs.metal);
    for (const PlatformCode* code : written)
    {
        const std::vector<uint8_t> blob = code->blob.Write();
        std::vector<uint8_t> block;
        if (!Compress(blob, block))
        {
            error = FormatToString("%s: the program code of platform %u did not compress", sourcePath, code->platform);
            return false;
        }
        platforms.push_back(code->platform);
        offsets.push_back(offset);
        compressedLengths.push_back(uint32_t(block.size()));
        decompressedLengths.push_back(uint32_t(blob.size()));
        offset += uint32_t(block.size());
        for (uint8_t byte : block)
            blobBytes.PushBack(JsonValue(uint32_t(byte)), allocator);
    }

    JsonValue fields(root["shader"], allocator);
    SetMember(fields, "platforms", NumberArray(platforms, allocator), allocator);
    SetMember(fields, "offsets", NumberArray(offsets, allocator), allocator);
    SetMember(fields, "compressedLengths", NumberArray(compressedLengths, allocator), allocator);
    SetMember(fields, "decompressedLengths", NumberArray(decompressedLengths, allocator), allocator);
    SetMember(fields, "compressedBlob", std::move(blobBytes), allocator);

    Shader* shader =
        static_cast<Shader*>(Object::Produce(Shader::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    dynamic_array<uint8_t> defaults(kMemTempAlloc);
    GenerateTypeTree(*shader, tree, 0);
    WriteObjectToBytes(*shader, defaults, 0);
    Object::DestroyAndFree(shader);

    const TypeTreeJsonSource where{&document, path, "Shader"};
    std::vector<TypeTreeJsonReference> references;
    if (!TypeTreeJsonToData(tree, defaults.data(), defaults.size(), fields, where, data, &references, error))
        return false;
    if (!references.empty())
    {
        error = FormatToString("%s:%zu: Shader: \"%s\": a shader asset is written alone and references nothing",
                               sourcePath, references[0].line, references[0].member.c_str());
        return false;
    }
    return true;
}

bool AddShaderAsset(const char* sourcePath, GlslProgramCheck* check, int64_t localIdentifier,
                    SerializedFileWriter& writer, std::string& error)
{
    TypeTree tree(kMemTypeTree);
    dynamic_array<uint8_t> data(kMemTempAlloc);
    if (!BuildShaderAsset(sourcePath, check, tree, data, error))
        return false;
    writer.AddObjectData(localIdentifier, Shader::kClassID, tree, data);
    return true;
}

bool WriteShaderAsset(const char* sourcePath, GlslProgramCheck* check, const char* outputPath, std::string& error)
{
    SerializedFileWriter writer(SerializedFileWriter::Options{});
    if (!AddShaderAsset(sourcePath, check, 1, writer, error))
        return false;
    if (!writer.WriteToFile(outputPath))
    {
        error = FormatToString("Could not write '%s'.", outputPath);
        return false;
    }
    return true;
}

bool ReadShaderDeclarations(const char* sourcePath, ShaderDeclarations& declarations, std::string& error)
{
    using namespace shaderassetdetail;
    JsonSourceDocument document;
    if (!ParseShaderSource(sourcePath, document, error))
        return false;
    const JsonValue* fields = &document.Root()["shader"];
    const JsonValue* parsedForm = FindJsonMember(fields, "m_ParsedForm");
    declarations.name = StringOf(FindJsonMember(parsedForm, "m_Name"));
    if (declarations.name.empty())
        declarations.name = StringOf(FindJsonMember(fields, "m_Name"));
    const JsonValue* properties = FindJsonMember(FindJsonMember(parsedForm, "m_PropInfo"), "m_Props");
    if (properties == nullptr || !properties->IsArray())
        return true;
    for (const JsonValue& property : properties->GetArray())
        declarations.properties.insert(StringOf(FindJsonMember(&property, "m_Name")));
    return true;
}
