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
} // namespace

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
                       characterIndex, ColorRGBAf(color->r, color->g, color->b, color->a));
}
