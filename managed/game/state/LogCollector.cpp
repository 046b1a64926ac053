#include "managed/game/state/LogCollector.h"

#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/StringBuilder.h"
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
    s_Entries = pravix::NewObject<pravix::List<pravix::Ref<String>>>();
    s_Length = 0;
    log = String::Empty();
}

String* LogCollector::CollectedText()
{
    if (log.Get() != nullptr)
        return log;
    auto* text = pravix::NewObject<pravix::StringBuilder>(s_Length);
    for (int32_t i = 0; i < s_Entries->Count(); i++)
        text->Append((*s_Entries)[i].Get());
    log = text->ToString();
    return log;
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
    if (s_Entries.Get() == nullptr)
        Clear();
    auto* entry = pravix::NewObject<pravix::StringBuilder>();
    entry->Append(condition)->Append(LineSeparator())->Append(stackTrace)->Append(EntrySeparator());
    String* text = entry->ToString();
    s_Entries->Add(text);
    s_Length += text->Length();
    while (s_Length > kMaxLength && s_Entries->Count() > 1)
    {
        s_Length -= (*s_Entries)[0]->Length();
        s_Entries->RemoveAt(0);
    }
    log = nullptr;
}
} // namespace Game
