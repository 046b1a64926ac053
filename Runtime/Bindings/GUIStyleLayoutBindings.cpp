#include "Runtime/Bindings/GUIStyleLayoutBindings.h"

#include "Platform/Pravix/StringView.h"
#include "Runtime/Bindings/ManagedGUIContent.h"
#include "Runtime/IMGUI/Drawing/GUIStyleLayout.h"
#include "Runtime/Pravix/ManagedExceptions.h"

namespace
{
GUIStyleLayout LayoutOf(intptr_t style)
{
    if (style == 0)
        RaiseManagedNullReferenceException("GetRef");
    return GUIStyleLayout(*reinterpret_cast<const GUIStyle*>(style));
}

const GUIContent& Converted(TessalyEngine::GUIContent* content)
{
    return ConvertManagedGUIContent(content);
}

Rectf ToNative(const TessalyEngine::Rect& r)
{
    return Rectf(r.x, r.y, r.width, r.height);
}
} // namespace

float GUIStyleGetLineHeight(intptr_t style)
{
    return LayoutOf(style).GetLineHeight();
}

void GUIStyleCalcSize(intptr_t style, TessalyEngine::GUIContent* content, TessalyEngine::Vector2* size)
{
    const Vector2f measured = LayoutOf(style).CalcSize(Converted(content));
    *size = TessalyEngine::Vector2(measured.x, measured.y);
}

void GUIStyleCalcSizeWithConstraints(intptr_t style, TessalyEngine::GUIContent* content,
                                     TessalyEngine::Vector2* maxSize, TessalyEngine::Vector2* size)
{
    const Vector2f measured =
        LayoutOf(style).CalcSizeWithConstraints(Converted(content), Vector2f(maxSize->x, maxSize->y));
    *size = TessalyEngine::Vector2(measured.x, measured.y);
}

float GUIStyleCalcHeight(intptr_t style, TessalyEngine::GUIContent* content, float width)
{
    return LayoutOf(style).CalcHeight(Converted(content), width);
}

void GUIStyleCalcMinMaxWidth(intptr_t style, TessalyEngine::GUIContent* content, float* minWidth, float* maxWidth)
{
    LayoutOf(style).CalcMinMaxWidth(Converted(content), *minWidth, *maxWidth);
}

void GUIStyleGetCursorPixelPosition(intptr_t style, TessalyEngine::Rect* position, TessalyEngine::GUIContent* content,
                                    int32_t index, TessalyEngine::Vector2* cursor)
{
    const Vector2f at = LayoutOf(style).GetCursorPixelPosition(ToNative(*position), Converted(content), index);
    *cursor = TessalyEngine::Vector2(at.x, at.y);
}

int32_t GUIStyleGetCursorStringIndex(intptr_t style, TessalyEngine::Rect* position, TessalyEngine::GUIContent* content,
                                     TessalyEngine::Vector2* point)
{
    return LayoutOf(style).GetCursorStringIndex(ToNative(*position), Converted(content), Vector2f(point->x, point->y));
}

int32_t GUIStyleGetNumCharactersThatFitWithinWidth(intptr_t style, pravix::String* text, float width)
{
    const GUIStyleLayout layout = LayoutOf(style);
    return text != nullptr ? layout.GetNumCharactersThatFitWithinWidth(text->View(), width) : 0;
}
