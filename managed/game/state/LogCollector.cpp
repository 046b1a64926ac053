#include "managed/game/state/LogCollector.h"

#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Application.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(LogCollector, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;

LogCollector* LogCollector::Instance()
{
    if (!TessalyEngine::Object::IsAlive(instance))
    {
        instance = pravix::NewObject<TessalyEngine::GameObject>(ObjectName())->AddComponent<LogCollector>();
        Clear();
    }
    return instance;
}

void LogCollector::Clear()
{
    log = String::Empty();
}

void LogCollector::Awake()
{
    if (TessalyEngine::Object::IsAlive(instance) && instance.Get() != this)
    {
        TessalyEngine::Object::Destroy(GetGameObject());
        return;
    }
    if (instance.Get() == this)
        return;
    instance = this;
    Clear();
    TessalyEngine::Object::DontDestroyOnLoad(GetGameObject());
}

void LogCollector::OnEnable()
{
    TessalyEngine::Application::RegisterLogCallback(
        TessalyEngine::LogCallback::Create(this, &LogCollector::OnLogMessage), false);
}

void LogCollector::OnLogMessage(String* condition, String* stackTrace, TessalyEngine::LogType)
{
    String* text = String::Concat(String::Concat(log.Get() != nullptr ? log.Get() : String::Empty(), condition),
                                  String::Concat(String::Concat(LineSeparator(), stackTrace), EntrySeparator()));
    if (text->Length() > kMaxLength)
        text = text->Substring(text->Length() - kMaxLength, kMaxLength);
    log = text;
}
} // namespace Game
