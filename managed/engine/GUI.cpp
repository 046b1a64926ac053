#include "managed/engine/GUI.h"

#include "managed/engine/Event.h"
#include "managed/engine/GUIClip.h"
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
    if (!TessalyEngine::Object::IsAlive(skin))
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

int32_t GUI::RepeatButtonHint()
{
    static const int32_t hint = pravix::Str("repeatButton")->GetHashCode();
    return hint;
}

bool GUI::RepeatButton(Rect position, pravix::String* text)
{
    return RepeatButton(position, GUIContent::TempText(text),
                        pravix::Ref<GUISkin>(GetSkin())->GetBuiltinStyle(GUISkin::kButton));
}

bool GUI::RepeatButton(Rect position, GUIContent* content, GUIStyle* style)
{
    return RepeatButtonCore(position, content, style, kFocusTypePassive);
}

bool GUI::RepeatButtonCore(Rect position, GUIContent* content, GUIStyle* style, FocusType focusType)
{
    GUIUtility::CheckOnGUI();
    const int32_t id = GUIUtility::GetControlID(RepeatButtonHint(), focusType, position);
    pravix::Ref<Event> current = Event::GetCurrent();
    const bool inside = position.ContainsPoint(current->GetMousePosition());
    switch (current->GetTypeForControl(id))
    {
    case kGUIEventMouseDown:
        if (inside)
        {
            GUIUtility::SetHotControl(id);
            current->Use();
        }
        return false;
    case kGUIEventMouseUp:
        if (GUIUtility::GetHotControl() != id)
            return false;
        GUIUtility::SetHotControl(0);
        current->Use();
        return inside;
    case kGUIEventRepaint:
        pravix::Ref<GUIStyle>(style)->Draw(position, content, id);
        return id == GUIUtility::GetHotControl() && inside;
    default:
        return false;
    }
}

void GUI::SetMatrix(Matrix4x4 matrix)
{
    GUIClip::SetMatrix(matrix);
}
} // namespace TessalyEngine
