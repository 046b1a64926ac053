#include "managed/engine/GUIScrollItemGroup.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/GUIStyle.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/RectOffset.h"

ENGINE_CLASS(GUIScrollItemGroup, TessalyEngine::GUILayoutCellGroup) {}

namespace TessalyEngine
{
namespace
{
// What a bar takes from the room beside it: its fixed thickness and its margin towards the content.
float VerticalBarWidth(GUIStyle* bar)
{
    return bar->GetFixedWidth() + static_cast<float>(pravix::Ref<RectOffset>(bar->GetMargin())->GetLeft());
}

float HorizontalBarHeight(GUIStyle* bar)
{
    return bar->GetFixedHeight() + static_cast<float>(pravix::Ref<RectOffset>(bar->GetMargin())->GetTop());
}
} // namespace

void GUIScrollItemGroup::MeasureWidth()
{
    const float keptMin = minimumWidth;
    const float keptMax = maximumWidth;
    if (allowHorizontalScroll)
        minimumWidth = maximumWidth = 0.0f;
    GUILayoutCellGroup::MeasureWidth();
    calcMinWidth = minimumWidth;
    calcMaxWidth = maximumWidth;
    if (!allowHorizontalScroll)
        return;
    // Content wider than 32 scrolls rather than widening the view.
    minimumWidth = keptMin != 0.0f ? keptMin : Mathf::MinOf(minimumWidth, 32.0f);
    if (keptMax != 0.0f)
    {
        maximumWidth = keptMax;
        widthStretch = 0;
    }
}

void GUIScrollItemGroup::PlaceHorizontally(float x, float width)
{
    float contentWidth = width;
    if (needsVerticalScrollbar)
        contentWidth -= VerticalBarWidth(verticalScrollbar.Get());
    if (allowHorizontalScroll && contentWidth < calcMinWidth)
    {
        needsHorizontalScrollbar = true;
        minimumWidth = calcMinWidth;
        maximumWidth = calcMaxWidth;
        GUILayoutCellGroup::PlaceHorizontally(x, calcMinWidth);
        placedRect.width = width;
        clientWidth = calcMinWidth;
        return;
    }
    needsHorizontalScrollbar = false;
    if (allowHorizontalScroll)
    {
        minimumWidth = calcMinWidth;
        maximumWidth = calcMaxWidth;
    }
    GUILayoutCellGroup::PlaceHorizontally(x, contentWidth);
    placedRect.width = width;
    clientWidth = contentWidth;
}

void GUIScrollItemGroup::MeasureHeight()
{
    const float keptMin = minimumHeight;
    const float keptMax = maximumHeight;
    if (allowVerticalScroll)
        minimumHeight = maximumHeight = 0.0f;
    GUILayoutCellGroup::MeasureHeight();
    calcMinHeight = minimumHeight;
    calcMaxHeight = maximumHeight;
    if (needsHorizontalScrollbar)
    {
        const float bar = HorizontalBarHeight(horizontalScrollbar.Get());
        minimumHeight += bar;
        maximumHeight += bar;
    }
    if (!allowVerticalScroll)
        return;
    minimumHeight = keptMin != 0.0f ? keptMin : Mathf::MinOf(minimumHeight, 32.0f);
    if (keptMax != 0.0f)
    {
        maximumHeight = keptMax;
        heightStretch = 0;
    }
}

void GUIScrollItemGroup::PlaceVertically(float y, float height)
{
    float contentHeight = height;
    if (needsHorizontalScrollbar)
        contentHeight -= HorizontalBarHeight(horizontalScrollbar.Get());
    if (allowVerticalScroll && contentHeight < calcMinHeight)
    {
        if (!needsHorizontalScrollbar && !needsVerticalScrollbar)
        {
            // The vertical bar now takes room across: place the content again in what is left, and let
            // its wrapped texts measure at that width.
            clientWidth = Mathf::MaxOf(placedRect.width - VerticalBarWidth(verticalScrollbar.Get()), calcMinWidth);
            const float keptWidth = placedRect.width;
            PlaceHorizontally(placedRect.x, clientWidth);
            MeasureHeight();
            placedRect.width = keptWidth;
        }
        const float keptMin = minimumHeight;
        const float keptMax = maximumHeight;
        minimumHeight = calcMinHeight;
        maximumHeight = calcMaxHeight;
        GUILayoutCellGroup::PlaceVertically(y, calcMinHeight);
        minimumHeight = keptMin;
        maximumHeight = keptMax;
        placedRect.height = height;
        clientHeight = calcMinHeight;
        return;
    }
    if (allowVerticalScroll)
    {
        minimumHeight = calcMinHeight;
        maximumHeight = calcMaxHeight;
    }
    GUILayoutCellGroup::PlaceVertically(y, contentHeight);
    placedRect.height = height;
    clientHeight = contentHeight;
}
} // namespace TessalyEngine
