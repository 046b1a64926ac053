#include "Runtime/Files/Memory/IFileAdapter.h"

#include <new>

#include "Runtime/Files/Memory/IFile.h"

IFileAdapter::IFileAdapter(IFile* file, MemLabel label, bool ownsFile)
    : m_File(file), m_Label(label), m_OwnsFile(ownsFile)
{
}

bool IFileAdapter::Open(FileEntryRecord& entry, FileOpenMode, int)
{
    entry.file = m_File;
    return true;
}

bool IFileAdapter::ReadAt(FileEntryRecord&, uint64_t offset, uint64_t length, void* buffer, uint64_t& bytesRead)
{
    return m_File->ReadAt(offset, length, buffer, bytesRead);
}

bool IFileAdapter::Read(FileEntryRecord&, uint64_t length, void* buffer, uint64_t& bytesRead)
{
    return m_File->Read(length, buffer, bytesRead);
}

bool IFileAdapter::WriteAt(FileEntryRecord&, uint64_t offset, uint64_t length, const void* data, uint64_t& bytesWritten)
{
    return m_File->WriteAt(offset, length, data, bytesWritten);
}

bool IFileAdapter::Write(FileEntryRecord&, uint64_t length, const void* data, uint64_t& bytesWritten)
{
    return m_File->Write(length, data, bytesWritten);
}

bool IFileAdapter::Close(FileEntryRecord& entry)
{
    bool closed = true;
    if (m_OwnsFile)
    {
        closed = m_File->Close();
        DeleteLabelledFile(m_File, m_Label);
    }
    entry.file = nullptr;
    entry.accessorHandler = nullptr;
    const MemLabel label = m_Label;
    this->~IFileAdapter();
    FreeWithLabel(this, label);
    return closed;
}

bool IFileAdapter::Seek(FileEntryRecord&, int64_t offset, FileSeekOrigin origin)
{
    return m_File->Seek(offset, origin);
}

uint64_t IFileAdapter::Position(FileEntryRecord&)
{
    return m_File->Position();
}

bool IFileAdapter::SetLength(FileEntryRecord&, uint64_t length)
{
    return m_File->SetLength(length);
}

uint64_t IFileAdapter::Size(FileEntryRecord&)
{
    return m_File->Size();
}

FileEntryRecord MakeFileEntryForFile(MemLabel label, IFile* file, bool ownsFile)
{
    FileEntryRecord entry;
    void* memory = AllocateWithLabel(sizeof(IFileAdapter), alignof(IFileAdapter), label, 0, __FILE__, __LINE__);
    if (memory == nullptr)
    {
        if (ownsFile)
            DeleteLabelledFile(file, label);
        return entry;
    }
    entry.accessorHandler = new (memory) IFileAdapter(file, label, ownsFile);
    return entry;
}
