#pragma once
#include <cstddef>
#include <memory>

#include "Runtime/CloudServices/RestDownloader.h"
#include "Runtime/Core/Containers/EngineString.h"

class FileAccessor;

namespace TessalyEngine::CloudWebService
{
// Writes a response's body to a file. The bytes go to a temporary file beside the target, which
// replaces the target only once the whole body arrived: a download cut short never leaves half a
// file, and one whose file cannot be written ends as a failure.
class RestFileDownloader : public RestDownloader
{
public:
    RestFileDownloader();
    ~RestFileDownloader() override;

    // Creates the target's folders and makes sure the target exists; false when it cannot.
    virtual bool SetFilePath(const char* path);

    size_t OnData(const void* data, size_t length) override;
    void SetContext(void* context) override { m_Context = context; }
    void OnSuccess() override;
    void OnFailure() override;
    void Reset() override;

    void* GetContext() const { return m_Context; }
    const EngineString& GetFilePath() const { return m_Path; }

private:
    EngineString TemporaryPath() const;
    // Closes and removes the temporary file.
    void Discard();

    bool m_Prepared = false;
    bool m_Opened = false;
    bool m_OpenFailed = false;
    EngineString m_Path;
    std::unique_ptr<FileAccessor> m_File;
    void* m_Context = nullptr;
};
} // namespace TessalyEngine::CloudWebService
