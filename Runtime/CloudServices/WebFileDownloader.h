#pragma once
#include "Runtime/CloudServices/RestFileDownloader.h"
#include "Runtime/CloudServices/WWWRestClient.h"
#include "Runtime/Core/Containers/EngineString.h"

namespace TessalyEngine::CloudWebService
{
// One file download of a cloud service handler, with its own client.
class WebFileDownloader : public RestFileDownloader
{
public:
    WWWRestClient& GetClient() { return m_Client; }

    // The name relative to the handler's folder.
    EngineString m_FileName;
    EngineString m_ETag;

private:
    WWWRestClient m_Client;
};
} // namespace TessalyEngine::CloudWebService
