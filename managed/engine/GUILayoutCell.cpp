#include "managed/engine/GUILayoutCell.h"
#include "managed/engine/EngineClass.h"

#include <cstdio>
#include <string>

#include "managed/engine/GUIStyle.h"
#include "managed/engine/RectOffset.h"

ENGINE_CLASS(GUILayoutCell, pravix::Object) {}

namespace TessalyEngine
{
GUILayoutCell::GUILayoutCell(GUIStyle* style) : GUILayoutCell(0.0f, 0.0f, 0.0f, 0.0f, style) {}

GUILayoutCell::GUILayoutCell(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style)
    : minimumWidth(minWidth), maximumWidth(maxWidth), minimumHeight(minHeight), maximumHeight(maxHeight)
{
    SetStyle(style != nullptr ? style : GUIStyle::GetEmptyStyle());
}

GUILayoutCell::GUILayoutCell(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style,
                             GUILayoutSizeOptions* options)
    : minimumWidth(minWidth), maximumWidth(maxWidth), minimumHeight(minHeight), maximumHeight(maxHeight)
{
    SetStyle(style);
    TakeOptions(options);
}

void GUILayoutCell::SetStyle(GUIStyle* style)
{
    cellStyle = style;
    TakeStyleSettings(style);
}

RectOffset* GUILayoutCell::GetMargin()
{
    return cellStyle->GetMargin();
}

void GUILayoutCell::PlaceHorizontally(float x, float width)
{
    placedRect.x = x;
    placedRect.width = width;
}

void GUILayoutCell::PlaceVertically(float y, float height)
{
    placedRect.y = y;
    placedRect.height = height;
}

void GUILayoutCell::TakeStyleSettings(GUIStyle* style)
{
    if (style == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    widthStretch = style->GetFixedWidth() == 0.0f && style->GetStretchWidth() ? 1 : 0;
    heightStretch = style->GetFixedHeight() == 0.0f && style->GetStretchHeight() ? 1 : 0;
    cellStyle = style;
}

void GUILayoutCell::TakeOptions(GUILayoutSizeOptions* options)
{
    if (options == nullptr)
        return;
    for (GUILayoutSizeOption* option : *options)
    {
        switch (option->kind)
        {
        case GUILayoutSizeOption::kFixedWidth:
            minimumWidth = maximumWidth = option->FloatValue();
            widthStretch = 0;
            break;
        case GUILayoutSizeOption::kFixedHeight:
            minimumHeight = maximumHeight = option->FloatValue();
            heightStretch = 0;
            break;
        case GUILayoutSizeOption::kMinWidth:
            minimumWidth = option->FloatValue();
            if (minimumWidth > maximumWidth)
                maximumWidth = minimumWidth;
            break;
        case GUILayoutSizeOption::kMaxWidth:
            maximumWidth = option->FloatValue();
            if (maximumWidth < minimumWidth)
                minimumWidth = maximumWidth;
            widthStretch = 0;
            break;
        case GUILayoutSizeOption::kMinHeight:
            minimumHeight = option->FloatValue();
            if (minimumHeight > maximumHeight)
                maximumHeight = minimumHeight;
            break;
        case GUILayoutSizeOption::kMaxHeight:
            maximumHeight = option->FloatValue();
            if (maximumHeight < minimumHeight)
                minimumHeight = maximumHeight;
            heightStretch = 0;
            break;
        case GUILayoutSizeOption::kStretchWidth:
            widthStretch = option->IntValue();
            break;
        case GUILayoutSizeOption::kStretchHeight:
            heightStretch = option->IntValue();
            break;
        default:
            break;
        }
    }
    if (maximumWidth != 0.0f && maximumWidth < minimumWidth)
        maximumWidth = minimumWidth;
    if (maximumHeight != 0.0f && maximumHeight < minimumHeight)
        maximumHeight = minimumHeight;
}
pravix::String* GUILayoutCell::ToString()
{
    pravix::String* styleName = cellStyle.Get() != nullptr ? cellStyle->GetName() : nullptr;
    const std::string name = styleName != nullptr ? styleName->ToUTF8() : "(no style)";
    char sizes[200];
    std::snprintf(sizes, sizeof(sizes), " at %g-%g, %g-%g; width %g-%g%s; height %g-%g%s",
                  static_cast<double>(placedRect.x), static_cast<double>(placedRect.x + placedRect.width),
                  static_cast<double>(placedRect.y), static_cast<double>(placedRect.y + placedRect.height),
                  static_cast<double>(minimumWidth), static_cast<double>(maximumWidth),
                  widthStretch != 0 ? " stretching" : "", static_cast<double>(minimumHeight),
                  static_cast<double>(maximumHeight), heightStretch != 0 ? " stretching" : "");
    const std::string line = std::string(static_cast<size_t>(s_TextIndent > 0 ? s_TextIndent : 0), ' ') + name + " " +
                             GetClass()->name + sizes;
    return pravix::String::FromUTF8(line.c_str());
}
} // namespace TessalyEngine
