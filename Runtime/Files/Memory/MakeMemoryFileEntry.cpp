#include "Runtime/Files/Memory/MakeMemoryFileEntry.h"

#include "Runtime/Files/Memory/IFileAdapter.h"
#include "Runtime/Files/Memory/MemoryFile.h"
#include "Runtime/Files/Memory/SingleBlockMemoryFileData.h"

FileEntryRecord MakeMemoryFileEntry(MemLabel label, FileOpenMode mode, void* bytes, uint64_t length, bool takeOwnership)
{
    SingleBlockMemoryFileData* data = NewMemoryFileData<SingleBlockMemoryFileData>(label, bytes, length, takeOwnership);
    if (data == nullptr)
    {
        if (takeOwnership && bytes != nullptr)
            FreeWithLabel(bytes, label);
        return FileEntryRecord();
    }
    MemoryFile* file = NewLabelledFile<MemoryFile>(label, label, data, mode);
    // The file holds the only reference from here on.
    data->Release();
    if (file == nullptr)
        return FileEntryRecord();
    return MakeFileEntryForFile(label, file, true);
}
