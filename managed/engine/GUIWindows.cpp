// The GUI's windows.
#include "managed/engine/Event.h"
#include "managed/engine/GUI.h"
#include "managed/engine/GUILayoutUtility.h"
#include "managed/engine/GUISkin.h"
#include "managed/engine/GUIStyle.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::GUI, pravix::Object, "TessalyEngine.dll", "TessalyEngine", "GUI")
{
    using TessalyEngine::GUI;
    c.Flags(pravix::kTypeAbstract | pravix::kTypeSealed);
    c.Method("CallWindowDelegate", &GUI::CallWindowDelegate);
}

PRAVIX_DEFINE_CLASS(TessalyEngine::GUI::WindowDrawCallback, TessalyEngine::GUIWindowDrawCallbackDelegate,
                    "TessalyEngine.dll", "TessalyEngine", "WindowDrawCallback")
{
    c.DeclaringClass<TessalyEngine::GUI>();
}

namespace TessalyEngine
{
void GUI::CallWindowDelegate(WindowDrawCallback* func, int32_t id, GUISkin* skin, int32_t forceRect, float width,
                             float height, GUIStyle* style)
{
    GUILayoutUtility::SelectCache(id, true);
    pravix::Ref<GUISkin> saved = GetSkin();
    const bool layout = pravix::Ref<Event>(Event::GetCurrent())->GetType() == kGUIEventLayout;
    pravix::Ref<GUILayoutSizeOptions> options;
    if (layout && forceRect != 0)
        options = GUILayoutSizeOptions::From(
            {GUILayoutSizeOption::FixedWidth(width), GUILayoutSizeOption::FixedHeight(height)});
    GUILayoutUtility::BeginWindowPass(id, layout ? style : GUIStyle::GetEmptyStyle(), options);
    SetSkin(skin);
    if (func == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    func->Invoke(id);
    if (pravix::Ref<Event>(Event::GetCurrent())->GetType() == kGUIEventLayout)
        GUILayoutUtility::LayoutAll();
    SetSkin(saved);
}
} // namespace TessalyEngine
