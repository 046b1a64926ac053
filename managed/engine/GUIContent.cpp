#include "managed/engine/GUIContent.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/Texture.h"

ENGINE_CLASS(GUIContent, pravix::Object) {}

namespace TessalyEngine
{
GUIContent::GUIContent() : GUIContent(pravix::String::Empty(), nullptr, pravix::String::Empty()) {}

GUIContent::GUIContent(pravix::String* text) : GUIContent(text, nullptr, pravix::String::Empty()) {}

GUIContent::GUIContent(pravix::String* text, Texture* image, pravix::String* tooltip)
    : m_Text(text), m_Image(image), m_Tooltip(tooltip)
{
}

GUIContent::GUIContent(GUIContent* other)
{
    const pravix::Ref<GUIContent> source(other);
    m_Text = source->m_Text;
    m_Image = source->m_Image;
    m_Tooltip = source->m_Tooltip;
}

GUIContent* GUIContent::GetNone()
{
    if (s_None.Get() == nullptr)
        s_None = pravix::New<GUIContent>();
    return s_None.Get();
}

GUIContent* GUIContent::TempText(pravix::String* text)
{
    if (s_TempText.Get() == nullptr)
        s_TempText = pravix::New<GUIContent>();
    s_TempText->m_Text = text;
    s_TempText->m_Tooltip = pravix::String::Empty();
    return s_TempText.Get();
}

GUIContent* GUIContent::TempImage(Texture* image)
{
    if (s_TempImage.Get() == nullptr)
        s_TempImage = pravix::New<GUIContent>();
    s_TempImage->m_Image = image;
    s_TempImage->m_Tooltip = pravix::String::Empty();
    return s_TempImage.Get();
}

void GUIContent::ClearTemp()
{
    if (s_TempText.Get() != nullptr)
    {
        s_TempText->m_Text = nullptr;
        s_TempText->m_Tooltip = pravix::String::Empty();
    }
    if (s_TempImage.Get() != nullptr)
    {
        s_TempImage->m_Image = nullptr;
        s_TempImage->m_Tooltip = pravix::String::Empty();
    }
}
} // namespace TessalyEngine
