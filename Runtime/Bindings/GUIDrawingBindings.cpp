#include "Runtime/Bindings/GUIDrawingBindings.h"

#include "Runtime/Bindings/GUIBindings.h"
#include "Runtime/Bindings/ManagedGUIContent.h"
#include "Runtime/IMGUI/Drawing/GUIControls.h"
#include "Runtime/IMGUI/Drawing/GUIStyleDraw.h"
#include "Runtime/IMGUI/Events/GUIState.h"
#include "Runtime/Pravix/ManagedExceptions.h"

namespace
{
const GUIStyle& DrawnStyleAt(intptr_t style)
{
    if (style == 0)
        RaiseManagedNullReferenceException("GetRef");
    return *reinterpret_cast<const GUIStyle*>(style);
}

Rectf NativeRectOf(const TessalyEngine::Rect& r)
{
    return Rectf(r.x, r.y, r.width, r.height);
}
ColorRGBAf NativeColorOf(const TessalyEngine::Color& c)
{
    return ColorRGBAf(c.r, c.g, c.b, c.a);
}

GUIControlFlags FlagsOf(int32_t isHover, int32_t isActive, int32_t on, int32_t hasKeyboardFocus)
{
    GUIControlFlags flags;
    flags.isHover = isHover != 0;
    flags.isActive = isActive != 0;
    flags.on = on != 0;
    flags.hasKeyboardFocus = hasKeyboardFocus != 0;
    return flags;
}
} // namespace

void GUIStyleDraw(TessalyEngine::GUIContent* content, TessalyEngine::Internal_DrawArguments* arguments)
{
    const GUIStyle& record = DrawnStyleAt(arguments->target);
    DrawGUIStyle(CurrentGUIState(), record, NativeRectOf(arguments->position), ConvertManagedGUIContent(content),
                 FlagsOf(arguments->isHover, arguments->isActive, arguments->on, arguments->hasKeyboardFocus));
}

void GUIStyleDrawWithTextSelection(TessalyEngine::GUIContent* content,
                                   TessalyEngine::Internal_DrawWithTextSelectionArguments* arguments)
{
    const GUIStyle& record = DrawnStyleAt(arguments->target);
    GUITextSelection selection;
    selection.first = arguments->firstPos;
    selection.last = arguments->lastPos;
    selection.cursorColor = NativeColorOf(arguments->cursorColor);
    selection.selectionColor = NativeColorOf(arguments->selectionColor);
    selection.asComposition = arguments->drawSelectionAsComposition != 0;
    DrawGUIStyleWithTextSelection(
        CurrentGUIState(), record, NativeRectOf(arguments->position), ConvertManagedGUIContent(content), selection,
        FlagsOf(arguments->isHover, arguments->isActive, arguments->on, arguments->hasKeyboardFocus));
}

void GUIDoLabel(TessalyEngine::Rect* position, TessalyEngine::GUIContent* content, intptr_t style)
{
    const GUIStyle& record = DrawnStyleAt(style);
    DoGUILabel(CurrentGUIState(), NativeRectOf(*position), ConvertManagedGUIContent(content), record);
}

bool GUIDoButton(TessalyEngine::Rect* position, TessalyEngine::GUIContent* content, intptr_t style)
{
    const GUIStyle& record = DrawnStyleAt(style);
    return DoGUIButton(CurrentGUIState(), NativeRectOf(*position), ConvertManagedGUIContent(content), record);
}

void GUIStyleDrawForControl(intptr_t style, TessalyEngine::Rect* position, TessalyEngine::GUIContent* content,
                            int32_t controlID, bool on)
{
    const GUIStyle& record = DrawnStyleAt(style);
    const GUIState& state = CurrentGUIState();
    const Rectf at = NativeRectOf(*position);
    DrawGUIStyle(state, record, at, ConvertManagedGUIContent(content), GUIControlFlagsFor(state, at, controlID, on));
}

void GUIStyleDrawPrefixLabel(intptr_t style, TessalyEngine::Rect* position, TessalyEngine::GUIContent* content,
                             int32_t controlID, bool on)
{
    const GUIStyle& record = DrawnStyleAt(style);
    const GUIState& state = CurrentGUIState();
    const Rectf at = NativeRectOf(*position);
    DrawGUIStyle(state, record, at, ConvertManagedPrefixLabelContent(content),
                 GUIControlFlagsFor(state, at, controlID, on));
}

void GUIStyleDrawCursor(intptr_t style, TessalyEngine::Rect* position, TessalyEngine::GUIContent* content,
                        int32_t characterIndex, TessalyEngine::Color* color)
{
    const GUIStyle& record = DrawnStyleAt(style);
    DrawGUIStyleCursor(CurrentGUIState(), record, NativeRectOf(*position), ConvertManagedGUIContent(content),
                       characterIndex, NativeColorOf(*color));
}
