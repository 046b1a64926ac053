#include "managed/engine/GUI.h"

#include "managed/engine/GUISkin.h"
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
} // namespace TessalyEngine
