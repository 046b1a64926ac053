#pragma once
#include <atomic>
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/WebRequest/DownloadHandler.h"

// Collects the whole response body in memory. The announced length is kept apart from what is
// reserved: a server's "Content-Length" may claim up to 4 GiB, so at most kMaxReservation is
// reserved up front and the array grows as the bytes really arrive; progress still measures
// against the announced length.
class DownloadHandlerBuffer : public DownloadHandler
{
public:
    static constexpr uint32_t kMaxReservation = 16u << 20;

    DownloadHandlerBuffer() = default;

    uint32_t AppendReceivedBytes(const uint8_t* bytes, uint32_t length) override;
    // Never lowers what is already reserved or announced.
    void ReserveForContentLength(uint32_t expectedLength) override;
    void MarkDone() override { SetDone(); }
    const uint8_t* GetData() const override { return m_Data.data(); }
    // The larger of the announced length and the capacity, which follows the array's growth when
    // nothing was announced.
    uint64_t GetContentLength() const override { return m_ExpectedLength.load(); }
    uint64_t GetDataSize() const override { return m_HeldBytes.load(); }
    // 1 once done; otherwise how full the expected length is, at most 1.
    float Progress() const override;
    uint64_t GetReceivedCount() const { return m_ReceivedCount.load(); }

protected:
    ~DownloadHandlerBuffer() override = default;

private:
    void UpdateExpectedLength();

    std::atomic<uint64_t> m_ReceivedCount{0};
    dynamic_array<uint8_t> m_Data{kMemWebRequest};
    uint32_t m_AnnouncedLength = 0;
    // Mirrors of the array's state for readers on other threads.
    std::atomic<uint64_t> m_HeldBytes{0};
    std::atomic<uint64_t> m_ExpectedLength{0};
};
