#include "Runtime/CloudServices/RestDownloader.h"

namespace TessalyEngine::CloudWebService
{
size_t RestDownloader::OnData(const void*, size_t length)
{
    return length;
}

void RestDownloader::OnSuccess()
{
    Finish(false);
}

void RestDownloader::OnFailure()
{
    Finish(true);
}

void RestDownloader::Reset()
{
    m_Done = false;
    m_Failed = false;
}

void RestDownloader::Finish(bool failed)
{
    m_Done = true;
    m_Failed = failed;
    if (m_Listener != nullptr)
        m_Listener->OnDownloadDone(*this);
}
} // namespace TessalyEngine::CloudWebService
