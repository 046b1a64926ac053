#include "Runtime/CloudServices/SessionContainer.h"
#include "Runtime/CloudServices/CloudFileAttributes.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "Runtime/CloudServices/CloudEventRecord.h"
#include "Runtime/CloudServices/CloudFileAttributes.h"
#include "Runtime/CloudServices/SessionEventStore.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Core/Utilities/NumberParsing.h"
#include "Runtime/Core/Utilities/SpookyHash.h"
#include "Runtime/Files/FileAccessor.h"
#include "Runtime/Files/FileUtilities.h"

namespace TessalyEngine::CloudWebService
{
namespace
{
constexpr uint64_t kSessionIdScale = 100000;
constexpr uint64_t kFolderHashSeed = 0x12345678;

// Shared by every store of the process, so two sessions made in the same second differ.
std::atomic<uint16_t> s_SessionCounter{0};

// Creates the file when missing, keeps it out of backups and leaves exactly these bytes in it.
bool WriteArchiveFile(const EngineString& path, const char* bytes, size_t length)
{
    if (!CreateFileIfMissing(path.c_str()))
        return false;
    ApplyFileAttributes(path.c_str(), kExcludeFromBackup, kExcludeFromBackup);
    FileAccessor accessor;
    if (!accessor.Open(MakeAbsolutePath(path.c_str()).c_str(), kFileModeReadWrite))
        return false;
    uint64_t written = 0;
    const bool wrote = length == 0 || (accessor.WriteAt(0, length, bytes, written) && written == length);
    const bool sized = wrote && accessor.SetLength(length);
    return accessor.Close() && sized;
}

// Folder names come from listing the archive; anything but one plain component (a name that would
// reach outside the archive folder) is refused rather than followed.
bool IsSessionFolderName(const char* name)
{
    // File entries read a backslash as a separator too.
    return name[0] != '\0' && std::strpbrk(name, "/\\") == nullptr && std::strcmp(name, ".") != 0 &&
           std::strcmp(name, "..") != 0;
}

// "(%u)" at the start of a line: the flags, and where the text begins after the first ')'.
bool ParseFlagsPrefix(const char* line, size_t length, uint32_t& flags, size_t& textStart)
{
    if (length == 0 || line[0] != '(')
        return false;
    const char* close = static_cast<const char*>(std::memchr(line, ')', length));
    if (close == nullptr)
        return false;
    // The number must lie inside the parentheses; the copy gives strtoul a terminated text.
    const EngineString inside(line + 1, size_t(close - line - 1));
    char* end = nullptr;
    const unsigned long value = std::strtoul(inside.c_str(), &end, 10);
    if (end == inside.c_str())
        return false;
    flags = static_cast<uint32_t>(value);
    textStart = size_t(close - line) + 1;
    return true;
}
} // namespace

uint32_t CloudSystemTimeSeconds()
{
    return static_cast<uint32_t>(std::time(nullptr));
}

void AppendArchiveLine(EngineString& out, const CloudEventRecord& record)
{
    // Without flags the prefix is left out, unless the line would then read back differently: an
    // empty line is skipped, and a text that itself begins like a prefix would lose it as flags.
    uint32_t textFlags = 0;
    size_t textStart = 0;
    if (record.flags != 0 || record.text.empty() ||
        ParseFlagsPrefix(record.text.data(), record.text.size(), textFlags, textStart))
    {
        out.push_back('(');
        out.append(UIntToString(record.flags).c_str());
        out.push_back(')');
    }
    out.append(record.text);
    out.push_back('\n');
}

SessionContainer::~SessionContainer()
{
    Reset();
}

void SessionContainer::Init(SessionEventStore* owner, uint16_t index, const char* archiveFolder)
{
    Reset();
    m_Owner = owner;
    m_Index = index;
    m_ArchiveFolder.assign(archiveFolder);
}

void SessionContainer::Reset()
{
    m_FolderName.clear();
    m_Header.clear();
    m_GroupKey.clear();
    for (CloudEventRecord* record : m_Records)
        record->Release();
    m_Records.clear();
    inUse = dirty = dispatching = false;
    armed.store(false);
    flushRequested.store(false);
    m_SessionId = 0;
    m_CreationTime = 0;
    m_SessionCounter = 0;
}

void SessionContainer::AssignSessionId()
{
    m_CreationTime = m_Owner != nullptr ? m_Owner->NowSeconds() : CloudSystemTimeSeconds();
    m_SessionCounter = s_SessionCounter.fetch_add(1);
    m_SessionId = uint64_t(m_CreationTime) * kSessionIdScale + m_SessionCounter;
}

void SessionContainer::AddRecord(CloudEventRecord& record)
{
    record.Retain();
    m_Records.push_back(&record);
    if (m_SessionId == 0)
        AssignSessionId();
    dirty = true;
}

EngineString SessionContainer::SessionPath(const char* folderName) const
{
    EngineString path(m_ArchiveFolder);
    path.push_back('/');
    path.append(folderName);
    return path;
}

EngineString SessionContainer::FilePath(const char* folderName, const char* file) const
{
    EngineString path = SessionPath(folderName);
    path.push_back('/');
    path.append(file);
    return path;
}

bool SessionContainer::SaveEvents()
{
    if (!dirty)
        return true;
    if (m_Records.empty() || m_FolderName.empty())
        return false;
    EngineString lines;
    for (const CloudEventRecord* record : m_Records)
        AppendArchiveLine(lines, *record);
    if (!WriteArchiveFile(FilePath(m_FolderName.c_str(), "e"), lines.data(), lines.size()))
        return false;
    dirty = false;
    return true;
}

bool SessionContainer::Save()
{
    if (m_FolderName.empty())
    {
        if (m_SessionId == 0)
            AssignSessionId();
        uint64_t hash1 = kFolderHashSeed;
        uint64_t hash2 = kFolderHashSeed;
        SpookyHash128(m_Header.data(), m_Header.size(), &hash1, &hash2);
        m_FolderName.assign(
            FormatToString("%llu.%08x", static_cast<unsigned long long>(m_SessionId), static_cast<uint32_t>(hash1))
                .c_str());
    }
    if (!EnsureDirectory(SessionPath(m_FolderName.c_str()).c_str(), false))
        return false;
    bool eventsWritten = false;
    if (!m_Records.empty())
    {
        EngineString lines;
        for (const CloudEventRecord* record : m_Records)
            AppendArchiveLine(lines, *record);
        eventsWritten = WriteArchiveFile(FilePath(m_FolderName.c_str(), "e"), lines.data(), lines.size());
    }
    const bool headerWritten = WriteArchiveFile(FilePath(m_FolderName.c_str(), "s"), m_Header.data(), m_Header.size());
    if (!m_GroupKey.empty())
        WriteArchiveFile(FilePath(m_FolderName.c_str(), "g"), m_GroupKey.data(), m_GroupKey.size());
    if (!eventsWritten && !headerWritten)
        return false;
    dirty = false;
    return true;
}

void SessionContainer::AddLoadedLine(const char* line, size_t length)
{
    CloudEventRecord* record = CloudEventRecord::Create();
    if (record == nullptr)
        return;
    uint32_t flags = 0;
    size_t textStart = 0;
    if (ParseFlagsPrefix(line, length, flags, textStart))
        record->flags = flags;
    record->text.assign(line + textStart, length - textStart);
    m_Records.push_back(record);
}

bool SessionContainer::ReadEvents(const char* path, const ReadBuffer& buffer)
{
    FileAccessor accessor;
    if (!accessor.Open(MakeAbsolutePath(path).c_str(), kFileModeRead))
        return false;
    for (CloudEventRecord* record : m_Records)
        record->Release();
    m_Records.clear();
    // The part of a line that a chunk cut off; a line still open at the end of the file was never
    // finished, so it is dropped.
    EngineString pending;
    for (;;)
    {
        uint64_t bytesRead = 0;
        // The end of the file reads nothing and is no failure.
        if (!accessor.Read(buffer.size, buffer.data, bytesRead) || bytesRead == 0)
        {
            if (accessor.GetEntry().error != kFileErrorNone)
                return false;
            break;
        }
        const char* chunk = buffer.data;
        const char* end = buffer.data + bytesRead;
        while (chunk < end)
        {
            const char* feed = static_cast<const char*>(std::memchr(chunk, '\n', size_t(end - chunk)));
            if (feed == nullptr)
            {
                pending.append(chunk, size_t(end - chunk));
                break;
            }
            if (pending.empty())
            {
                if (feed != chunk)
                    AddLoadedLine(chunk, size_t(feed - chunk));
            }
            else
            {
                pending.append(chunk, size_t(feed - chunk));
                AddLoadedLine(pending.data(), pending.size());
                pending.clear();
            }
            chunk = feed + 1;
        }
    }
    return true;
}

bool SessionContainer::Load(const char* folderName, const ReadBuffer& buffer)
{
    if (!IsSessionFolderName(folderName))
        return false;
    m_SessionId = ParseUInt64(folderName);
    m_CreationTime = static_cast<uint32_t>(m_SessionId / kSessionIdScale);
    m_SessionCounter = static_cast<uint16_t>(m_SessionId % kSessionIdScale);
    m_FolderName.assign(folderName);

    bool eventsRead = false;
    if (buffer.data != nullptr && buffer.size != 0)
        eventsRead = ReadEvents(FilePath(folderName, "e").c_str(), buffer);
    EngineString text;
    const bool headerRead = ReadTextFile(text, FilePath(folderName, "s").c_str());
    if (headerRead)
        m_Header = text;
    text.clear();
    if (ReadTextFile(text, FilePath(folderName, "g").c_str()))
        m_GroupKey = text;
    if (!eventsRead && !headerRead)
        return false;
    dirty = false;
    return true;
}

void SessionContainer::RemoveFirst(size_t count)
{
    if (m_Records.empty())
        return;
    const size_t removed = std::min(count, m_Records.size());
    for (size_t i = 0; i < removed; i++)
        m_Records[i]->Release();
    m_Records.erase(m_Records.begin(), m_Records.begin() + static_cast<std::ptrdiff_t>(removed));
    dirty = true;
}

bool SessionContainer::IsMarkedDelivered(const char* folderName) const
{
    return IsSessionFolderName(folderName) && FileExists(FilePath(folderName, "d").c_str());
}

bool SessionContainer::MarkDelivered(const char* folderName) const
{
    if (!IsSessionFolderName(folderName))
        return false;
    const EngineString path = FilePath(folderName, "d");
    if (!CreateFileIfMissing(path.c_str()))
        return false;
    ApplyFileAttributes(path.c_str(), kExcludeFromBackup, kExcludeFromBackup);
    return true;
}

void SessionContainer::DeleteFileForReport(const char* folderName, const char* file, uint8_t& deleted, uint8_t& locked)
{
    const EngineString path = FilePath(folderName, file);
    if (!PathExists(path.c_str()) || DeletePath(path.c_str(), false))
    {
        deleted = 1;
        return;
    }
    locked = IsFileLocked(MakeAbsolutePath(path.c_str()).c_str());
    // A file that stays behind no longer reads as a session's content.
    FileAccessor accessor;
    if (accessor.Open(MakeAbsolutePath(path.c_str()).c_str(), kFileModeReadWrite))
    {
        uint64_t written = 0;
        accessor.WriteAt(0, 1, "\n", written);
        accessor.Close();
    }
    deleted = DeletePath(path.c_str(), false);
}

bool SessionContainer::DeleteFolder(const char* folderName)
{
    m_DeletionResults = SessionDeletionResults();
    if (!IsSessionFolderName(folderName))
        return false;
    const EngineString folder = SessionPath(folderName);
    DeletePath(folder.c_str(), true);
    if (PathExists(folder.c_str()))
        DeletePath(folder.c_str(), true);
    if (!PathExists(folder.c_str()))
        return true;
    m_DeletionResults.folderLocked = IsFileLocked(MakeAbsolutePath(folder.c_str()).c_str());
    DeleteFileForReport(folderName, "e", m_DeletionResults.eventsDeleted, m_DeletionResults.eventsLocked);
    DeleteFileForReport(folderName, "s", m_DeletionResults.headerDeleted, m_DeletionResults.headerLocked);
    DeletePath(folder.c_str(), true);
    return !PathExists(folder.c_str());
}
} // namespace TessalyEngine::CloudWebService
