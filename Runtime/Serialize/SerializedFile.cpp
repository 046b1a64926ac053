#include "Runtime/Serialize/SerializedFile.h"

#include <algorithm>
#include <cstring>

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Core/Utilities/StringComparison.h"
#include "Runtime/Serialize/FileCacherRead.h"
#include "Runtime/Serialize/MetadataCursor.h"
#include "Runtime/Serialize/SerializedFileFormat.h"

namespace serializedfiledetail
{
const char* const kHeaderInvalid = "Fatal error while reading file. Header is invalid!";

uint32_t BigEndianWord(const uint8_t* bytes)
{
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | uint32_t(bytes[3]);
}

bool IsZeroHash(const uint32_t (&hash)[4])
{
    return hash[0] == 0 && hash[1] == 0 && hash[2] == 0 && hash[3] == 0;
}

const ClassTypeRecord* TypeRecordOf(int32_t classID)
{
    return classID < 0 ? nullptr : FindTypeByClassID(classID);
}
} // namespace serializedfiledetail

SerializedFile::SerializedFile() = default;

SerializedFile::~SerializedFile() = default;

void SerializedFile::Release()
{
    if (m_ReferenceCount.fetch_sub(1) == 1)
        delete this;
}

const char* SerializedFile::GetPathName() const
{
    return m_Reader != nullptr ? m_Reader->GetPathName() : "";
}

int SerializedFile::InitializeRead(const char* path, size_t cacheSize, uint32_t options, uint32_t baseOffset,
                                   int64_t availableSize)
{
    m_BaseOffset = baseOffset;
    auto reader = std::make_unique<FileCacherRead>(path, cacheSize);
    const uint64_t length = reader->GetFileLength();
    m_OpenError = reader->GetOpenError();
    m_Reader = std::move(reader);
    if (m_OpenError != 0)
        return serializedfile::kReadInvalid;
    if (availableSize < 0)
        availableSize = length > baseOffset ? static_cast<int64_t>(length - baseOffset) : 0;
    // The bytes really there bound whatever the caller claims.
    const uint64_t present = length > baseOffset ? length - baseOffset : 0;
    m_AvailableSize =
        static_cast<uint32_t>(std::min<uint64_t>({static_cast<uint64_t>(availableSize), present, 0xFFFFFFFFu}));
    m_Options = options | serializedfile::kOptionAlwaysSet;
    m_BigEndian = (m_Options & serializedfile::kOptionBigEndian) != 0;
    return ReadHeader();
}

int SerializedFile::ReadHeader()
{
    using namespace serializedfiledetail;
    if (m_AvailableSize < serializedfile::kHeaderSize)
        return serializedfile::kReadInvalid;
    uint8_t header[serializedfile::kHeaderSize];
    m_Reader->DirectRead(header, m_BaseOffset, serializedfile::kHeaderSize);
    const uint32_t metadataSize = BigEndianWord(header);
    const uint32_t fileSize = BigEndianWord(header + 4);
    m_Version = BigEndianWord(header + 8);
    const uint32_t dataOffset = BigEndianWord(header + 12);
    if (metadataSize == 0xFFFFFFFFu || m_Version <= 1)
        return serializedfile::kReadInvalid;
    if (m_Version > serializedfile::kNewestVersion)
        return serializedfile::kReadVersionTooNew;

    uint64_t metadataStart;
    uint64_t metadataLength;
    uint8_t endianness;
    if (m_Version < serializedfile::kFirstVersionWithDataOffset)
    {
        if (metadataSize == 0 || metadataSize > fileSize || fileSize > m_AvailableSize)
            return serializedfile::kReadInvalid;
        m_Reader->DirectRead(&endianness, m_BaseOffset + fileSize - metadataSize, 1);
        metadataStart = uint64_t(fileSize) - metadataSize + 1;
        metadataLength = metadataSize - 1;
        m_DataOffset = 0;
        m_ObjectBound = uint64_t(fileSize) - metadataSize;
    }
    else
    {
        if (dataOffset > fileSize || fileSize > m_AvailableSize || fileSize == 0 || fileSize == 0xFFFFFFFFu)
            return serializedfile::kReadInvalid;
        // The metadata must lie inside the file, not merely be announced.
        if (uint64_t(serializedfile::kHeaderSize) + metadataSize > fileSize)
            return serializedfile::kReadInvalid;
        endianness = header[16];
        metadataStart = serializedfile::kHeaderSize;
        metadataLength = metadataSize;
        m_DataOffset = dataOffset;
        m_ObjectBound = fileSize;
    }
    if (endianness > 1)
        return serializedfile::kReadInvalid;
    m_BigEndian = endianness == 1;

    dynamic_array<uint8_t> metadata(kMemSerialization);
    if (!metadata.resize(static_cast<size_t>(metadataLength), true))
        return serializedfile::kReadInvalid;
    if (metadataLength != 0)
        m_Reader->DirectRead(metadata.data(), m_BaseOffset + metadataStart, static_cast<size_t>(metadataLength));
    MetadataCursor cursor(metadata.data(), metadata.size(), m_BigEndian);
    if (!ReadMetadata(cursor))
    {
        m_Types.clear();
        m_Objects.clear();
        m_ScriptReferences.clear();
        m_Externals.clear();
        return serializedfile::kReadInvalid;
    }
    ApplyClassFixups();
    return serializedfile::kReadSuccess;
}

bool SerializedFile::ReadMetadata(MetadataCursor& cursor)
{
    if (m_Version >= 7)
        m_VersionText = cursor.ReadString();
    if (m_Version >= 8)
    {
        m_TargetPlatform = cursor.Read<int32_t>();
        if (cursor.Failed())
            return false;
        if (m_TargetPlatform != serializedfile::kTargetPlatform)
        {
            ErrorString(FormatToString("The file can not be loaded because it was created for another build target "
                                       "that is not compatible with this platform.\n"
                                       "Please make sure to build AssetBundles using the build target platform that it "
                                       "is used by.\nFile's Build target is: %d\n",
                                       m_TargetPlatform)
                            .c_str());
            return false;
        }
    }
    m_TypeTreesPresent = m_Version >= 13 ? cursor.Read<uint8_t>() != 0 : true;

    // Before version 16 objects name their type by its raw stored class id.
    std::map<int32_t, uint32_t> typeKeys;
    const int32_t typeCount = cursor.Read<int32_t>();
    if (cursor.Failed() || !cursor.CountFits(typeCount, 4))
        return false;
    m_Types.resize(static_cast<size_t>(typeCount));
    for (int32_t i = 0; i < typeCount; i++)
    {
        int32_t rawClassID = 0;
        if (!ReadType(cursor, m_Types[i], rawClassID))
            return false;
        typeKeys[rawClassID] = static_cast<uint32_t>(i);
    }
    if (m_Version >= 7 && m_Version <= 13)
        cursor.Skip(4);

    const int32_t objectCount = cursor.Read<int32_t>();
    if (cursor.Failed() || !cursor.CountFits(objectCount, 12))
        return false;
    m_Objects.reserve(static_cast<size_t>(objectCount));
    std::vector<uint8_t> typeUsed(m_Types.size(), 0);
    for (int32_t i = 0; i < objectCount; i++)
    {
        if (!ReadObjectEntry(cursor, typeKeys, typeUsed))
            return false;
    }
    if (!CheckVersionText())
        return false;

    if (m_Version >= 11)
    {
        const int32_t scriptCount = cursor.Read<int32_t>();
        if (cursor.Failed() || !cursor.CountFits(scriptCount, 8))
            return false;
        for (int32_t i = 0; i < scriptCount && !cursor.Failed(); i++)
        {
            SerializedObjectIdentifier script;
            script.serializedFileIndex = cursor.Read<int32_t>();
            if (m_Version >= 14)
            {
                cursor.Align4();
                script.localIdentifierInFile = cursor.Read<int64_t>();
            }
            else
                script.localIdentifierInFile = cursor.Read<int32_t>();
            m_ScriptReferences.push_back(script);
        }
    }
    const int32_t externalCount = cursor.Read<int32_t>();
    if (cursor.Failed() || !cursor.CountFits(externalCount, 1))
        return false;
    for (int32_t i = 0; i < externalCount && !cursor.Failed(); i++)
    {
        FileIdentifier external;
        if (m_Version >= 6)
            cursor.ReadString();
        if (m_Version >= 5)
        {
            cursor.ReadHash(external.guid);
            external.type = cursor.Read<int32_t>();
        }
        const std::string path = cursor.ReadString();
        external.pathName.assign(path.data(), path.size());
        m_Externals.push_back(external);
    }
    if (m_Version >= 5)
        cursor.ReadString();
    return !cursor.Failed();
}

bool SerializedFile::ReadType(MetadataCursor& cursor, SerializedType& type, int32_t& rawClassID)
{
    rawClassID = cursor.Read<int32_t>();
    type.persistentClassID = m_Version < 16 && rawClassID < 0 ? serializedfile::kScriptPlaceholderClassID : rawClassID;
    type.type = serializedfiledetail::TypeRecordOf(type.persistentClassID);
    if (m_Version >= 16)
        type.stripped = cursor.Read<uint8_t>();
    if (m_Version >= 17)
        type.scriptTypeIndex = cursor.Read<int16_t>();
    if (m_Version >= 13)
    {
        if (type.persistentClassID < 0 || type.persistentClassID == serializedfile::kPravixBehaviourClassID)
            cursor.ReadHash(type.scriptID);
        cursor.ReadHash(type.oldTypeHash);
    }
    if (cursor.Failed())
        return false;
    if (!m_TypeTreesPresent)
        return true;
    type.tree = std::make_unique<TypeTree>(kMemTypeTree);
    const bool flat = m_Version == 10 || m_Version >= 12;
    if (!(flat ? ReadFlatTypeTree(cursor, *type.tree) : ReadOldTypeTree(cursor, *type.tree)) ||
        !type.tree->IsWellFormed())
    {
        type.tree.reset();
        return false;
    }
    return true;
}

bool SerializedFile::ReadFlatTypeTree(MetadataCursor& cursor, TypeTree& tree)
{
    const uint32_t nodeCount = cursor.Read<uint32_t>();
    const uint32_t stringSize = cursor.Read<uint32_t>();
    if (cursor.Failed() || uint64_t(nodeCount) * sizeof(TypeTreeNode) + stringSize > cursor.Remaining())
        return false;
    dynamic_array<TypeTreeNode>& nodes = tree.Nodes();
    nodes.clear();
    if (!nodes.resize(nodeCount, true))
        return false;
    for (TypeTreeNode& node : nodes)
    {
        node.m_Version = cursor.Read<uint16_t>();
        node.m_Depth = cursor.Read<uint8_t>();
        node.m_IsArray = cursor.Read<uint8_t>();
        node.m_Type = cursor.Read<int32_t>();
        node.m_Name = cursor.Read<int32_t>();
        node.m_ByteSize = cursor.Read<int32_t>();
        node.m_Index = cursor.Read<int32_t>();
        node.m_MetaFlag = cursor.Read<uint32_t>();
    }
    dynamic_array<char>& strings = tree.StringBuffer();
    if (!strings.resize(stringSize, true))
        return false;
    return cursor.Take(strings.data(), stringSize);
}

bool SerializedFile::ReadOldTypeTree(MetadataCursor& cursor, TypeTree& tree)
{
    return ReadOldTypeTreeNode(cursor, tree, tree.Root(), 0);
}

bool SerializedFile::ReadOldTypeTreeNode(MetadataCursor& cursor, TypeTree& tree, const TypeTreeCursor& node, int depth)
{
    if (depth >= serializedfile::kMaxOldTreeDepth)
    {
        ErrorString(serializedfiledetail::kHeaderInvalid);
        return false;
    }
    std::string typeName = cursor.ReadString();
    const std::string fieldName = cursor.ReadString();
    if (typeName == "SInt32")
        typeName = "int";
    else if (typeName == "UInt32")
        typeName = "unsigned int";
    TypeTreeNode& fields = node.Node();
    tree.SetName(fields.m_Type, typeName.c_str());
    tree.SetName(fields.m_Name, fieldName.c_str());
    fields.m_Depth = static_cast<uint8_t>(depth);
    fields.m_ByteSize = cursor.Read<int32_t>();
    if (m_Version == 2)
        cursor.Skip(4);
    fields.m_Index = m_Version != 3 ? cursor.Read<int32_t>() : -1;
    fields.m_IsArray = static_cast<uint8_t>(cursor.Read<int32_t>());
    fields.m_Version = static_cast<uint16_t>(cursor.Read<int32_t>());
    fields.m_MetaFlag = m_Version != 3 ? cursor.Read<uint32_t>() : 0;
    const uint32_t childCount = cursor.Read<uint32_t>();
    if (cursor.Failed())
        return false;
    if (childCount > static_cast<uint32_t>(serializedfile::kMaxOldTreeChildren))
    {
        ErrorString(serializedfiledetail::kHeaderInvalid);
        return false;
    }
    const int index = node.GetIndex();
    for (uint32_t i = 0; i < childCount; i++)
    {
        // The node array may move as children are added: address the parent by index.
        const TypeTreeCursor child = tree.AddChild(TypeTreeCursor(&tree, index));
        if (child.IsNull() || !ReadOldTypeTreeNode(cursor, tree, child, depth + 1))
            return false;
    }
    return true;
}

bool SerializedFile::ReadObjectEntry(MetadataCursor& cursor, std::map<int32_t, uint32_t>& typeKeys,
                                     std::vector<uint8_t>& typeUsed)
{
    ObjectInfo info;
    if (m_Version >= 14)
    {
        cursor.Align4();
        info.pathID = cursor.Read<int64_t>();
    }
    else
        info.pathID = cursor.Read<int32_t>();
    const uint32_t byteStart = cursor.Read<uint32_t>();
    info.byteSize = cursor.Read<uint32_t>();
    const uint32_t typeField = cursor.Read<uint32_t>();
    const int32_t classID = m_Version <= 15 ? cursor.Read<uint16_t>() : 0;
    if (m_Version <= 10)
        cursor.Skip(2);
    int16_t scriptTypeIndex = m_Version >= 11 && m_Version <= 16 ? cursor.Read<int16_t>() : -1;
    const uint8_t stripped = m_Version == 15 || m_Version == 16 ? cursor.Read<uint8_t>() : 0;
    if (cursor.Failed())
        return false;

    const uint64_t end = uint64_t(byteStart) + m_DataOffset + info.byteSize;
    if (end > 0xFFFFFFFFu || end > m_ObjectBound)
        return false;
    info.byteStart = byteStart + m_DataOffset;

    if (m_Version >= 16)
    {
        if (typeField >= m_Types.size())
            return false;
        info.typeIndex = typeField;
    }
    else
    {
        if (m_Types.empty())
            return false;
        const auto found = typeKeys.find(static_cast<int32_t>(typeField));
        info.typeIndex = found != typeKeys.end() ? found->second : 0;
        SerializedType& type = m_Types[info.typeIndex];
        if (type.persistentClassID == serializedfile::kScriptPlaceholderClassID)
        {
            type.persistentClassID = classID;
            type.type = serializedfiledetail::TypeRecordOf(classID);
            type.mayCompare = 0;
        }
        else if (type.persistentClassID != classID)
        {
            info.typeIndex =
                FindOrAddType(classID, type.stripped, type.scriptTypeIndex, static_cast<int32_t>(info.typeIndex));
            m_Types[info.typeIndex].mayCompare = 0;
        }
    }

    if (m_Version <= 10 && m_Types[info.typeIndex].persistentClassID == serializedfile::kPravixBehaviourClassID)
    {
        if (!ExtractScript(info, scriptTypeIndex))
        {
            ErrorString("Script extraction failure");
            return false;
        }
    }

    if (m_Version <= 16)
    {
        typeUsed.resize(m_Types.size(), 0);
        SerializedType* type = &m_Types[info.typeIndex];
        if (!typeUsed[info.typeIndex])
        {
            typeUsed[info.typeIndex] = 1;
            type->stripped = stripped;
            type->scriptTypeIndex = scriptTypeIndex;
        }
        else if (type->stripped != stripped)
        {
            ErrorString(FormatToString("Invalid serialized file. File: \"%s\"", GetPathName()).c_str());
            return false;
        }
        else if (type->scriptTypeIndex != scriptTypeIndex)
        {
            info.typeIndex =
                FindOrAddType(type->persistentClassID, stripped, scriptTypeIndex, static_cast<int32_t>(info.typeIndex));
            m_Types[info.typeIndex].mayCompare = 0;
            typeUsed.resize(m_Types.size(), 0);
            typeUsed[info.typeIndex] = 1;
        }
    }
    m_Objects.push_back(info);
    return true;
}

bool SerializedFile::ExtractScript(const ObjectInfo& info, int16_t& scriptTypeIndex)
{
    const SerializedType& type = m_Types[info.typeIndex];
    if (type.tree == nullptr)
        return false;
    int64_t offset = 0;
    TypeTreeCursor child = type.tree->Root().FirstChild();
    for (; !child.IsNull(); child = child.NextSibling())
    {
        if (child.Node().m_ByteSize == -1)
            return false;
        if (std::strcmp(child.FieldName(), "m_Script") == 0)
            break;
        offset += child.Node().m_ByteSize;
        if ((child.Node().m_MetaFlag & 0x4000) != 0)
            offset = (offset + 3) & ~int64_t(3);
    }
    // The pair must lie inside the object's own bytes.
    if (child.IsNull() || offset + 8 > static_cast<int64_t>(info.byteSize))
        return false;
    uint8_t bytes[8];
    m_Reader->DirectRead(bytes, m_BaseOffset + info.byteStart + static_cast<size_t>(offset), sizeof(bytes));
    MetadataCursor pair(bytes, sizeof(bytes), m_BigEndian);
    SerializedObjectIdentifier script;
    script.serializedFileIndex = pair.Read<int32_t>();
    script.localIdentifierInFile = pair.Read<int32_t>();
    const auto found = std::find(m_ScriptReferences.begin(), m_ScriptReferences.end(), script);
    scriptTypeIndex = static_cast<int16_t>(found - m_ScriptReferences.begin());
    if (found == m_ScriptReferences.end())
        m_ScriptReferences.push_back(script);
    return true;
}

bool SerializedFile::CheckVersionText() const
{
    if (m_Objects.empty() || m_TypeTreesPresent || (m_Options & serializedfile::kOptionBuiltinResources) != 0)
        return true;
    const size_t lineFeed = m_VersionText.find('\n');
    const bool matches = lineFeed != std::string::npos
                             ? m_VersionText.compare(lineFeed + 1, std::string::npos, "2") == 0
                             : m_VersionText == GetBuildVersionText();
    if (!matches)
    {
        ErrorString(
            (FormatToString("Invalid serialized file version. File: \"%s\". Expected version: ", GetPathName()) +
             GetBuildVersionText() + FormatToString(". Actual version: %s.", m_VersionText.c_str()))
                .c_str());
    }
    return matches;
}

void SerializedFile::ApplyClassFixups()
{
    for (ObjectInfo& info : m_Objects)
    {
        const SerializedType& type = m_Types[info.typeIndex];
        int32_t classID = type.persistentClassID;
        const int16_t script = type.scriptTypeIndex;
        bool builtinScript = false;
        if (classID == serializedfile::kPravixBehaviourClassID && script >= 0 &&
            static_cast<size_t>(script) < m_ScriptReferences.size())
        {
            const SerializedObjectIdentifier& reference = m_ScriptReferences[script];
            const int32_t external = reference.serializedFileIndex;
            if (external >= 1 && static_cast<size_t>(external) <= m_Externals.size() &&
                reference.localIdentifierInFile == serializedfile::kBuiltinScriptPathID)
            {
                const FileIdentifier& file = m_Externals[external - 1];
                const bool builtinGuid =
                    file.guid[0] == 0 && file.guid[1] == 0 && file.guid[2] == 14 && file.guid[3] == 0;
                builtinScript = builtinGuid ||
                                CompareIgnoreCaseAscii(file.pathName.c_str(), "library/tessaly default resources") == 0;
            }
        }
        if (builtinScript)
            classID = serializedfile::kBuiltinScriptClassID;
        else if (classID == 241)
            classID = 240;
        else if (classID == 243)
            classID = 273;
        else if (classID == 245)
            classID = 272;
        else if (classID == 1012)
            classID = 1011;
        if (classID != type.persistentClassID)
            info.typeIndex = FindOrAddType(classID, type.stripped, -1, static_cast<int32_t>(info.typeIndex));
    }
}

uint32_t SerializedFile::FindOrAddType(int32_t classID, uint8_t stripped, int16_t scriptTypeIndex, int32_t source)
{
    for (size_t i = 0; i < m_Types.size(); i++)
    {
        const SerializedType& type = m_Types[i];
        if (type.persistentClassID == classID && type.stripped == stripped && type.scriptTypeIndex == scriptTypeIndex &&
            (source < 0 || m_Types[source].persistentClassID == classID))
            return static_cast<uint32_t>(i);
    }
    SerializedType added;
    added.persistentClassID = classID;
    added.type = serializedfiledetail::TypeRecordOf(classID);
    added.stripped = stripped;
    added.scriptTypeIndex = scriptTypeIndex;
    if (source >= 0 && !serializedfiledetail::IsZeroHash(m_Types[source].oldTypeHash))
    {
        const SerializedType& from = m_Types[source];
        if (from.tree != nullptr)
            added.tree = std::make_unique<TypeTree>(*from.tree);
        std::memcpy(added.oldTypeHash, from.oldTypeHash, sizeof(added.oldTypeHash));
    }
    m_Types.push_back(std::move(added));
    return static_cast<uint32_t>(m_Types.size() - 1);
}

const ObjectInfo* SerializedFile::FindObject(int64_t pathID) const
{
    const auto found = std::lower_bound(m_Objects.begin(), m_Objects.end(), pathID,
                                        [](const ObjectInfo& info, int64_t id) { return info.pathID < id; });
    return found != m_Objects.end() && found->pathID == pathID ? &*found : nullptr;
}

const ClassTypeRecord* SerializedFile::GetTypeOfObject(int64_t pathID) const
{
    const ObjectInfo* info = FindObject(pathID);
    return info != nullptr ? m_Types[info->typeIndex].type : nullptr;
}

bool SerializedFile::GetObjectInfo(int64_t pathID, int32_t& classID, SerializedObjectIdentifier& scriptReference,
                                   MemLabel& label) const
{
    const ObjectInfo* info = FindObject(pathID);
    if (info == nullptr)
        return false;
    const SerializedType& type = m_Types[info->typeIndex];
    classID = type.persistentClassID;
    scriptReference = SerializedObjectIdentifier{-1, 0};
    if (type.scriptTypeIndex >= 0 && static_cast<size_t>(type.scriptTypeIndex) < m_ScriptReferences.size())
        scriptReference = m_ScriptReferences[type.scriptTypeIndex];
    label = m_ObjectMemLabel;
    return true;
}

void SerializedFile::CollectPathIDs(dynamic_array<int64_t>& result) const
{
    result.reserve(result.size() + m_Objects.size());
    for (const ObjectInfo& info : m_Objects)
    {
        const ClassTypeRecord* type = m_Types[info.typeIndex].type;
        if (type != nullptr && type->factory != nullptr)
            result.push_back(info.pathID);
    }
}
