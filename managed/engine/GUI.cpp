#include "managed/engine/GUI.h"

#include "managed/engine/GUIContent.h"
#include "managed/engine/GUISkin.h"
#include "managed/engine/GUIStyle.h"
#include "managed/engine/GUIUtility.h"
#include "managed/engine/InternalCalls/GUICalls.h"

namespace TessalyEngine
{
GUISkin* GUI::GetSkin()
{
    GUIUtility::CheckOnGUI();
    return s_CurrentSkin.Get();
}

void GUI::SetSkin(GUISkin* skin)
{
    GUIUtility::CheckOnGUI();
    ApplySkin(skin);
}

void GUI::ApplySkin(GUISkin* skin)
{
    if (!Object::IsAlive(skin))
        skin = GUIUtility::GetDefaultSkin();
    s_CurrentSkin = skin;
    if (skin != nullptr)
        skin->MakeCurrent();
}

void GUI::SetColor(Color color)
{
    InternalCalls::GUISetColor(&color);
}

void GUI::SetChanged(bool changed)
{
    InternalCalls::GUISetChanged(changed);
}

void GUI::Label(Rect position, pravix::String* text)
{
    Label(position, GUIContent::TempText(text), pravix::Ref<GUISkin>(GetSkin())->GetBuiltinStyle(GUISkin::kLabel));
}

void GUI::Label(Rect position, pravix::String* text, GUIStyle* style)
{
    Label(position, GUIContent::TempText(text), style);
}

void GUI::Label(Rect position, GUIContent* content, GUIStyle* style)
{
    GUIUtility::CheckOnGUI();
    InternalCalls::GUIDoLabel(&position, content, pravix::Ref<GUIStyle>(style)->m_NativeRecord);
}

bool GUI::Button(Rect position, pravix::String* text)
{
    return Button(position, GUIContent::TempText(text),
                  pravix::Ref<GUISkin>(GetSkin())->GetBuiltinStyle(GUISkin::kButton));
}

bool GUI::Button(Rect position, GUIContent* content, GUIStyle* style)
{
    GUIUtility::CheckOnGUI();
    return InternalCalls::GUIDoButton(&position, content, pravix::Ref<GUIStyle>(style)->m_NativeRecord);
}
} // namespace TessalyEngine
