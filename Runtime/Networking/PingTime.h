#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "Runtime/Core/Threads/EngineMutex.h"

// One echo-time measurement, shared by the script's ping object and the network manager's ping thread;
// it goes when its last reference is released.
class PingTime
{
public:
    explicit PingTime(std::string address) : m_Address(std::move(address)) {}
    PingTime(const PingTime&) = delete;
    PingTime& operator=(const PingTime&) = delete;

    void Retain();
    void Release();

    // Milliseconds from request to reply; -1 until measured and when no reply came.
    int32_t GetTime();
    bool IsDone();
    std::string GetAddress();
    void SetTime(int32_t time);
    void SetDone(bool done);

    // Guards the time, done and the address.
    EngineMutex lock;

private:
    ~PingTime() = default;

    int32_t m_Time = -1;
    int32_t m_Done = 0;
    std::string m_Address;
    std::atomic<int32_t> m_References{1};
};

// The ping thread's routine: measures one request, then releases it. Every way it ends, it ends done.
void* PingThreadMain(void* request);

// The RFC 1071 checksum of the bytes, in host order.
uint16_t InternetChecksum(const uint8_t* bytes, size_t length);
