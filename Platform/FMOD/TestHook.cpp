#include "Platform/FMOD/TestHook.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace FMOD
{
namespace
{
std::mutex s_Lock;
std::vector<std::pair<std::string, Result>> s_Injected;
// Read without the lock on every call, so that an engine without injections pays one load.
std::atomic<bool> s_Any{false};
} // namespace

void test::InjectResult(const char* call, Result code)
{
    std::lock_guard<std::mutex> lock(s_Lock);
    for (auto& entry : s_Injected)
        if (entry.first == call)
        {
            entry.second = code;
            return;
        }
    s_Injected.emplace_back(call, code);
    s_Any = true;
}

void test::ClearInjectedResults()
{
    std::lock_guard<std::mutex> lock(s_Lock);
    s_Injected.clear();
    s_Any = false;
}

Result InjectedResult(const char* call)
{
    if (!s_Any.load(std::memory_order_relaxed))
        return kOk;
    std::lock_guard<std::mutex> lock(s_Lock);
    for (const auto& entry : s_Injected)
        if (entry.first == call)
            return entry.second;
    return kOk;
}
} // namespace FMOD
