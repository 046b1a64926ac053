#include "managed/engine/GUIWrappedTextItem.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/GUIContent.h"
#include "managed/engine/GUIStyle.h"

ENGINE_CLASS(GUIWrappedTextItem, TessalyEngine::GUILayoutCell) {}

namespace TessalyEngine
{
GUIWrappedTextItem::GUIWrappedTextItem(GUIStyle* style, GUIContent* inContent, GUILayoutSizeOptions* options)
    : GUILayoutCell(0.0f, 0.0f, 0.0f, 0.0f, style, options), content(pravix::New<GUIContent>(inContent)),
      forcedMinHeight(minimumHeight), forcedMaxHeight(maximumHeight)
{
}

void GUIWrappedTextItem::MeasureWidth()
{
    if (minimumWidth != 0.0f && maximumWidth != 0.0f)
        return;
    float minWidth = 0.0f;
    float maxWidth = 0.0f;
    cellStyle->CalcMinMaxWidth(content.Get(), minWidth, maxWidth);
    if (minimumWidth == 0.0f)
        minimumWidth = minWidth;
    if (maximumWidth == 0.0f)
        maximumWidth = maxWidth;
}

void GUIWrappedTextItem::MeasureHeight()
{
    if (forcedMinHeight != 0.0f && forcedMaxHeight != 0.0f)
        return;
    const float height = cellStyle->CalcHeight(content.Get(), placedRect.width);
    minimumHeight = forcedMinHeight != 0.0f ? forcedMinHeight : height;
    maximumHeight = forcedMaxHeight != 0.0f ? forcedMaxHeight : height;
}
} // namespace TessalyEngine
