#pragma once

struct FileEntryRecord;

// Copies the source file's bytes into the destination (created or truncated) through two accessors,
// 64 KiB at a time from the temp allocator. True only when every byte arrived and the destination
// closed cleanly.
bool CopyFileThroughAccessors(const FileEntryRecord& source, const FileEntryRecord& destination);
