// tessaly-serialized-file-seeds: writes the seeds of the serialized-file fuzz target.
//
//     tessaly-serialized-file-seeds FOLDER
//
// The seeds are files of the asset class the target reads ("SerializeTestAsset", class 330, with a
// field of each kind): what the engine's writer makes of two such objects (a reference between them,
// one into another file) in both byte orders, with and without type trees; the same files of older
// versions, laid out byte by byte by the serialize tests' hand-made fixtures; a layout that names
// only common strings; and a few files damaged on purpose. All carry this build's version text, so
// that files without type trees get past the version check. fuzz/corpus/serialized_file is this
// program's output, and the tools tests check that it still is.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Archive/EngineVersion.h"
#include "Runtime/BaseClasses/ObjectDefines.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Serialize/tests/support/HandMadeFixtures.h"
#include "tools/SerializedFileFuzzAsset.h"

namespace serializedfileseeds
{
using serializedfilefuzz::FuzzAsset;
using serializedfilefuzz::kFuzzAssetClassID;

constexpr const char* kExternalFile = "sharedassets0.assets";
constexpr int64_t kExternalPathID = 5;

using Seed = std::pair<std::string, std::string>;

std::string Text(const dynamic_array<uint8_t>& bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

FuzzAsset& NewAsset(int32_t number, float ratio, const char* name, std::vector<int32_t> values)
{
    auto* asset = static_cast<FuzzAsset*>(
        Object::Produce(FuzzAsset::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    asset->m_Number = number;
    asset->m_Ratio = ratio;
    asset->m_Name = name;
    for (int32_t value : values)
        asset->m_Values.push_back(value);
    return *asset;
}

// The two objects as the writer lays them out: the first refers to the second, the second to an
// object of another file.
void AddWriterSeeds(std::vector<Seed>& seeds)
{
    FuzzAsset& first = NewAsset(0x01020304, 2.5f, "first", {1, 2, 3});
    FuzzAsset& second = NewAsset(-7, 0.25f, "", {});
    first.m_Other.m_InstanceID = second.GetInstanceID();
    second.m_Other.m_InstanceID =
        PersistentManagerInstance()->GetInstanceIDFromPathAndFileID(kExternalFile, kExternalPathID);
    const struct
    {
        const char* name;
        bool bigEndian;
        bool typeTrees;
    } layouts[] = {{"writer-le", false, true},
                   {"writer-be", true, true},
                   {"writer-le-bare", false, false},
                   {"writer-be-bare", true, false}};
    for (const auto& layout : layouts)
    {
        SerializedFileWriter::Options options;
        options.bigEndian = layout.bigEndian;
        options.typeTrees = layout.typeTrees;
        options.externals = {kExternalFile};
        SerializedFileWriter writer(options);
        writer.AddObject(1, first);
        writer.AddObject(2, second);
        seeds.emplace_back(layout.name, Text(writer.Write()));
    }
    Object::DestroyAndFree(&first);
    Object::DestroyAndFree(&second);
}

// A layout whose names are all common strings leaves the tree's own string table empty.
void AddCommonNamesSeed(std::vector<Seed>& seeds)
{
    TypeTree tree(kMemTypeTree);
    TypeTreeNode& root = tree.Root().Node();
    tree.SetName(root.m_Type, "int");
    tree.SetName(root.m_Name, "Base");
    root.m_ByteSize = 4;
    root.m_Index = 0;
    dynamic_array<uint8_t> data(kMemTempAlloc);
    data.resize_fill(4, 0x2a);
    SerializedFileWriter writer(SerializedFileWriter::Options{});
    writer.AddObjectData(1, kFuzzAssetClassID, tree, data);
    seeds.emplace_back("common-names-only", Text(writer.Write()));
}

// Every version the hand-made fixtures lay out besides the newest, little-endian with type trees and
// big-endian without them where the version can leave them out.
void AddOlderVersionSeeds(std::vector<Seed>& seeds)
{
    for (uint32_t version : {2u, 5u, 8u, 9u, 11u, 13u, 14u, 16u})
    {
        for (bool bigEndian : {false, true})
        {
            HandMadeFixture fixture;
            fixture.version = version;
            fixture.bigEndian = bigEndian;
            fixture.typeTrees = !bigEndian;
            seeds.emplace_back("v" + std::to_string(version) + (bigEndian ? "-be" : "-le"), Text(fixture.Build()));
        }
    }
}

uint32_t BigEndianWordAt(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; i++)
        value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

void PutLittleEndianWord(std::string& bytes, size_t at, uint32_t value)
{
    for (size_t i = 0; i < 4; i++)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// The little-endian writer file cut short or with a count far beyond its bytes. False when the file
// no longer has the layout the damage is placed by.
bool AddDamagedSeeds(std::vector<Seed>& seeds)
{
    const std::string file = seeds.front().second;
    // The header: metadata size, file size, version, data offset (big-endian words), byte order.
    constexpr size_t kHeaderSize = 20;
    const uint32_t metadataSize = BigEndianWordAt(file, 0);
    const uint32_t dataOffset = BigEndianWordAt(file, 12);
    seeds.emplace_back("damaged-cut-in-metadata", file.substr(0, kHeaderSize + metadataSize / 2));
    seeds.emplace_back("damaged-cut-in-data", file.substr(0, file.size() - 4));

    // The type count follows the version text, the target platform and the type-tree flag.
    std::string types = file;
    PutLittleEndianWord(types, kHeaderSize + std::strlen(GetBuildVersionText()) + 1 + 4 + 1, 0x7fffffffu);
    seeds.emplace_back("damaged-type-count", types);

    // The first object's m_Values count: after m_Number, m_Ratio and the name "first" (its length and
    // its five bytes aligned to eight).
    const size_t valuesCount = dataOffset + 4 + 4 + 4 + 8;
    if (valuesCount + 4 > file.size() || file.compare(valuesCount, 4, std::string("\x03\0\0\0", 4)) != 0)
        return false;
    std::string values = file;
    PutLittleEndianWord(values, valuesCount, 0x40000000u);
    seeds.emplace_back("damaged-array-count", values);
    return true;
}
} // namespace serializedfileseeds

int main(int argc, char** argv)
{
    using namespace serializedfileseeds;
    if (argc != 2)
    {
        std::fputs("usage: tessaly-serialized-file-seeds FOLDER\n", stderr);
        return 2;
    }
    serializedfilefuzz::StartObjectModelWithFuzzAsset();
    std::vector<Seed> seeds;
    AddWriterSeeds(seeds);
    if (!AddDamagedSeeds(seeds))
    {
        std::fputs("The writer's file no longer has the layout the damaged seeds are placed by.\n", stderr);
        return 1;
    }
    AddCommonNamesSeed(seeds);
    AddOlderVersionSeeds(seeds);
    const std::string folder = argv[1];
    if (!CreateDirectoryRecursive(folder.c_str()))
    {
        std::fprintf(stderr, "Could not create '%s'.\n", folder.c_str());
        return 1;
    }
    for (const auto& [name, bytes] : seeds)
    {
        const std::string path = folder + "/" + name;
        if (bytes.empty() || !WriteBytesToFile(bytes.data(), bytes.size(), path.c_str()))
        {
            std::fprintf(stderr, "Could not write '%s'.\n", path.c_str());
            return 1;
        }
    }
    std::printf("Wrote %zu seeds to '%s'.\n", seeds.size(), folder.c_str());
    return 0;
}
