#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/EngineString.h"

// Where a request's body comes from: the transport reads it out before the connection starts.
// Reference counted: the request and the transport each hold one; the last release (on any thread)
// destroys it. Made through NewWebRequestObject.
class UploadHandler
{
public:
    static constexpr uint32_t kReadFailed = 0xFFFFFFFFu;

    UploadHandler() = default;
    UploadHandler(const UploadHandler&) = delete;
    UploadHandler& operator=(const UploadHandler&) = delete;

    void Retain() { m_References.fetch_add(1); }
    void Release();

    virtual void Rewind() = 0;
    // Copies up to size × count bytes from the read position; 0 at the end, kReadFailed without a body.
    virtual uint32_t Read(void* destination, size_t elementSize, size_t elementCount) = 0;
    virtual uint64_t GetRemainingBytes() const = 0;
    virtual const uint8_t* GetData() const = 0;
    virtual uint64_t GetBytesRead() const = 0;
    virtual float GetProgress() const = 0;
    virtual void OnBytesSent(uint64_t) {}

    // The request's default "Content-Type".
    const EngineString& GetContentType() const { return m_ContentType; }
    void SetContentType(const char* type) { m_ContentType.assign(type); }

protected:
    virtual ~UploadHandler() = default;

private:
    std::atomic<int32_t> m_References{1};
    EngineString m_ContentType;
};
