// The GUI's windows.
#include "managed/engine/EngineClass.h"
#include "managed/engine/Event.h"
#include "managed/engine/GUI.h"
#include "managed/engine/GUIClip.h"
#include "managed/engine/GUIContent.h"
#include "managed/engine/GUILayoutCellGroup.h"
#include "managed/engine/GUILayoutUtility.h"
#include "managed/engine/GUISkin.h"
#include "managed/engine/GUIStyle.h"
#include "managed/engine/GUIUtility.h"

ENGINE_CLASS(GUI, pravix::Object)
{
    using TessalyEngine::GUI;
    c.Flags(pravix::kTypeAbstract | pravix::kTypeSealed);
}

ENGINE_CLASS_NAMED(TessalyEngine::GUI::WindowDrawCallback, TessalyEngine::GUIWindowDrawCallbackDelegate,
                   "TessalyEngine", "WindowDrawCallback")
{
    c.DeclaringClass<TessalyEngine::GUI>();
}

namespace TessalyEngine
{
Rect GUI::Window(int32_t id, Rect clientRect, WindowDrawCallback* func, pravix::String* text)
{
    return Window(id, clientRect, func, GUIContent::TempText(text),
                  pravix::Ref<GUISkin>(GetSkin())->GetBuiltinStyle(GUISkin::kWindow));
}

Rect GUI::Window(int32_t id, Rect clientRect, WindowDrawCallback* func, GUIContent* title, GUIStyle* style)
{
    GUIUtility::CheckOnGUI();
    pravix::Ref<GUIStyle> windowStyle = style;
    if (windowStyle.Get() == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    GUILayoutUtility::MoveWindowRect(id, clientRect);
    const Rect rect = GUILayoutUtility::ReadWindowRect(id);
    pravix::Ref<Event> current = Event::GetCurrent();
    if (current->GetType() == kGUIEventRepaint)
        windowStyle->Draw(rect, title, rect.ContainsPoint(current->GetMousePosition()), false, false, false);
    // The window's function fills the window's tree; the calling script's requests go on in its own.
    GUILayoutCache* working = GUILayoutUtility::GetCurrent();
    const pravix::Ref<GUILayoutCellGroup> group = working->currentGroup;
    const pravix::Ref<pravix::List<pravix::Ref<GUILayoutCellGroup>>> stack = working->groupStack;
    const pravix::Ref<GUILayoutCellGroup> windows = working->windowsGroup;
    GUIClip::Push(rect, Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f), false);
    CallWindowDelegate(func, id, GetSkin(), 1, rect.width, rect.height, windowStyle.Get());
    GUIClip::Pop();
    working->currentGroup = group;
    working->groupStack = stack;
    working->windowsGroup = windows;
    return rect;
}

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
