#pragma once
#include <cstdint>
#include <set>

#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Containers/LabelledStlAllocator.h"
#include "Runtime/Core/Utilities/RegisteredGlobalSet.h"

// The messages already logged once, so that the log service can report a (text, mode, instance)
// only the first time. The player empties the set when it re-applies the quality settings.
struct LogMessageKey
{
    EngineString message;
    uint32_t mode = 0;
    int32_t instanceID = 0;
};

// Instance ID first, then mode, then the text bytewise (shorter first on a common prefix).
struct LogMessageKeyLess
{
    bool operator()(const LogMessageKey& a, const LogMessageKey& b) const
    {
        if (a.instanceID != b.instanceID)
            return a.instanceID < b.instanceID;
        if (a.mode != b.mode)
            return a.mode < b.mode;
        return a.message < b.message;
    }
};

using LogMessageSet = std::set<LogMessageKey, LogMessageKeyLess, LabelledStlAllocator<LogMessageKey, kMemUtility>>;

// "LogMessages": created by the init/clean-up registry at order 0, null before that and after clean-up.
RegisteredGlobalSet<LogMessageSet>& LogMessages();
