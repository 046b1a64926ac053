#pragma once
#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/String.h"
#include "managed/game/input/HelmLogMessage.h"

namespace Game
{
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
