#include "managed/engine/GUILayoutCell.h"

#include "managed/engine/GUIStyle.h"
#include "managed/engine/RectOffset.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::GUILayoutCell, pravix::Object, "TessalyEngine.dll", "TessalyEngine", "GUILayoutCell")
{
    using TessalyEngine::GUILayoutCell;
    c.Field("minimumWidth", &GUILayoutCell::minimumWidth);
    c.Field("maximumWidth", &GUILayoutCell::maximumWidth);
    c.Field("minimumHeight", &GUILayoutCell::minimumHeight);
    c.Field("maximumHeight", &GUILayoutCell::maximumHeight);
    c.Field("placedRect", &GUILayoutCell::placedRect);
    c.Field("widthStretch", &GUILayoutCell::widthStretch);
    c.Field("heightStretch", &GUILayoutCell::heightStretch);
    c.Field("cellStyle", &GUILayoutCell::cellStyle);
    c.Method("get_margin", &GUILayoutCell::GetMargin, pravix::kMethodVirtual);
    c.Method("PlaceHorizontally", &GUILayoutCell::PlaceHorizontally, pravix::kMethodVirtual);
}

namespace TessalyEngine
{
GUILayoutCell::GUILayoutCell(GUIStyle* style) : cellStyle(style != nullptr ? style : GUIStyle::GetEmptyStyle())
{
    widthStretch = cellStyle->GetStretchWidth() && cellStyle->GetFixedWidth() == 0.0f ? 1 : 0;
    heightStretch = cellStyle->GetStretchHeight() && cellStyle->GetFixedHeight() == 0.0f ? 1 : 0;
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
} // namespace TessalyEngine
