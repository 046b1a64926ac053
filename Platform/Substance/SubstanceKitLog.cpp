#include "Platform/Substance/SubstanceKitLog.h"

#include <mutex>

namespace substance
{
namespace
{
struct PendingFailure
{
    Operation operation;
    Error error;
    int skip;
};

std::mutex s_Mutex;
std::vector<Operation> s_Log;
std::vector<PendingFailure> s_Failures;
MemoryBudget s_LastBudget{};
} // namespace

MemoryBudget LastMemoryBudget()
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    return s_LastBudget;
}

void RecordMemoryBudget(const MemoryBudget& budget)
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    s_LastBudget = budget;
}

const char* OperationName(Operation operation)
{
    static const char* const kNames[] = {
        "LinkerContextCreate",
        "LinkerContextSetCallback",
        "LinkerHandleCreate",
        "PushAssembly",
        "ShuffleOutput",
        "SetConstantInput",
        "SelectOutputs",
        "Link",
        "HandleInit",
        "GetInputDesc",
        "SetInput",
        "QueueOutputs",
        "Compute",
        "ClearQueue",
        "SetMemoryBudget",
        "ReleaseHandle",
        "ReleaseLinkerHandle",
        "ReleaseLinkerContext",
    };
    return kNames[operation];
}

void InjectFailure(Operation operation, Error error, int skip)
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    s_Failures.push_back(PendingFailure{operation, error, skip});
}

std::vector<Operation> TakeCallLog()
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    std::vector<Operation> log;
    log.swap(s_Log);
    return log;
}

void ResetKitLog()
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    s_Log.clear();
    s_Failures.clear();
    s_LastBudget = MemoryBudget{};
}

Error EnterOperation(Operation operation)
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    s_Log.push_back(operation);
    for (auto it = s_Failures.begin(); it != s_Failures.end(); ++it)
    {
        if (it->operation != operation)
            continue;
        if (it->skip > 0)
        {
            --it->skip;
            return kErrorNone;
        }
        const Error error = it->error;
        s_Failures.erase(it);
        return error;
    }
    return kErrorNone;
}
} // namespace substance
