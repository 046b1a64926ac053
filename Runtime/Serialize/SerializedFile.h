#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ClassTypeRecord.h"
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Transfer/TypeTree.h"

class CacheReaderBase;
class MetadataCursor;
class Object;

// A stored object reference: a file index and the object's path id inside that file.
struct SerializedObjectIdentifier
{
    int32_t serializedFileIndex = -1;
    int64_t localIdentifierInFile = 0;

    friend bool operator==(const SerializedObjectIdentifier&, const SerializedObjectIdentifier&) = default;
    friend bool operator<(const SerializedObjectIdentifier& a, const SerializedObjectIdentifier& b)
    {
        return a.serializedFileIndex != b.serializedFileIndex ? a.serializedFileIndex < b.serializedFileIndex
                                                              : a.localIdentifierInFile < b.localIdentifierInFile;
    }
};

// Another serialized file named by this one.
struct FileIdentifier
{
    EngineString pathName;
    int32_t type = 0;
    uint32_t guid[4] = {};
};

struct SerializedType
{
    int32_t persistentClassID = -1;
    const ClassTypeRecord* type = nullptr;
    uint32_t scriptID[4] = {};
    uint32_t oldTypeHash[4] = {};
    uint8_t stripped = 0;
    uint8_t mayCompare = 1;
    int16_t scriptTypeIndex = -1;
    std::unique_ptr<TypeTree> tree;
    // -1 not yet compared with the class's current tree, 0 equal, 1 different.
    int32_t treeState = -1;
};

struct ObjectInfo
{
    int64_t pathID = 0;
    // From the base offset: the stored byte start plus the data offset.
    uint32_t byteStart = 0;
    uint32_t byteSize = 0;
    uint32_t typeIndex = 0;
};

// One opened serialized file: its types, objects, script references and externals, and the reader of
// its bytes. No lock of its own: every call runs under the persistent manager's main lock. Everything
// in the header and metadata is checked against the bytes that are there before it is used; a file
// that fails any check is refused whole.
class SerializedFile
{
public:
    SerializedFile();
    SerializedFile(const SerializedFile&) = delete;
    SerializedFile& operator=(const SerializedFile&) = delete;

    // 0 success, 1 the file's version is newer than this build reads, -1 invalid (also when the file
    // cannot be opened: GetOpenError then tells why). An available size of -1 means the rest of the
    // file from the base offset.
    int InitializeRead(const char* path, size_t cacheSize, uint32_t options, uint32_t baseOffset,
                       int64_t availableSize);
    // The system's error number (errno) of the failed open behind InitializeRead, 0 when it opened.
    int GetOpenError() const { return m_OpenError; }

    const ClassTypeRecord* GetTypeOfObject(int64_t pathID) const;
    bool HasObject(int64_t pathID) const { return FindObject(pathID) != nullptr; }
    bool GetObjectInfo(int64_t pathID, int32_t& classID, SerializedObjectIdentifier& scriptReference,
                       MemLabel& label) const;
    // Objects of classes this build cannot produce are left out.
    void CollectPathIDs(dynamic_array<int64_t>& result) const;
    int64_t GetHighestPathID() const { return m_Objects.empty() ? 0 : m_Objects.back().pathID; }
    void AddExternal(const FileIdentifier& identifier) { m_Externals.push_back(identifier); }

    // Fills an already created object from the file; nothing happens for an unknown path id.
    void ReadObject(int64_t pathID, int mode, bool persistent, const TypeTree** storedTree, bool* converted,
                    Object& object);

    // The object's stored bytes as they are in the file (its byte order) and the tree they were stored
    // with (null when the file has none); false for an unknown path id.
    bool ReadObjectData(int64_t pathID, dynamic_array<uint8_t>& bytes, const TypeTree** storedTree) const;

    // Destroys the file when the last reference goes.
    void Release();

    const std::vector<FileIdentifier>& GetExternals() const { return m_Externals; }
    bool IsBigEndian() const { return m_BigEndian; }
    bool HasTypeTrees() const { return m_TypeTreesPresent; }
    const std::vector<SerializedType>& GetTypes() const { return m_Types; }
    const char* GetPathName() const;

    // Files opened under a name that is not their location are never unloaded as unused.
    bool IsKeptLoaded() const { return m_KeepLoaded || m_KeepLoadedNamedStream; }
    void SetKeepLoaded(bool keep) { m_KeepLoaded = keep; }
    void SetKeepLoadedNamedStream(bool keep) { m_KeepLoadedNamedStream = keep; }

private:
    ~SerializedFile();

    const ObjectInfo* FindObject(int64_t pathID) const;
    int ReadHeader();
    bool ReadMetadata(MetadataCursor& cursor);
    bool ReadType(MetadataCursor& cursor, SerializedType& type, int32_t& rawClassID);
    bool ReadFlatTypeTree(MetadataCursor& cursor, TypeTree& tree);
    bool ReadOldTypeTree(MetadataCursor& cursor, TypeTree& tree);
    bool ReadOldTypeTreeNode(MetadataCursor& cursor, TypeTree& tree, const TypeTreeCursor& node, int depth);
    bool ReadObjectEntry(MetadataCursor& cursor, std::map<int32_t, uint32_t>& typeKeys, std::vector<uint8_t>& typeUsed);
    bool ExtractScript(const ObjectInfo& info, int16_t& scriptTypeIndex);
    bool CheckVersionText() const;
    void ApplyClassFixups();
    uint32_t FindOrAddType(int32_t classID, uint8_t stripped, int16_t scriptTypeIndex, int32_t source);
    void ReportMismatch(int32_t classID, uint32_t expected, size_t read, Object& object) const;

    std::vector<SerializedType> m_Types;
    uint32_t m_BaseOffset = 0;
    uint32_t m_AvailableSize = 0;
    std::vector<ObjectInfo> m_Objects;
    bool m_BigEndian = false;
    bool m_KeepLoaded = false;
    bool m_KeepLoadedNamedStream = false;
    uint32_t m_Options = 0;
    bool m_TypeTreesPresent = false;
    int32_t m_TargetPlatform = -2;
    MemLabel m_ObjectMemLabel = kMemBaseObject;
    std::vector<SerializedObjectIdentifier> m_ScriptReferences;
    std::vector<FileIdentifier> m_Externals;
    std::unique_ptr<CacheReaderBase> m_Reader;
    std::atomic<int32_t> m_ReferenceCount{1};

    uint32_t m_Version = 0;
    int m_OpenError = 0;
    uint32_t m_DataOffset = 0;
    uint64_t m_ObjectBound = 0;
    std::string m_VersionText;
};

// Copies one object through a byte array.
void WriteObjectToBytes(Object& object, dynamic_array<uint8_t>& bytes, uint32_t transferFlags);
void ReadObjectFromBytes(Object& object, dynamic_array<uint8_t>& bytes, uint32_t transferFlags);
void CopySerialized(Object& source, Object& destination);
