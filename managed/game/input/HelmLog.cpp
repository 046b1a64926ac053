#include "managed/game/input/HelmLog.h"

#include "Platform/Pravix/Interlocked.h"
#include "managed/engine/NamedDelegate.h"

namespace Game
{
void HelmLog::AddMessageLogged(HelmLogCallback* callback)
{
    TessalyEngine::CombineEventHandler(s_MessageLogged, callback, false);
}

void HelmLog::RemoveMessageLogged(HelmLogCallback* callback)
{
    TessalyEngine::CombineEventHandler(s_MessageLogged, callback, true);
}

void HelmLog::Info(pravix::String* text)
{
    Log(text, HelmLogType::Info);
}

void HelmLog::Warning(pravix::String* text)
{
    Log(text, HelmLogType::Warning);
}

void HelmLog::Error(pravix::String* text)
{
    Log(text, HelmLogType::Error);
}

void HelmLog::Log(pravix::String* text, HelmLogType type)
{
    // Read once, so a subscriber that adds or removes while the list runs changes only later lines.
    HelmLogCallback* callbacks = pravix::AtomicRead(s_MessageLogged);
    if (callbacks != nullptr)
        callbacks->Invoke(HelmLogMessage{text, type});
}
} // namespace Game
