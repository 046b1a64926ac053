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
#include "tools/Content/ProgramBlobWriter.h"

namespace shaderassetdetail
{
// Shader compiler platforms the tool writes code for: OpenGL ES 3 and Metal.
constexpr uint32_t kPlatformGLES3 = 9;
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

// Each program gives entries 2i (vertex) and 2i + 1 (fragment) of every platform: GLSL ES keeps both
// stages in the vertex entry's text and leaves the fragment entry empty; Metal names each stage's function
// in one text.
bool AddPrograms(const JsonSourceDocument& document, const JsonValue& programs, const std::string& path,
                 PlatformCode& gles, PlatformCode& metal, std::string& error)
{
    for (const JsonValue& program : programs.GetArray())
    {
        if (!program.IsObject())
        {
            error = FormatToString("%s:%zu: a program is an object", path.c_str(), document.LineOf(program));
            return false;
        }
        std::vector<std::string> keywords;
        const auto listed = program.FindMember("keywords");
        if (listed != program.MemberEnd())
        {
            if (!listed->value.IsArray())
            {
                error = FormatToString("%s:%zu: \"keywords\" is a list of names", path.c_str(),
                                       document.LineOf(listed->value));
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
        }
        std::vector<ProgramBlobWriter::ChannelBinding> channels;
        if (!ChannelsMember(document, program, path, channels, error))
            return false;
        std::string glsl;
        std::string metalText;
        std::string metalVertex;
        std::string metalFragment;
        if (!StringMember(document, program, "glsl", path, glsl, error) ||
            !StringMember(document, program, "metal", path, metalText, error) ||
            !StringMember(document, program, "metalVertex", path, metalVertex, error) ||
            !StringMember(document, program, "metalFragment", path, metalFragment, error))
            return false;
        gles.blob.AddEntry(kGpuProgramTypeGLSLES30, keywords, glsl, channels);
        gles.blob.AddEntry(kGpuProgramTypeGLSLES30, keywords, std::string(), channels);
        metal.blob.AddEntry(kGpuProgramTypeMetalVertex, keywords, MetalCode(metalVertex, metalText), channels);
        metal.blob.AddEntry(kGpuProgramTypeMetalFragment, keywords, MetalCode(metalFragment, metalText), channels);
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
} // namespace shaderassetdetail

bool BuildShaderAsset(const char* sourcePath, TypeTree& tree, dynamic_array<uint8_t>& data, std::string& error)
{
    using namespace shaderassetdetail;
    const std::string path = sourcePath;
    EngineString text;
    if (!ReadTextFile(text, sourcePath))
    {
        error = FormatToString("Could not read '%s'.", sourcePath);
        return false;
    }
    JsonSourceDocument document;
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

    PlatformCode gles{kPlatformGLES3, {}};
    PlatformCode metal{kPlatformMetal, {}};
    if (!AddPrograms(document, root["programs"], path, gles, metal, error))
        return false;

    std::vector<uint32_t> platforms, offsets, compressedLengths, decompressedLengths;
    JsonDocumentAllocator allocator;
    JsonValue blobBytes(rapidjson::kArrayType);
    uint32_t offset = 0;
    for (const PlatformCode* code : {&gles, &metal})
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

bool AddShaderAsset(const char* sourcePath, int64_t localIdentifier, SerializedFileWriter& writer, std::string& error)
{
    TypeTree tree(kMemTypeTree);
    dynamic_array<uint8_t> data(kMemTempAlloc);
    if (!BuildShaderAsset(sourcePath, tree, data, error))
        return false;
    writer.AddObjectData(localIdentifier, Shader::kClassID, tree, data);
    return true;
}

bool WriteShaderAsset(const char* sourcePath, const char* outputPath, std::string& error)
{
    SerializedFileWriter writer(SerializedFileWriter::Options{});
    if (!AddShaderAsset(sourcePath, 1, writer, error))
        return false;
    if (!writer.WriteToFile(outputPath))
    {
        error = FormatToString("Could not write '%s'.", outputPath);
        return false;
    }
    return true;
}
