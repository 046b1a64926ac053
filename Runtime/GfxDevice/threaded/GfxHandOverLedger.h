#pragma once
#include <atomic>
#include <cstdint>
#include <deque>

#include "Runtime/GfxDevice/GfxBulkData.h"

// Bulk data the client handed to the render thread by address, until the render thread has read it. A
// render thread that stops leaves the commands behind the one it stopped at in the ring unread, and the
// device never sees their bytes: the client releases those once it knows the render thread has stopped.
// Both sides count the hand-overs in stream order, so the render thread's count says which it read.
class GfxHandOverLedger
{
public:
    // The client, after writing a command that hands the bytes over.
    void Sent(const GfxBulkData& data)
    {
        const uint64_t read = m_Read.load(std::memory_order_acquire);
        while (m_FirstSent < read && !m_Sent.empty())
        {
            m_Sent.pop_front();
            ++m_FirstSent;
        }
        m_Sent.push_back(data);
    }
    // The render thread, for each hand-over it reads: from then on the device, or the reader of a command
    // cut short, releases the bytes.
    void Read() { m_Read.fetch_add(1, std::memory_order_release); }
    // The client, once the render thread has stopped and reads no more: the bytes of the hand-overs it
    // never read are released.
    void ReleaseUnread()
    {
        const uint64_t read = m_Read.load(std::memory_order_acquire);
        for (const GfxBulkData& data : m_Sent)
            if (m_FirstSent++ >= read)
                data.Release();
        m_Sent.clear();
    }

private:
    std::deque<GfxBulkData> m_Sent;
    // The stream position, among the hand-overs, of the oldest one kept.
    uint64_t m_FirstSent = 0;
    std::atomic<uint64_t> m_Read{0};
};
