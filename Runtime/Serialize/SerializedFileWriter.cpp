#include "Runtime/Serialize/SerializedFileWriter.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Core/Utilities/StringComparison.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/SerializedFileFormat.h"
#include "Runtime/Transfer/TransferFunctions.h"
#include "Runtime/Transfer/TransferObjectService.h"

namespace serializedfilewriterdetail
{
// Appends values in one byte order.
class ByteSink
{
public:
    ByteSink(dynamic_array<uint8_t>& bytes, bool bigEndian) : m_Bytes(bytes), m_BigEndian(bigEndian) {}

    template <class T> void Put(T value)
    {
        if (m_BigEndian)
            value = ByteSwapValue(value);
        PutBytes(&value, sizeof(T));
    }
    void PutBytes(const void* data, size_t size)
    {
        const size_t at = m_Bytes.size();
        m_Bytes.resize(at + size);
        if (size != 0)
            std::memcpy(m_Bytes.data() + at, data, size);
    }
    void PutString(const std::string& text) { PutBytes(text.c_str(), text.size() + 1); }
    void AlignFrom(size_t origin, size_t alignment)
    {
        while ((m_Bytes.size() - origin) % alignment != 0)
            m_Bytes.push_back(0);
    }

private:
    dynamic_array<uint8_t>& m_Bytes;
    bool m_BigEndian;
};

// References of the written objects become (0, path id), those into an external file (its number, path
// id there); everything else is null.
class WriterObjectService : public TransferObjectService
{
public:
    WriterObjectService(const std::map<int32_t, int64_t>& paths, const std::vector<std::string>& externals,
                        TransferObjectService* previous)
        : m_Paths(paths), m_Externals(externals), m_Previous(previous)
    {
    }

    int32_t InstanceIDFromLocalFileID(int32_t, int64_t) override { return 0; }
    void LocalFileIDFromInstanceID(int32_t instanceID, int32_t& fileID, int64_t& pathID) override
    {
        fileID = 0;
        pathID = 0;
        const auto found = m_Paths.find(instanceID);
        if (found != m_Paths.end())
        {
            pathID = found->second;
            return;
        }
        PersistentManager* persistent = m_Externals.empty() || instanceID == 0 ? nullptr : PersistentManagerInstance();
        SerializedObjectIdentifier identifier;
        if (persistent == nullptr || !persistent->InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
            return;
        const std::string path = persistent->PathIDToPathName(identifier.serializedFileIndex);
        for (size_t i = 0; i < m_Externals.size(); i++)
        {
            if (CompareIgnoreCaseAscii(m_Externals[i].c_str(), path.c_str()) == 0)
            {
                fileID = static_cast<int32_t>(i + 1);
                pathID = identifier.localIdentifierInFile;
                return;
            }
        }
    }
    Object* Dereference(int32_t instanceID) override
    {
        return m_Previous != nullptr ? m_Previous->Dereference(instanceID) : nullptr;
    }
    int32_t GetInstanceID(const Object* object) override { return object != nullptr ? object->GetInstanceID() : 0; }
    const void* FindTypeByClassID(int32_t classID) override
    {
        return m_Previous != nullptr ? m_Previous->FindTypeByClassID(classID) : nullptr;
    }

private:
    const std::map<int32_t, int64_t>& m_Paths;
    const std::vector<std::string>& m_Externals;
    TransferObjectService* m_Previous;
};

template <class T> void SwapAt(uint8_t* data)
{
    T value;
    std::memcpy(&value, data, sizeof(T));
    value = ByteSwapValue(value);
    std::memcpy(data, &value, sizeof(T));
}

// Counts are read in host order: before swapping data that are in it, after swapping data that are not.
void SwapNode(const TypeTreeCursor& node, uint8_t* data, size_t size, size_t& position, bool hostOrder)
{
    const TypeTreeNode& fields = node.Node();
    if (fields.m_IsArray)
    {
        const TypeTreeCursor sizeNode = node.FirstChild();
        const TypeTreeCursor element = sizeNode.IsNull() ? TypeTreeCursor() : sizeNode.NextSibling();
        if (element.IsNull() || position + 4 > size)
            return;
        int32_t count;
        if (!hostOrder)
            SwapAt<uint32_t>(data + position);
        std::memcpy(&count, data + position, 4);
        if (hostOrder)
            SwapAt<uint32_t>(data + position);
        position += 4;
        for (int32_t i = 0; i < count && position <= size; i++)
            SwapNode(element, data, size, position, hostOrder);
    }
    else if (node.FirstChild().IsNull())
    {
        const size_t width = fields.m_ByteSize > 0 ? static_cast<size_t>(fields.m_ByteSize) : 0;
        if (position + width > size)
            return;
        if (width == 2)
            SwapAt<uint16_t>(data + position);
        else if (width == 4)
            SwapAt<uint32_t>(data + position);
        else if (width == 8)
            SwapAt<uint64_t>(data + position);
        position += width;
    }
    else
    {
        for (TypeTreeCursor child = node.FirstChild(); !child.IsNull(); child = child.NextSibling())
            SwapNode(child, data, size, position, hostOrder);
    }
    if ((fields.m_MetaFlag & kMetaAlignAfter) != 0)
        position = (position + 3) & ~size_t(3);
}

// The script a script component's data names, file-local: (0, 0) for none.
struct ScriptReference
{
    int32_t fileID = 0;
    int64_t pathID = 0;
    bool IsNull() const { return fileID == 0 && pathID == 0; }
    bool operator==(const ScriptReference&) const = default;
};

struct TypeKey
{
    int32_t classID;
    ScriptReference script;
    bool operator==(const TypeKey&) const = default;
};

// "m_Script" follows fields of fixed size; its place is the sum of theirs, as readers find it.
ScriptReference FindScriptReference(const TypeTree& tree, const dynamic_array<uint8_t>& data)
{
    size_t offset = 0;
    for (TypeTreeCursor child = tree.Root().FirstChild(); !child.IsNull(); child = child.NextSibling())
    {
        const TypeTreeNode& node = child.Node();
        if (std::strcmp(child.FieldName(), "m_Script") == 0)
        {
            ScriptReference script;
            if (offset + sizeof(int32_t) + sizeof(int64_t) > data.size())
                return ScriptReference{};
            std::memcpy(&script.fileID, data.data() + offset, sizeof(int32_t));
            std::memcpy(&script.pathID, data.data() + offset + sizeof(int32_t), sizeof(int64_t));
            return script;
        }
        if (node.m_ByteSize < 0)
            return ScriptReference{};
        offset += static_cast<size_t>(node.m_ByteSize);
        if ((node.m_MetaFlag & kMetaAlignAfter) != 0)
            offset = (offset + 3) & ~size_t(3);
    }
    return ScriptReference{};
}

void GenerateTree(Object& object, TypeTree& tree)
{
    TypeTreeTransfer transfer(tree, 0, &object, static_cast<size_t>(std::max(object.GetTypeRecord()->size, 0)));
    object.TransferTypeTree(transfer);
}

void PutTree(ByteSink& sink, const TypeTree& tree)
{
    sink.Put<uint32_t>(static_cast<uint32_t>(tree.Nodes().size()));
    sink.Put<uint32_t>(static_cast<uint32_t>(tree.StringBuffer().size()));
    for (const TypeTreeNode& node : tree.Nodes())
    {
        sink.Put(node.m_Version);
        sink.Put(node.m_Depth);
        sink.Put(node.m_IsArray);
        sink.Put(node.m_Type);
        sink.Put(node.m_Name);
        sink.Put(node.m_ByteSize);
        sink.Put(node.m_Index);
        sink.Put(node.m_MetaFlag);
    }
    sink.PutBytes(tree.StringBuffer().data(), tree.StringBuffer().size());
}
} // namespace serializedfilewriterdetail

void SwapObjectDataByTypeTree(const TypeTree& tree, uint8_t* data, size_t size)
{
    size_t position = 0;
    serializedfilewriterdetail::SwapNode(tree.Root(), data, size, position, true);
}

void SwapObjectDataToHostOrder(const TypeTree& tree, uint8_t* data, size_t size)
{
    size_t position = 0;
    serializedfilewriterdetail::SwapNode(tree.Root(), data, size, position, false);
}

SerializedFileWriter::SerializedFileWriter(const Options& options) : m_Options(options)
{
    if (m_Options.versionText.empty())
        m_Options.versionText = GetBuildVersionText();
}

void SerializedFileWriter::AddObject(int64_t pathID, Object& object)
{
    m_Objects.push_back(Entry{pathID, &object, 0});
}

void SerializedFileWriter::AddObjectData(int64_t pathID, int32_t classID, const TypeTree& tree,
                                         const dynamic_array<uint8_t>& data)
{
    m_Stored.push_back(StoredObject{classID, tree, data});
    m_Objects.push_back(Entry{pathID, nullptr, m_Stored.size() - 1});
}

// One type entry per class, and per script for script components, whose layout is their script's; in
// order of first use.
struct SerializedFileWriter::FileTypes
{
    std::vector<serializedfilewriterdetail::TypeKey> keys;
    std::vector<TypeTree> trees;
    std::vector<serializedfilewriterdetail::ScriptReference> scripts;
    std::vector<int16_t> scriptTypeIndices;
    // Each object's entry.
    std::vector<uint32_t> typeOfObject;
};

dynamic_array<uint8_t> SerializedFileWriter::Write()
{
    dynamic_array<uint8_t> file(kMemTempAlloc);
    std::sort(m_Objects.begin(), m_Objects.end(), [](const Entry& a, const Entry& b) { return a.pathID < b.pathID; });
    std::map<int32_t, int64_t> paths;
    for (size_t i = 0; i < m_Objects.size(); i++)
    {
        if (i > 0 && m_Objects[i].pathID == m_Objects[i - 1].pathID)
            return file;
        if (m_Objects[i].object != nullptr)
            paths[m_Objects[i].object->GetInstanceID()] = m_Objects[i].pathID;
    }
    std::vector<dynamic_array<uint8_t>> data = WriteObjectBytes(paths);
    FileTypes types;
    if (!CollectTypes(data, types))
        return file;
    if (m_Options.bigEndian)
    {
        for (size_t i = 0; i < m_Objects.size(); i++)
            SwapObjectDataByTypeTree(types.trees[types.typeOfObject[i]], data[i].data(), data[i].size());
    }
    uint32_t dataBytes = 0;
    const dynamic_array<uint8_t> metadata = WriteMetadata(types, data, dataBytes);

    using namespace serializedfilewriterdetail;
    const uint32_t dataOffset =
        static_cast<uint32_t>((serializedfile::kHeaderSize + metadata.size() + 15) & ~size_t(15));
    const uint32_t fileSize = dataOffset + dataBytes;
    ByteSink header(file, true);
    header.Put<uint32_t>(static_cast<uint32_t>(metadata.size()));
    header.Put<uint32_t>(fileSize);
    header.Put<uint32_t>(serializedfile::kNewestVersion);
    header.Put<uint32_t>(dataOffset);
    const uint8_t tail[4] = {static_cast<uint8_t>(m_Options.bigEndian ? 1 : 0), 0, 0, 0};
    header.PutBytes(tail, sizeof(tail));
    header.PutBytes(metadata.data(), metadata.size());
    file.resize_fill(dataOffset, 0);
    for (const dynamic_array<uint8_t>& bytes : data)
    {
        header.PutBytes(bytes.data(), bytes.size());
        header.AlignFrom(dataOffset, 8);
    }
    file.resize_fill(fileSize, 0);
    return file;
}

std::vector<dynamic_array<uint8_t>> SerializedFileWriter::WriteObjectBytes(const std::map<int32_t, int64_t>& paths)
{
    using namespace serializedfilewriterdetail;
    TransferObjectService* previous = GetTransferObjectService();
    WriterObjectService service(paths, m_Options.externals, previous);
    SetTransferObjectService(&service);
    std::vector<dynamic_array<uint8_t>> data;
    for (const Entry& entry : m_Objects)
    {
        data.emplace_back(kMemTempAlloc);
        if (entry.object != nullptr)
            WriteObjectToBytes(*entry.object, data.back(), kTransferFileLocalReferences);
        else
            data.back() = m_Stored[entry.stored].data;
    }
    SetTransferObjectService(previous);
    return data;
}

bool SerializedFileWriter::CollectTypes(const std::vector<dynamic_array<uint8_t>>& data, FileTypes& types) const
{
    using namespace serializedfilewriterdetail;
    // Each layout is generated once.
    for (size_t i = 0; i < m_Objects.size(); i++)
    {
        const Entry& entry = m_Objects[i];
        TypeKey key{entry.object != nullptr ? entry.object->GetTypeRecord()->classID : m_Stored[entry.stored].classID,
                    ScriptReference{}};
        TypeTree generated(kMemTypeTree);
        const bool isScriptComponent = key.classID == serializedfile::kPravixBehaviourClassID;
        const TypeTree* tree = entry.object != nullptr ? nullptr : &m_Stored[entry.stored].tree;
        if (isScriptComponent)
        {
            if (tree == nullptr)
            {
                GenerateTree(*entry.object, generated);
                tree = &generated;
            }
            key.script = FindScriptReference(*tree, data[i]);
        }
        auto found = std::find(types.keys.begin(), types.keys.end(), key);
        if (found == types.keys.end())
        {
            types.keys.push_back(key);
            if (tree == nullptr)
            {
                GenerateTree(*entry.object, generated);
                tree = &generated;
            }
            types.trees.push_back(*tree);
            int16_t scriptTypeIndex = -1;
            if (isScriptComponent && !key.script.IsNull())
            {
                auto script = std::find(types.scripts.begin(), types.scripts.end(), key.script);
                if (script == types.scripts.end())
                    script = types.scripts.insert(types.scripts.end(), key.script);
                scriptTypeIndex = static_cast<int16_t>(script - types.scripts.begin());
            }
            types.scriptTypeIndices.push_back(scriptTypeIndex);
            found = types.keys.end() - 1;
        }
        else if (tree != nullptr && !TypeTree::Equal(types.trees[found - types.keys.begin()].Root(), tree->Root()))
            return false;
        types.typeOfObject.push_back(static_cast<uint32_t>(found - types.keys.begin()));
    }
    return true;
}

dynamic_array<uint8_t> SerializedFileWriter::WriteMetadata(const FileTypes& types,
                                                           const std::vector<dynamic_array<uint8_t>>& data,
                                                           uint32_t& dataBytes) const
{
    using namespace serializedfilewriterdetail;
    dynamic_array<uint8_t> metadata(kMemTempAlloc);
    ByteSink sink(metadata, m_Options.bigEndian);
    sink.PutString(m_Options.versionText);
    sink.Put<uint32_t>(serializedfile::kTargetPlatform);
    sink.Put<uint8_t>(m_Options.typeTrees ? 1 : 0);
    sink.Put<int32_t>(static_cast<int32_t>(types.keys.size()));
    for (size_t i = 0; i < types.keys.size(); i++)
    {
        sink.Put<int32_t>(types.keys[i].classID);
        sink.Put<uint8_t>(0);
        sink.Put<int16_t>(types.scriptTypeIndices[i]);
        const uint32_t zeroHash[4] = {};
        if (types.keys[i].classID == serializedfile::kPravixBehaviourClassID)
            sink.PutBytes(zeroHash, sizeof(zeroHash));
        sink.PutBytes(zeroHash, sizeof(zeroHash));
        if (m_Options.typeTrees)
            PutTree(sink, types.trees[i]);
    }
    sink.Put<int32_t>(static_cast<int32_t>(m_Objects.size()));
    uint32_t byteStart = 0;
    for (size_t i = 0; i < m_Objects.size(); i++)
    {
        sink.AlignFrom(0, 4);
        sink.Put<int64_t>(m_Objects[i].pathID);
        sink.Put<uint32_t>(byteStart);
        sink.Put<uint32_t>(static_cast<uint32_t>(data[i].size()));
        sink.Put<uint32_t>(types.typeOfObject[i]);
        byteStart += static_cast<uint32_t>((data[i].size() + 7) & ~size_t(7));
    }
    sink.Put<int32_t>(static_cast<int32_t>(types.scripts.size()));
    for (const ScriptReference& script : types.scripts)
    {
        sink.Put<int32_t>(script.fileID);
        sink.AlignFrom(0, 4);
        sink.Put<int64_t>(script.pathID);
    }
    sink.Put<int32_t>(static_cast<int32_t>(m_Options.externals.size()));
    for (const std::string& external : m_Options.externals)
    {
        const uint32_t noGuid[4] = {};
        sink.PutString("");
        sink.PutBytes(noGuid, sizeof(noGuid));
        sink.Put<int32_t>(0);
        sink.PutString(external);
    }
    sink.PutString("");
    dataBytes = byteStart;
    return metadata;
}

bool SerializedFileWriter::WriteToFile(const char* path)
{
    const dynamic_array<uint8_t> bytes = Write();
    return !bytes.empty() && WriteBytesToFile(bytes.data(), bytes.size(), path);
}
