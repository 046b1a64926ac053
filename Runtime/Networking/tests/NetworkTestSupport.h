#pragma once
#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/BaseClasses/MessageDef.h"
#include "Runtime/BaseClasses/tests/BackendRoundTrip.h"
#include "Runtime/Networking/NetworkManager.h"

namespace networktests
{
using objecttransfertests::NewReset;
using objecttransfertests::Owned;

// What the managers told the game objects, tagged with the manager whose update sent it.
struct SentMessage
{
    const NetworkManager* manager;
    std::string name;
    int64_t argument;
};

class MessageLog
{
public:
    MessageLog();
    ~MessageLog();
    static void SetCurrent(const NetworkManager* manager);
    std::vector<SentMessage> For(const NetworkManager* manager, const char* name) const;
    int Count(const NetworkManager* manager, const char* name) const
    {
        return static_cast<int>(For(manager, name).size());
    }
};

// Updates every manager until the condition holds or the time is up. While a manager is in the manager
// table, each one takes its place there during its own update.
bool PumpUntil(std::initializer_list<NetworkManager*> managers, const std::function<bool()>& condition,
               int timeoutMs = 3000);
} // namespace networktests
