#include "Runtime/Files/HandlerChain.h"

#include <cstring>

#include "Runtime/Files/FileEntryRecord.h"

namespace
{
// True at the first handler, last added first, that answers true.
template <class Call> bool AnyHandler(dynamic_array<FileSystemHandler*>& handlers, Call call)
{
    for (size_t i = handlers.size(); i-- > 0;)
    {
        if (call(*handlers[i]))
            return true;
    }
    return false;
}
} // namespace

HandlerChain::HandlerChain() : m_Handlers(kMemFile) {}

void HandlerChain::AddHandler(FileSystemHandler* handler)
{
    m_Handlers.push_back(handler);
}

bool HandlerChain::Open(FileEntryRecord& entry, FileOpenMode mode, int flags)
{
    return AnyHandler(m_Handlers, [&](FileSystemHandler& h) { return h.Open(entry, mode, flags); });
}

bool HandlerChain::Close(FileEntryRecord&)
{
    return true;
}

FileSystemHandler* HandlerChain::ExistingOwner(FileEntryRecord& entry)
{
    for (size_t i = m_Handlers.size(); i-- > 0;)
    {
        if (m_Handlers[i]->Exists(entry))
            return m_Handlers[i];
    }
    return nullptr;
}

uint64_t HandlerChain::Size(FileEntryRecord& entry)
{
    FileSystemHandler* owner = ExistingOwner(entry);
    return owner != nullptr ? owner->Size(entry) : 0;
}

bool HandlerChain::CanHandle(const char* path)
{
    return AnyHandler(m_Handlers, [&](FileSystemHandler& h) { return h.CanHandle(path); });
}

EngineString HandlerChain::ToAbsolute(const char* path)
{
    for (size_t i = m_Handlers.size(); i-- > 0;)
    {
        EngineString absolute = m_Handlers[i]->ToAbsolute(path);
        if (absolute != path)
            return absolute;
    }
    return EngineString(path);
}

bool HandlerChain::IsAbsolute(const char* path)
{
    return AnyHandler(m_Handlers, [&](FileSystemHandler& h) { return h.IsAbsolute(path); });
}

bool HandlerChain::Parent(const char* path, EngineString& parent)
{
    return AnyHandler(m_Handlers, [&](FileSystemHandler& h) { return h.Parent(path, parent); });
}

const char* HandlerChain::FileName(const char* path)
{
    for (size_t i = m_Handlers.size(); i-- > 0;)
    {
        if (const char* name = m_Handlers[i]->FileName(path))
            return name;
    }
    return nullptr;
}

bool HandlerChain::IsDirectory(FileEntryRecord& entry)
{
    FileSystemHandler* owner = ExistingOwner(entry);
    return owner != nullptr && owner->IsDirectory(entry);
}

bool HandlerChain::IsMarked(FileEntryRecord& entry)
{
    FileSystemHandler* owner = ExistingOwner(entry);
    return owner != nullptr && owner->IsMarked(entry);
}

bool HandlerChain::IsSymLink(FileEntryRecord& entry)
{
    FileSystemHandler* owner = ExistingOwner(entry);
    return owner != nullptr && owner->IsSymLink(entry);
}

FileTime HandlerChain::ModificationTime(FileEntryRecord& entry)
{
    FileSystemHandler* owner = ExistingOwner(entry);
    return owner != nullptr ? owner->ModificationTime(entry) : FileTime{};
}

bool HandlerChain::IsLocked(FileEntryRecord& entry)
{
    return AnyHandler(m_Handlers, [&](FileSystemHandler& h) { return h.IsLocked(entry); });
}

bool HandlerChain::SetFlags(FileEntryRecord& entry, uint32_t mask, uint32_t value)
{
    return AnyHandler(m_Handlers, [&](FileSystemHandler& h) { return h.SetFlags(entry, mask, value); });
}

bool HandlerChain::CreateFile(FileEntryRecord& entry)
{
    return AnyHandler(m_Handlers, [&](FileSystemHandler& h) { return h.CreateFile(entry); });
}

bool HandlerChain::CreateDirectory(FileEntryRecord& entry)
{
    return AnyHandler(m_Handlers, [&](FileSystemHandler& h) { return h.CreateDirectory(entry); });
}

bool HandlerChain::Delete(FileEntryRecord& entry, bool recursive)
{
    return AnyHandler(m_Handlers, [&](FileSystemHandler& h) { return h.Delete(entry, recursive); });
}

bool HandlerChain::DeleteTree(FileEntryRecord& entry)
{
    return Delete(entry, true);
}

bool HandlerChain::Resolve(FileEntryRecord& entry, FileEntryRecord& resolved)
{
    return AnyHandler(m_Handlers, [&](FileSystemHandler& h) { return h.Resolve(entry, resolved); });
}

bool HandlerChain::Lock(FileEntryRecord& entry, FileLockOperation operation)
{
    return AnyHandler(m_Handlers, [&](FileSystemHandler& h) { return h.Lock(entry, operation); });
}

bool HandlerChain::Copy(FileEntryRecord& source, FileEntryRecord& destination)
{
    return AnyHandler(m_Handlers, [&](FileSystemHandler& h) { return h.Copy(source, destination); });
}

bool HandlerChain::Move(FileEntryRecord& source, FileEntryRecord& destination)
{
    return AnyHandler(m_Handlers, [&](FileSystemHandler& h) { return h.Move(source, destination); });
}

bool HandlerChain::ExistsUnlessFlagged(FileEntryRecord& entry, uint32_t flags)
{
    return AnyHandler(m_Handlers, [&](FileSystemHandler& h) { return h.ExistsUnlessFlagged(entry, flags); });
}

bool HandlerChain::Enumerate(FileEntryRecord& entry, dynamic_array<FileEnumerationRecord>& records, bool recursive,
                             uint64_t* cookie, uint32_t filter)
{
    bool any = false;
    for (size_t i = m_Handlers.size(); i-- > 0;)
        any |= m_Handlers[i]->Enumerate(entry, records, recursive, cookie, filter);
    return any;
}

bool HandlerChain::Touch(FileEntryRecord&)
{
    return false;
}

bool HandlerChain::Exists(FileEntryRecord& entry)
{
    return AnyHandler(m_Handlers, [&](FileSystemHandler& h) { return h.Exists(entry); });
}
