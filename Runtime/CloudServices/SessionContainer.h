#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Core/Containers/EngineString.h"

namespace TessalyEngine::CloudWebService
{
class CloudEventRecord;
class SessionEventStore;

// Why the last deletion of a session folder failed, for the dispatcher's error report: whether the
// folder was locked, and for "e" and "s" whether each was deleted and whether it was locked.
struct SessionDeletionResults
{
    uint8_t folderLocked = 0;
    uint8_t eventsDeleted = 0;
    uint8_t eventsLocked = 0;
    uint8_t headerDeleted = 0;
    uint8_t headerLocked = 0;
};

// The records of one session and its folder in the archive. The archive folder holds one folder per
// session, named "<session id>.<8 hex digits of the header's hash>", with the files "e" (one event a
// line, "(flags)" before the text of a record with flags), "s" (the header), "g" (the group key, when
// there is one) and "d" (the session was delivered; only its deletion is left).
// Used on the store's worker only, but for the armed and flush-requested flags, which the main
// thread's timer sets.
class SessionContainer
{
public:
    // Archive reads go through a fixed buffer of the handler's.
    struct ReadBuffer
    {
        char* data;
        size_t size;
    };

    SessionContainer() = default;
    ~SessionContainer();
    SessionContainer(const SessionContainer&) = delete;
    SessionContainer& operator=(const SessionContainer&) = delete;

    // The dispatcher's reading container has no owner and no index.
    void Init(SessionEventStore* owner, uint16_t index, const char* archiveFolder);

    // Frees the container: names, header, key and records dropped, flags and identity cleared.
    void Reset();
    // Writes "e", "s" and, with a group key, "g"; names the session folder first when it has none.
    bool Save();
    // Rewrites "e" alone when the records changed since the last save.
    bool SaveEvents();
    // Reads an archived session; the read buffer bounds each read of "e". True when "e" or "s" was
    // read.
    bool Load(const char* folderName, const ReadBuffer& buffer);
    void RemoveFirst(size_t count);
    bool IsMarkedDelivered(const char* folderName) const;
    bool MarkDelivered(const char* folderName) const;
    // True when the folder is gone; otherwise the reasons are kept in the deletion results.
    bool DeleteFolder(const char* folderName);

    // Takes a reference of its own, gives the session an identity when it has none, marks it dirty.
    void AddRecord(CloudEventRecord& record);

    const std::vector<CloudEventRecord*>& GetRecords() const { return m_Records; }
    const EngineString& GetFolderName() const { return m_FolderName; }
    const EngineString& GetGroupKey() const { return m_GroupKey; }
    void SetGroupKey(const EngineString& key) { m_GroupKey = key; }
    const EngineString& GetHeader() const { return m_Header; }
    void SetHeader(const EngineString& header) { m_Header = header; }
    SessionEventStore* GetOwner() const { return m_Owner; }
    uint16_t GetIndex() const { return m_Index; }
    uint64_t GetSessionId() const { return m_SessionId; }
    uint32_t GetCreationTime() const { return m_CreationTime; }
    uint16_t GetSessionCounter() const { return m_SessionCounter; }
    const SessionDeletionResults& GetDeletionResults() const { return m_DeletionResults; }

    bool inUse = false;
    bool dirty = false;
    // Held by the dispatcher, which frees it once sent.
    bool dispatching = false;
    std::atomic<bool> armed{false};
    std::atomic<bool> flushRequested{false};

private:
    void AssignSessionId();
    EngineString SessionPath(const char* folderName) const;
    EngineString FilePath(const char* folderName, const char* file) const;
    bool ReadEvents(const char* path, const ReadBuffer& buffer);
    void AddLoadedLine(const char* line, size_t length);
    void DeleteFileForReport(const char* folderName, const char* file, uint8_t& deleted, uint8_t& locked);

    EngineString m_ArchiveFolder;
    EngineString m_FolderName;
    SessionEventStore* m_Owner = nullptr;
    EngineString m_GroupKey;
    EngineString m_Header;
    std::vector<CloudEventRecord*> m_Records;
    uint64_t m_SessionId = 0;
    uint16_t m_Index = 0;
    uint32_t m_CreationTime = 0;
    uint16_t m_SessionCounter = 0;
    SessionDeletionResults m_DeletionResults;
};

// The text of one line of "e" for a record, line feed included.
void AppendArchiveLine(EngineString& out, const CloudEventRecord& record);
// Seconds since 1970, the clock session ids are made from unless a store was given another.
uint32_t CloudSystemTimeSeconds();
} // namespace TessalyEngine::CloudWebService
