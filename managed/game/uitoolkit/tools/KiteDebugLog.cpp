#include "managed/game/uitoolkit/tools/KiteDebugLog.h"

#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/StringBuilder.h"
#include "managed/engine/Application.h"
#include "managed/engine/Color.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GUI.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"

GAME_CLASS(KiteDebugLog, TessalyEngine::PravixBehaviour)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Internal/Debug");
}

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

void KiteDebugLog::DrawBounds(TessalyEngine::Bounds bounds)
{
    using TessalyEngine::Vector3;
    const Vector3 c = bounds.center, e = bounds.extents;
    const TessalyEngine::Color red(1.0f, 0.0f, 0.0f, 1.0f);
    const Vector3 lowerLeft(c.x - e.x, c.y - e.y, c.z), lowerRight(c.x + e.x, c.y - e.y, c.z);
    const Vector3 upperLeft(c.x - e.x, c.y + e.y, c.z), upperRight(c.x + e.x, c.y + e.y, c.z);
    TessalyEngine::Debug::DrawLine(lowerLeft, lowerRight, red);
    TessalyEngine::Debug::DrawLine(lowerLeft, upperLeft, red);
    TessalyEngine::Debug::DrawLine(lowerRight, upperRight, red);
    TessalyEngine::Debug::DrawLine(upperLeft, upperRight, red);
}

void KiteDebugLog::ShadowedLine(TessalyEngine::Rect& rect, pravix::String* text)
{
    TessalyEngine::GUI::SetColor(TessalyEngine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    TessalyEngine::GUI::Label(rect, text);
    rect.x -= 1.0f;
    rect.y -= 1.0f;
    TessalyEngine::GUI::SetColor(TessalyEngine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    TessalyEngine::GUI::Label(rect, text);
    rect.x += 1.0f;
    rect.y += 18.0f;
}

pravix::String* KiteDebugLog::ObjectLine(const char* caption, TessalyEngine::GameObject* object)
{
    // The path without the key table's quote marks.
    pravix::String* path =
        KiteTools::HierarchyPath(object)->Replace(KiteTools::KeyCaption(34), pravix::String::Empty());
    return pravix::String::Concat(pravix::Str(caption), path);
}

void KiteDebugLog::OnGUI()
{
    TessalyEngine::Rect rect(5.0f, 5.0f, 1000.0f, 22.0f);
    if (debugEnabled)
    {
        ShadowedLine(rect, pravix::String::Concat(pravix::Str("Scheme: "),
                                                  pravix::Int32::ToString(UICamera::GetCurrentScheme())));
        ShadowedLine(rect, ObjectLine("Hover: ", UICamera::GetHoveredObject()));
        ShadowedLine(rect, ObjectLine("Selection: ", UICamera::GetSelectedObject()));
        ShadowedLine(rect, ObjectLine("Controller: ", UICamera::GetControllerObject()));
        pravix::Ref<pravix::StringBuilder> sources = pravix::New<pravix::StringBuilder>();
        sources->Append(pravix::Str("Active events: "));
        sources->Append(pravix::Int32::ToString(UICamera::CountInputSources()));
        if (UICamera::IsKeyInputPaused())
            sources->Append(pravix::Str(", key input paused"));
        if (UICamera::controllerIgnored)
            sources->Append(pravix::Str(", controller ignored"));
        if (UICamera::IsTextInputFocused())
            sources->Append(pravix::Str(", text input focused"));
        ShadowedLine(rect, sources->ToString());
    }
    pravix::List<pravix::Ref<pravix::String>>* held = Lines();
    for (int32_t i = 0; i < held->Count(); i++)
        ShadowedLine(rect, (*held)[i]);
}
} // namespace Game
