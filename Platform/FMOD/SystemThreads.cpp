#include "Platform/FMOD/System.h"

#include <chrono>

#include "Platform/FMOD/Mixer.h"
#include "Platform/FMOD/Output.h"
#include "Platform/FMOD/Sound.h"
#include "Platform/FMOD/SoundOpener.h"

// The mixer thread, paced by the clock, and the opener thread of non-blocking sounds.
namespace FMOD
{
void System::StopThreads()
{
    if (m_MixerThread.joinable())
    {
        {
            std::lock_guard<std::mutex> pace(m_PaceLock);
            m_MixerRunning = false;
        }
        m_MixerWake.notify_all();
        m_MixerThread.join();
    }
    if (m_OpenerThread.joinable())
    {
        {
            std::lock_guard<std::mutex> open(m_OpenLock);
            m_OpenerRunning = false;
        }
        m_OpenWake.notify_all();
        m_OpenerThread.join();
    }
}

void System::MixerThreadMain()
{
    using Clock = std::chrono::steady_clock;
    const size_t floats = size_t(m_BufferLength) * OutputChannels();
    FloatBuffer block(kMemoryDSPBuffer);
    if (!block.Resize(floats))
        return;
    const auto blockTime = std::chrono::duration<double>(double(m_BufferLength) / m_SampleRate);
    const auto start = Clock::now();
    for (uint64_t mixed = 0; m_MixerRunning; ++mixed)
    {
        {
            std::lock_guard<std::recursive_mutex> lock(m_Lock);
            m_Mixer->MixBlock(block.Data());
        }
        m_Output->Write(block.Data(), m_BufferLength);
        // The mixer keeps its buffers' worth of blocks ahead of the clock, and no more.
        const uint64_t ahead = uint64_t(m_NumBuffers - 1);
        const double due = mixed + 1 > ahead ? double(mixed + 1 - ahead) : 0.0;
        const auto deadline = start + std::chrono::duration_cast<Clock::duration>(blockTime * due);
        std::unique_lock<std::mutex> pace(m_PaceLock);
        m_MixerWake.wait_until(pace, deadline, [&] { return !m_MixerRunning; });
    }
}

void System::OpenerThreadMain()
{
    std::unique_lock<std::mutex> open(m_OpenLock);
    for (;;)
    {
        m_OpenWake.wait(open, [&] { return !m_OpenerRunning || !m_ToOpen.empty(); });
        if (!m_OpenerRunning)
            return;
        Sound* sound = m_ToOpen.front();
        m_ToOpen.pop_front();
        m_Opening = sound;
        open.unlock();
        sound->m_OpenResult = SoundOpener::Open(*this, *sound);
        sound->m_OpenState.store(sound->m_OpenResult == kOk ? kOpenStateReady : kOpenStateError,
                                 std::memory_order_release);
        open.lock();
        m_Opening = nullptr;
        m_OpenWake.notify_all();
    }
}
} // namespace FMOD
