#pragma once
#include <cstdint>

struct FileEntryRecord;

// Copying and moving files and folder trees between any two handlers. Answers are booleans; the
// reason stays in the entries' error fields (kFileErrorCrossDevice when the handlers differ).

enum FileTransferFlags : uint32_t
{
    // CopyEntry: delete the destination (recursively) first.
    kFileTransferReplaceDestination = 1,
    // MoveEntry, as (flags & 3) == 2: move an existing destination aside to "<destination>.bak" first
    // and restore it when the move fails.
    kFileTransferBackupDestination = 2,
};

// A folder is copied item by item; a folder is never copied into itself or below itself.
bool CopyEntry(FileEntryRecord& source, FileEntryRecord& destination, uint32_t flags);
// In place through the owning handler when it can; otherwise copy, then delete the source. A failed
// move never deletes the source.
bool MoveEntry(FileEntryRecord& source, FileEntryRecord& destination, uint32_t flags);
// The copy-and-delete part of MoveEntry.
bool MoveEntryByCopy(FileEntryRecord& source, FileEntryRecord& destination, uint32_t flags);
