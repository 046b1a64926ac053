#include "Runtime/Files/FileEntryTransfer.h"

#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Files/ChunkedFileCopy.h"
#include "Runtime/Files/FileEntryRecord.h"

namespace
{
// Source lines of the move reports; the file name is left empty.
constexpr int kRollbackFailedLine = 611;
constexpr int kDeleteBackupLine = 621;
constexpr int kCleanupAfterCopyLine = 633;
constexpr int kCleanupAfterTemporaryMoveLine = 652;
constexpr int kFolderRollbackLine = 673;
constexpr int kCleanupAfterDeleteLine = 686;
constexpr uint32_t kRollbackMode = kLogError | kLogFatal;

bool OnSameHandler(const FileEntryRecord& a, const FileEntryRecord& b)
{
    return a.handler == b.handler && a.accessorHandler == b.accessorHandler;
}

void ReportTransfer(const std::string& message, int line, uint32_t mode)
{
    ReportMessage(message.c_str(), 0, "", line, mode, 0);
}

void ReportCleanupFailure(const FileEntryRecord& source, const FileEntryRecord& destination, int line)
{
    ReportTransfer(FormatToString("Unable to cleanup copied data after failed file move operation from '%s' to '%s'.",
                                  source.path, destination.path),
                   line, kLogError);
}

void ReportRollbackFailure(const FileEntryRecord& source, const FileEntryRecord& destination, const char* backupPath,
                           int line)
{
    ReportTransfer(FormatToString("Error while rolling data back after failed file move operation from '%s' to '%s'. "
                                  "Backup is located at '%s'",
                                  source.path, destination.path, backupPath),
                   line, kRollbackMode);
}

EngineString WithoutTrailingSeparators(const EngineString& path)
{
    EngineString result(path);
    while (!result.empty() && result.back() == '/')
        result.pop_back();
    return result;
}

// The absolute path with the links of its existing part resolved by the handler; the part that is
// not there yet (a destination, as a rule) is kept as written. Without a handler that resolves, the
// absolute path.
EngineString RealPath(FileEntryRecord& entry)
{
    EngineString existing = WithoutTrailingSeparators(entry.handler->ToAbsolute(entry.path));
    EngineString missing;
    while (true)
    {
        FileEntryRecord probe(existing.empty() ? "/" : existing.c_str());
        FileEntryRecord resolved;
        if (entry.handler->Resolve(probe, resolved))
            return WithoutTrailingSeparators(EngineString(resolved.path)) + missing;
        const size_t slash = existing.rfind('/');
        if (slash == EngineString::npos || existing.empty())
            return existing + missing;
        missing = existing.substr(slash) + missing;
        existing.resize(slash);
    }
}

// True when inner is outer or lies below it, both on one handler, after resolving links: a link to
// a folder reaches the same files as the folder.
bool IsSameOrBelow(FileEntryRecord& inner, FileEntryRecord& outer)
{
    if (!OnSameHandler(inner, outer))
        return false;
    const EngineString innerPath = RealPath(inner);
    const EngineString outerPath = RealPath(outer);
    return innerPath == outerPath || (innerPath.starts_with(outerPath) && innerPath[outerPath.size()] == '/');
}

// A folder copied into itself would list its own copy for ever; replacing a folder that holds the
// source would delete the source before it is read.
bool RefuseOverlap(FileEntryRecord& source, FileEntryRecord& destination, uint32_t flags)
{
    const bool intoItself = IsSameOrBelow(destination, source) && source.IsDirectory();
    const bool replacesSource = (flags & kFileTransferReplaceDestination) != 0 && IsSameOrBelow(source, destination);
    if (!intoItself && !replacesSource)
        return false;
    ErrorString(
        FormatToString("Cannot copy or move '%s' to '%s': one lies inside the other.", source.path, destination.path)
            .c_str());
    source.error = kFileErrorFailed;
    return true;
}

EngineString JoinedPath(const char* folder, const char* name)
{
    EngineString path(folder);
    path += '/';
    path += name;
    return path;
}

// Puts a folder back from the complete copy after deleting it failed part way; the copy is removed
// again once the source is whole, so the failed move leaves things as they were.
void RestoreFolderFromCopy(FileEntryRecord& source, FileEntryRecord& destination)
{
    if (!CopyEntry(destination, source, 0))
    {
        ReportRollbackFailure(source, destination, destination.path, kFolderRollbackLine);
        return;
    }
    if (destination.handler == nullptr || !destination.handler->Delete(destination, true))
        ReportCleanupFailure(source, destination, kCleanupAfterCopyLine);
}
} // namespace

bool CopyEntry(FileEntryRecord& source, FileEntryRecord& destination, uint32_t flags)
{
    if (source.handler == nullptr || destination.handler == nullptr)
        return false;
    if (RefuseOverlap(source, destination, flags))
        return false;
    if ((flags & kFileTransferReplaceDestination) != 0)
        destination.handler->Delete(destination, true);

    if (source.IsDirectory())
    {
        // A listing that failed would make an incomplete copy look complete.
        dynamic_array<FileEnumerationRecord> items(kMemDynamicArray);
        uint64_t cookie = 0;
        if (!source.handler->Enumerate(source, items, false, &cookie, 0))
            return false;
        destination.handler->CreateDirectory(destination);
        for (const FileEnumerationRecord& record : items)
        {
            const char* slash = std::strrchr(record.path, '/');
            FileEntryRecord item(record.path);
            FileEntryRecord target(JoinedPath(destination.path, slash != nullptr ? slash + 1 : record.path).c_str());
            if (!CopyEntry(item, target, kFileTransferReplaceDestination))
                return false;
        }
        return true;
    }

    if (OnSameHandler(source, destination))
        return source.handler->Copy(source, destination);
    return CopyFileThroughAccessors(source, destination);
}

bool MoveEntry(FileEntryRecord& source, FileEntryRecord& destination, uint32_t flags)
{
    if (source.handler == nullptr || destination.handler == nullptr)
        return false;
    if (RefuseOverlap(source, destination, 0))
        return false;

    if (OnSameHandler(source, destination))
    {
        if (source.handler->Move(source, destination))
            return true;
        if (source.error != kFileErrorNotSupported && source.error != kFileErrorCrossDevice)
            return false;
    }
    else
        source.error = kFileErrorCrossDevice;

    const bool needBackup = (flags & 3) == kFileTransferBackupDestination && destination.handler->Exists(destination);
    FileEntryRecord backup;
    if (needBackup)
    {
        backup.SetPath((EngineString(destination.path) + ".bak").c_str());
        if (!OnSameHandler(backup, destination))
        {
            destination.error = kFileErrorCrossDevice;
            return false;
        }
        if (!destination.handler->Move(destination, backup))
            return false;
        backup.handler->SetFlags(backup, 11, 3);
    }

    if (MoveEntryByCopy(source, destination, flags))
    {
        if (needBackup && (backup.handler == nullptr || !backup.handler->Delete(backup, true)))
            ReportTransfer(FormatToString("Unable to delete backup after file move operation from '%s' to '%s'.",
                                          source.path, destination.path),
                           kDeleteBackupLine, kLogError);
        return true;
    }
    if (!needBackup)
        return false;
    if (OnSameHandler(backup, destination) && backup.handler->Move(backup, destination))
        return false;
    if (!OnSameHandler(backup, destination))
        backup.error = kFileErrorCrossDevice;
    ReportRollbackFailure(source, destination, backup.path, kRollbackFailedLine);
    return false;
}

bool MoveEntryByCopy(FileEntryRecord& source, FileEntryRecord& destination, uint32_t flags)
{
    if (!CopyEntry(source, destination, flags))
    {
        if (destination.handler != nullptr && destination.handler->Delete(destination, true))
            return false;
        ReportCleanupFailure(source, destination, kCleanupAfterCopyLine);
        return false;
    }

    if (source.handler != nullptr)
    {
        if (source.IsDirectory())
        {
            FileEntryRecord temporary((EngineString(source.path) + ".tmp").c_str());
            FileEntryRecord* toDelete = &temporary;
            if (!OnSameHandler(temporary, source))
            {
                source.error = kFileErrorCrossDevice;
                toDelete = &source;
            }
            else if (!source.handler->Move(source, temporary))
            {
                if (source.error != kFileErrorCrossDevice && source.error != kFileErrorNotSupported)
                {
                    if (destination.handler == nullptr || !destination.handler->Delete(destination, true))
                        ReportCleanupFailure(source, destination, kCleanupAfterTemporaryMoveLine);
                    return false;
                }
                toDelete = &source;
            }
            if (toDelete->handler != nullptr && toDelete->handler->Delete(*toDelete, true))
                return true;
            source.error = toDelete->handler != nullptr ? toDelete->error : kFileErrorFailed;
            const int32_t deleteError = source.error;
            RestoreFolderFromCopy(source, destination);
            source.error = deleteError;
            return false;
        }
        if (source.handler->Delete(source, false))
            return true;
    }

    if (destination.handler != nullptr && destination.handler->Delete(destination, false))
        return false;
    ReportCleanupFailure(source, destination, kCleanupAfterDeleteLine);
    return false;
}
