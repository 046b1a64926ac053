#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/RakNet/Peer.h"
#include "Platform/RakNet/SystemAddress.h"

// Tests this host's reachability against the connection tester service on a peer of its own: a NAT type
// detection (kind 1) or a connect-back to the listen port (any other positive kind). Main thread.
class ConnectionTester
{
public:
    enum Kind : int32_t
    {
        kNoTest = 0,
        kNATTypeDetection = 1,
        kConnectBack = 2,
    };
    // The results the tester reports through the status, beside the detected NAT types.
    enum Status : int32_t
    {
        kTestError = -2,
        kUndetermined = -1,
        kConnectBackFailed = 3,
        kConnectedBack = 2,
    };

    ConnectionTester(const raknet::SystemAddress& testerAddress, uint16_t listenPort, const std::string& bindAddress);
    ~ConnectionTester();

    // Starts the test: connects the tester's peer to the service. False when the peer cannot start.
    bool Start(Kind kind, double now);
    // Drains the tester's peer and answers the status; a test without a result after 61 s reports an error.
    int32_t Update(double now);
    void RequestTest();
    // The service connected back to our listen port.
    void ReportConnectedBack();

    int32_t GetStatus() const { return m_Status; }
    int32_t GetKind() const { return m_Kind; }

private:
    void EndTest(int32_t status);

    int32_t m_Status = kUndetermined;
    int32_t m_Kind = kNoTest;
    raknet::SystemAddress m_Address;
    uint16_t m_ListenPort = 0;
    std::string m_BindAddress;
    double m_StartTime = 0.0;
    std::unique_ptr<raknet::Peer> m_Peer;
};
