#include "managed/engine/GUISkin.h"
#include "managed/engine/EngineClass.h"

#include <iterator>

#include "Platform/Pravix/Enum.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Event.h"
#include "managed/engine/Font.h"
#include "managed/engine/GUISettings.h"
#include "managed/engine/GUIStyle.h"
#include "managed/engine/GUIStyleState.h"
#include "managed/engine/Serialization.h"

ENGINE_CLASS(GUISkin, TessalyEngine::ScriptableObject) {}

ENGINE_CLASS_NAMED(TessalyEngine::GUISkin::StyleEnumerator, pravix::Object, "TessalyEngine", "StyleEnumerator")
{
    c.DeclaringClass<TessalyEngine::GUISkin>();
    c.Implements<pravix::IEnumerator>();
}

ENGINE_CLASS_NAMED(TessalyEngine::GUISkin::SkinChangedDelegate, TessalyEngine::GUISkinChangedDelegate, "TessalyEngine",
                   "SkinChangedDelegate")
{
    c.DeclaringClass<TessalyEngine::GUISkin>();
}

namespace TessalyEngine
{
namespace
{
// The style names are the properties' names; the scrollbars' parts carry their bar's name and a suffix.
constexpr const char* kBuiltinStyleNames[] = {"box",
                                              "button",
                                              "toggle",
                                              "label",
                                              "textField",
                                              "textArea",
                                              "window",
                                              "horizontalSlider",
                                              "horizontalSliderThumb",
                                              "verticalSlider",
                                              "verticalSliderThumb",
                                              "horizontalScrollbar",
                                              "horizontalScrollbarThumb",
                                              "horizontalScrollbarLeftButton",
                                              "horizontalScrollbarRightButton",
                                              "verticalScrollbar",
                                              "verticalScrollbarThumb",
                                              "verticalScrollbarUpButton",
                                              "verticalScrollbarDownButton",
                                              "scrollView"};
static_assert(std::size(kBuiltinStyleNames) == GUISkin::kBuiltinStyleCount);

// The cache's visiting order: the window before the text fields.
constexpr GUISkin::BuiltinStyle kCacheOrder[] = {GUISkin::kBox,
                                                 GUISkin::kButton,
                                                 GUISkin::kToggle,
                                                 GUISkin::kLabel,
                                                 GUISkin::kWindow,
                                                 GUISkin::kTextField,
                                                 GUISkin::kTextArea,
                                                 GUISkin::kHorizontalSlider,
                                                 GUISkin::kHorizontalSliderThumb,
                                                 GUISkin::kVerticalSlider,
                                                 GUISkin::kVerticalSliderThumb,
                                                 GUISkin::kHorizontalScrollbar,
                                                 GUISkin::kHorizontalScrollbarThumb,
                                                 GUISkin::kHorizontalScrollbarLeftButton,
                                                 GUISkin::kHorizontalScrollbarRightButton,
                                                 GUISkin::kVerticalScrollbar,
                                                 GUISkin::kVerticalScrollbarThumb,
                                                 GUISkin::kVerticalScrollbarUpButton,
                                                 GUISkin::kVerticalScrollbarDownButton,
                                                 GUISkin::kScrollView};
static_assert(std::size(kCacheOrder) == GUISkin::kBuiltinStyleCount);

// Keys are compared blind to case.
pravix::String* KeyOf(pravix::String* name)
{
    return pravix::Ref<pravix::String>(name)->ToLowerInvariant();
}
} // namespace

GUISkin::GUISkin()
    : m_CustomStyles(pravix::Array<pravix::Ref<GUIStyle>>::New(1)), m_Settings(pravix::New<GUISettings>())
{
}

pravix::Ref<GUIStyle>& GUISkin::StyleField(BuiltinStyle slot)
{
    static constexpr pravix::Ref<GUIStyle> GUISkin::*kFields[] = {&GUISkin::m_Box,
                                                                  &GUISkin::m_Button,
                                                                  &GUISkin::m_Toggle,
                                                                  &GUISkin::m_Label,
                                                                  &GUISkin::m_TextField,
                                                                  &GUISkin::m_TextArea,
                                                                  &GUISkin::m_Window,
                                                                  &GUISkin::m_HorizontalSlider,
                                                                  &GUISkin::m_HorizontalSliderThumb,
                                                                  &GUISkin::m_VerticalSlider,
                                                                  &GUISkin::m_VerticalSliderThumb,
                                                                  &GUISkin::m_HorizontalScrollbar,
                                                                  &GUISkin::m_HorizontalScrollbarThumb,
                                                                  &GUISkin::m_HorizontalScrollbarLeftButton,
                                                                  &GUISkin::m_HorizontalScrollbarRightButton,
                                                                  &GUISkin::m_VerticalScrollbar,
                                                                  &GUISkin::m_VerticalScrollbarThumb,
                                                                  &GUISkin::m_VerticalScrollbarUpButton,
                                                                  &GUISkin::m_VerticalScrollbarDownButton,
                                                                  &GUISkin::m_ScrollView};
    static_assert(std::size(kFields) == kBuiltinStyleCount);
    return this->*kFields[slot];
}

const char* GUISkin::BuiltinStyleName(BuiltinStyle slot)
{
    return kBuiltinStyleNames[slot];
}

void GUISkin::OnEnable()
{
    Apply();
}

void GUISkin::SetFont(Font* font)
{
    m_Font = font;
    if (Object::AreSame(s_Current.Get(), this))
        GUIStyle::SetDefaultFont(font);
    Apply();
}

void GUISkin::SetBuiltinStyle(BuiltinStyle slot, GUIStyle* style)
{
    StyleField(slot) = style;
    Apply();
}

void GUISkin::SetCustomStyles(pravix::Array<pravix::Ref<GUIStyle>>* styles)
{
    m_CustomStyles = styles;
    Apply();
}

GUIStyle* GUISkin::GetError()
{
    if (s_Error.Get() == nullptr)
        s_Error = pravix::New<GUIStyle>();
    return s_Error.Get();
}

void GUISkin::ClearStatics()
{
    s_Current = nullptr;
    s_Error = nullptr;
}

void GUISkin::Apply()
{
    if (m_CustomStyles.Get() == nullptr)
        Debug::WriteInfo(pravix::Str("GUISkin: the custom styles array is null"));
    BuildStyleCache();
}

void GUISkin::BuildStyleCache()
{
    for (BuiltinStyle slot : kCacheOrder)
    {
        if (StyleField(slot).Get() == nullptr)
            StyleField(slot) = pravix::New<GUIStyle>();
    }
    m_Styles = pravix::New<pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<GUIStyle>>>();
    for (BuiltinStyle slot : kCacheOrder)
    {
        pravix::String* name = pravix::Str(kBuiltinStyleNames[slot]);
        m_Styles->Set(KeyOf(name), StyleField(slot));
        StyleField(slot)->SetName(name);
    }
    if (m_CustomStyles.Get() != nullptr)
    {
        for (int32_t i = 0; i < m_CustomStyles->Length(); ++i)
        {
            GUIStyle* style = m_CustomStyles->Data()[i].Get();
            if (style == nullptr)
                continue;
            pravix::String* name = style->GetName();
            if (name == nullptr)
                pravix::Throw(pravix::NewObject<pravix::ArgumentNullException>(pravix::Str("key")));
            m_Styles->Set(KeyOf(name), style);
        }
    }
    GUIStyle* error = GetError();
    error->SetStretchHeight(true);
    error->GetState(GUIStyle::kNormal)->SetTextColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
}

GUISkin::StyleEnumerator* GUISkin::GetEnumerator()
{
    if (m_Styles.Get() == nullptr)
        BuildStyleCache();
    pravix::Ref<pravix::List<pravix::Ref<GUIStyle>>> styles = pravix::New<pravix::List<pravix::Ref<GUIStyle>>>();
    m_Styles->ForEach([&](const pravix::Ref<pravix::String>&, const pravix::Ref<GUIStyle>& style)
                      { styles->Add(style); });
    return pravix::NewObject<StyleEnumerator>(styles.Get());
}

bool GUISkin::StyleEnumerator::MoveNext()
{
    return ++m_CurrentIndex < m_Styles->Count();
}

pravix::Object* GUISkin::StyleEnumerator::GetCurrent()
{
    return (*m_Styles)[m_CurrentIndex].Get();
}

GUIStyle* GUISkin::FindStyle(pravix::String* name)
{
    if (!Object::IsAlive(this))
    {
        Debug::WriteError(pravix::Str("GUISkin is NULL"));
        return nullptr;
    }
    if (m_Styles.Get() == nullptr)
        BuildStyleCache();
    pravix::Ref<GUIStyle> found;
    return m_Styles->TryGetValue(KeyOf(name), found) ? found.Get() : nullptr;
}

GUIStyle* GUISkin::GetStyle(pravix::String* name)
{
    if (GUIStyle* found = FindStyle(name))
        return found;
    Event* current = Event::GetCurrent();
    pravix::String* type = current != nullptr
                               ? pravix::Enum::GetName(pravix::ClassOf<GUIEventKind>(), current->GetType())
                               : pravix::Str("no event");
    pravix::String* parts[] = {
        pravix::Str("Unable to find style '"), name, pravix::Str("' in skin '"), GetName(), pravix::Str("' "), type};
    pravix::String* message = pravix::String::Empty();
    for (pravix::String* part : parts)
        message = pravix::String::Concat(message, part);
    Debug::WriteWarning(message);
    return GetError();
}

void GUISkin::MakeCurrent()
{
    s_Current = this;
    GUIStyle::SetDefaultFont(m_Font.Get());
    if (SkinChangedDelegate* handlers = pravix::AtomicRead(m_SkinChanged))
        handlers->Invoke();
}

void GUISkin::AddSkinChanged(SkinChangedDelegate* handler)
{
    CombineEventHandler(m_SkinChanged, handler, false);
}

void GUISkin::RemoveSkinChanged(SkinChangedDelegate* handler)
{
    CombineEventHandler(m_SkinChanged, handler, true);
}
} // namespace TessalyEngine
