// The networking layer and the state packer against the plainest code that does the same work in the same
// run: a reliable ordered message and its echo between two peers on 127.0.0.1 against sendto/recvfrom of
// the same bytes between two sockets; the delta-compressed state of 1,000 moving transforms against a bit
// writer that emits the identical bits. Every wait is bounded: a lost answer ends the run with an error.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/Peer.h"
#include "Runtime/Networking/NetworkStatePacker.h"

namespace networkingbench
{
constexpr size_t kMessageBytes = 32;
constexpr int kTransformCount = 1000;
constexpr auto kAnswerTimeout = std::chrono::seconds(2);

raknet::Packet* WaitForPacket(raknet::Peer& peer)
{
    auto deadline = std::chrono::steady_clock::now() + kAnswerTimeout;
    while (std::chrono::steady_clock::now() < deadline)
        if (raknet::Packet* packet = peer.Receive())
            return packet;
    return nullptr;
}

void BM_LayerReliableOrderedRoundTrip(benchmark::State& state)
{
    raknet::Peer server, client;
    if (!server.Startup(1, 0, "127.0.0.1") || !client.Startup(1, 0, "127.0.0.1") ||
        !client.Connect("127.0.0.1", server.GetBoundPort(), "", 12, 100))
    {
        state.SkipWithError("peers did not start");
        return;
    }
    raknet::Packet* accepted = WaitForPacket(client);
    raknet::Packet* incoming = WaitForPacket(server);
    if (accepted == nullptr || incoming == nullptr)
    {
        state.SkipWithError("peers did not connect");
        return;
    }
    raknet::SystemAddress serverAddress = accepted->systemAddress, clientAddress = incoming->systemAddress;
    client.DeallocatePacket(accepted);
    server.DeallocatePacket(incoming);
    std::vector<uint8_t> message(kMessageBytes, 0x5A);
    message[0] = raknet::kFirstUserMessage;
    for (auto _ : state)
    {
        client.Send(message.data(), message.size(), raknet::kHighPriority, raknet::kReliableOrdered, 0, serverAddress,
                    false);
        raknet::Packet* request = WaitForPacket(server);
        if (request == nullptr)
        {
            state.SkipWithError("no request");
            return;
        }
        server.Send(request->data, request->length, raknet::kHighPriority, raknet::kReliableOrdered, 0, clientAddress,
                    false);
        server.DeallocatePacket(request);
        raknet::Packet* answer = WaitForPacket(client);
        if (answer == nullptr)
        {
            state.SkipWithError("no answer");
            return;
        }
        client.DeallocatePacket(answer);
    }
}
BENCHMARK(BM_LayerReliableOrderedRoundTrip)->UseRealTime();

int LoopbackSocket(sockaddr_in& address)
{
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    address = sockaddr_in{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return -1;
    return fd;
}

bool ReceiveWithTimeout(int fd, uint8_t* buffer, sockaddr_in* from)
{
    pollfd entry{fd, POLLIN, 0};
    if (poll(&entry, 1, 2000) != 1)
        return false;
    socklen_t size = sizeof(sockaddr_in);
    return recvfrom(fd, buffer, kMessageBytes, 0, reinterpret_cast<sockaddr*>(from), &size) > 0;
}

void BM_RawUdpPingPong(benchmark::State& state)
{
    sockaddr_in serverAddress, clientAddress;
    int server = LoopbackSocket(serverAddress), client = LoopbackSocket(clientAddress);
    if (server < 0 || client < 0)
    {
        state.SkipWithError("sockets did not bind");
        return;
    }
    uint8_t message[kMessageBytes];
    std::memset(message, 0x5A, sizeof message);
    uint8_t buffer[kMessageBytes];
    for (auto _ : state)
    {
        sendto(client, message, sizeof message, 0, reinterpret_cast<sockaddr*>(&serverAddress), sizeof serverAddress);
        sockaddr_in from;
        if (!ReceiveWithTimeout(server, buffer, &from))
        {
            state.SkipWithError("no request");
            break;
        }
        sendto(server, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), sizeof from);
        if (!ReceiveWithTimeout(client, buffer, &from))
        {
            state.SkipWithError("no answer");
            break;
        }
    }
    close(server);
    close(client);
}
BENCHMARK(BM_RawUdpPingPong)->UseRealTime();

struct TransformState
{
    Vector3f position;
    Quaternionf rotation;
};

std::vector<TransformState> MovingTransforms(int frame)
{
    std::vector<TransformState> transforms(kTransformCount);
    for (int i = 0; i < kTransformCount; ++i)
    {
        float t = float(i) + 0.5f * float(frame);
        transforms[i].position = Vector3f{t, -t, 2.0f * t};
        transforms[i].rotation = Quaternionf{0.0f, 0.0f, 0.0f, 1.0f};
    }
    return transforms;
}

// Positions move every frame and rotations stay: each transform sends three changed floats and four
// unchanged ones.
void BM_PackTransformStates(benchmark::State& state)
{
    const std::vector<TransformState> frames[2] = {MovingTransforms(0), MovingTransforms(1)};
    std::vector<std::vector<uint8_t>> previous(kTransformCount), record(kTransformCount);
    raknet::BitStream stream;
    int frame = 0;
    for (auto _ : state)
    {
        stream.Reset();
        frame ^= 1;
        for (int i = 0; i < kTransformCount; ++i)
        {
            TransformState value = frames[frame][i];
            NetworkStatePacker packer(stream, false, previous[i], record[i]);
            packer.SerializeVector3(value.position, 0.0001f);
            packer.SerializeQuaternion(value.rotation, 0.0001f);
            std::swap(previous[i], record[i]);
        }
        benchmark::DoNotOptimize(stream.GetData());
    }
    state.counters["bits"] = double(stream.GetNumberOfBitsUsed());
}
BENCHMARK(BM_PackTransformStates);

// A bit writer with nothing but the shifts: the same changed bits, floats and unchanged bits.
class PlainBitWriter
{
public:
    void Reset()
    {
        m_Bytes.assign(m_Bytes.size(), 0);
        m_Bits = 0;
    }
    void Bit(bool value)
    {
        Grow(1);
        if (value)
            m_Bytes[m_Bits >> 3] |= uint8_t(0x80u >> (m_Bits & 7));
        ++m_Bits;
    }
    void Float(float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        for (int i = 31; i >= 0; --i)
            Bit((bits >> i) & 1);
    }
    size_t BitCount() const { return m_Bits; }
    const uint8_t* Data() const { return m_Bytes.data(); }

private:
    void Grow(size_t bits)
    {
        if (((m_Bits + bits + 7) >> 3) > m_Bytes.size())
            m_Bytes.resize(m_Bytes.size() * 2 + 64, 0);
    }
    std::vector<uint8_t> m_Bytes;
    size_t m_Bits = 0;
};

void BM_PlainBitWriterSameBits(benchmark::State& state)
{
    const std::vector<TransformState> frames[2] = {MovingTransforms(0), MovingTransforms(1)};
    PlainBitWriter writer;
    int frame = 0;
    for (auto _ : state)
    {
        writer.Reset();
        frame ^= 1;
        for (const TransformState& value : frames[frame])
        {
            for (float component : {value.position.x, value.position.y, value.position.z})
            {
                writer.Bit(true);
                writer.Float(component);
            }
            for (int unchanged = 0; unchanged < 4; ++unchanged)
                writer.Bit(false);
        }
        benchmark::DoNotOptimize(writer.Data());
    }
    state.counters["bits"] = double(writer.BitCount());
}
BENCHMARK(BM_PlainBitWriterSameBits);
} // namespace networkingbench
