#pragma once
#include <cstdint>

// Bytes a device operation takes whole: where they are, how many, and who releases them.
//
// Without a release the bytes stay the caller's, valid for the call only: a device that needs them later
// copies them, as the threaded client's stream does. With one, the caller hands them over: they stay valid
// until the device calls the release, exactly once, when it no longer reads them (a device that reads them
// within the call releases them before it returns), so the threaded client passes them to the render thread
// without a copy. Null bytes carry no size.
struct GfxBulkData
{
    using ReleaseFunction = void (*)(const void* bytes, uint64_t size, void* context);

    const void* bytes = nullptr;
    uint64_t size = 0;
    ReleaseFunction release = nullptr;
    void* releaseContext = nullptr;

    uint64_t ByteCount() const { return bytes != nullptr ? size : 0; }
    // The device's end of the hand-over; nothing without a release.
    void Release() const
    {
        if (release != nullptr)
            release(bytes, size, releaseContext);
    }
};

// A device's call that reads the bytes within it: the release runs as the call returns, on every path.
class GfxBulkDataReleaser
{
public:
    explicit GfxBulkDataReleaser(const GfxBulkData& data) : m_Data(data) {}
    ~GfxBulkDataReleaser() { m_Data.Release(); }
    GfxBulkDataReleaser(const GfxBulkDataReleaser&) = delete;
    GfxBulkDataReleaser& operator=(const GfxBulkDataReleaser&) = delete;

private:
    const GfxBulkData& m_Data;
};

// Releases the bulk data among a device's arguments once the device is done with them; every other
// argument is left alone.
inline void ReleaseBulkArgument(const GfxBulkData& data)
{
    data.Release();
}
template <class T> constexpr void ReleaseBulkArgument(const T&) {}
template <class... Arguments> void ReleaseBulkArguments(const Arguments&... arguments)
{
    (ReleaseBulkArgument(arguments), ...);
}
