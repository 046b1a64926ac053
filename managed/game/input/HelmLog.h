#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/String.h"

namespace Game
{
enum class HelmLogType : int32_t
{
    Info = 0,
    Warning = 1,
    Error = 2,
};

struct HelmLogMessage
{
    PRAVIX_VALUE_TYPE(HelmLogMessage)

    pravix::Ref<pravix::String> Text;
    HelmLogType Type = HelmLogType::Info;
};

using HelmLogCallback = pravix::Delegate<void(HelmLogMessage)>;

// The input library's own log: its parts report here, and whoever wants the lines subscribes. Without a
// subscriber a line goes nowhere. Main thread.
class HelmLog
{
public:
    HelmLog() = delete;

    static void AddMessageLogged(HelmLogCallback* callback);
    static void RemoveMessageLogged(HelmLogCallback* callback);

    static void Info(pravix::String* text);
    static void Warning(pravix::String* text);
    static void Error(pravix::String* text);

private:
    static void Log(pravix::String* text, HelmLogType type);

    static inline pravix::Ref<HelmLogCallback> s_MessageLogged;
};
} // namespace Game
