#include "managed/game/uitoolkit/tools/KiteDebugLog.h"

#include "Platform/Pravix/StringBuilder.h"
#include "managed/engine/Application.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteDebugLog, TessalyEngine::PravixBehaviour) {}

namespace Game
{
pravix::List<pravix::Ref<pravix::String>>* KiteDebugLog::Lines()
{
    if (!lines)
        lines = pravix::New<pravix::List<pravix::Ref<pravix::String>>>();
    return lines.Get();
}

void KiteDebugLog::SetDebugEnabled(bool value)
{
    debugEnabled = value;
    if (value && TessalyEngine::Application::GetIsPlaying())
        EnsureInstance();
}

void KiteDebugLog::EnsureInstance()
{
    if (TessalyEngine::Object::IsAlive(instance.Get()))
        return;
    auto* holder = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str(kDebugLogObjectName));
    instance = holder->AddComponent<KiteDebugLog>();
    TessalyEngine::Object::DontDestroyOnLoad(holder);
}

void KiteDebugLog::AddLine(pravix::String* text)
{
    if (!TessalyEngine::Application::GetIsPlaying())
    {
        TessalyEngine::Debug::WriteInfo(text);
        return;
    }
    pravix::List<pravix::Ref<pravix::String>>* held = Lines();
    if (held->Count() > kMaxLines)
        held->RemoveAt(0);
    held->Add(text);
    EnsureInstance();
}

void KiteDebugLog::LogValues(pravix::Array<pravix::Ref<pravix::Object>>* values)
{
    pravix::Ref<pravix::StringBuilder> line = pravix::New<pravix::StringBuilder>();
    for (int32_t i = 0; i < values->Length(); i++)
    {
        if (i > 0)
            line->Append(pravix::Str(kValueSeparator));
        pravix::Object* value = values->Data()[i].Get();
        if (value != nullptr)
            line->Append(value->ToString());
    }
    AddLine(line->ToString());
}

void KiteDebugLog::LogText(pravix::String* text)
{
    if (pravix::String::IsNullOrEmpty(text))
        return;
    int32_t start = 0;
    for (int32_t i = 0; i <= text->Length(); i++)
    {
        if (i == text->Length() || text->Chars()[i] == u'\n')
        {
            AddLine(text->Substring(start, i - start));
            start = i + 1;
        }
    }
}

void KiteDebugLog::Clear()
{
    Lines()->Clear();
}
} // namespace Game
