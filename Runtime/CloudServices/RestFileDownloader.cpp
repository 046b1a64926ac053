#include "Runtime/CloudServices/RestFileDownloader.h"

#include "Runtime/CloudServices/CloudFileAttributes.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Files/FileAccessor.h"
#include "Runtime/Files/FileEntryTransfer.h"
#include "Runtime/Files/FileUtilities.h"

namespace TessalyEngine::CloudWebService
{
RestFileDownloader::RestFileDownloader() : m_File(std::make_unique<FileAccessor>()) {}

RestFileDownloader::~RestFileDownloader()
{
    Discard();
}

EngineString RestFileDownloader::TemporaryPath() const
{
    EngineString path(m_Path);
    path.append(".download");
    return path;
}

bool RestFileDownloader::SetFilePath(const char* path)
{
    Discard();
    m_Prepared = false;
    m_Path.assign(path);
    const EngineString parent = GetParentPath(m_Path);
    if (!parent.empty() && !CreateDirectoryRecursive(parent.c_str()))
        return false;
    if (!CreateFileIfMissing(m_Path.c_str()))
        return false;
    m_Prepared = true;
    return true;
}

size_t RestFileDownloader::OnData(const void* data, size_t length)
{
    if (m_OpenFailed || !m_Prepared)
        return 0;
    if (!m_Opened)
    {
        const EngineString temporary = MakeAbsolutePath(TemporaryPath().c_str());
        m_Opened = m_File->Open(temporary.c_str(), kFileModeWrite);
        if (!m_Opened)
        {
            m_File->Close();
            m_OpenFailed = true;
            return 0;
        }
        ApplyFileAttributes(temporary.c_str(), kExcludeFromBackup, kExcludeFromBackup);
    }
    uint64_t written = 0;
    if (!m_File->Write(length, data, written) || written != length)
        m_OpenFailed = true;
    return static_cast<size_t>(written);
}

void RestFileDownloader::OnSuccess()
{
    bool stored = !m_OpenFailed;
    if (m_Opened)
    {
        stored = m_File->Close() && stored;
        m_Opened = false;
        FileEntryRecord source(MakeAbsolutePath(TemporaryPath().c_str()).c_str());
        FileEntryRecord target(MakeAbsolutePath(m_Path.c_str()).c_str());
        stored = stored && MoveEntry(source, target, 0);
    }
    Discard();
    Finish(!stored);
}

void RestFileDownloader::OnFailure()
{
    Discard();
    Finish(true);
}

void RestFileDownloader::Reset()
{
    Discard();
    RestDownloader::Reset();
}

void RestFileDownloader::Discard()
{
    if (m_Opened)
    {
        m_File->Close();
        m_Opened = false;
    }
    if (!m_Path.empty())
        DeletePath(TemporaryPath().c_str(), false);
    m_OpenFailed = false;
}
} // namespace TessalyEngine::CloudWebService
