#include "managed/engine/GUILayoutCellGroup.h"
#include "managed/engine/EngineClass.h"

#include <cstdio>
#include <string>

#include "Platform/Pravix/Enum.h"
#include "managed/engine/Event.h"
#include "managed/engine/GUILayoutUtility.h"
#include "managed/engine/GUIStyle.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/RectOffset.h"

ENGINE_CLASS(GUILayoutCellGroup, TessalyEngine::GUILayoutCell)
{
    using TessalyEngine::GUILayoutCellGroup;
    c.Method("AddItem", &GUILayoutCellGroup::AddItem);
    c.Method("ResetCursor", &GUILayoutCellGroup::ResetCursor);
    c.Method("NextItem", &GUILayoutCellGroup::NextItem);
}

namespace TessalyEngine
{
namespace
{
// One axis of a cell: its size range, stretch, rectangle and the offsets at its start and end.
struct Axis
{
    bool vertical;

    float& Min(GUILayoutCell& c) const { return vertical ? c.minimumHeight : c.minimumWidth; }
    float& Max(GUILayoutCell& c) const { return vertical ? c.maximumHeight : c.maximumWidth; }
    int32_t& Stretch(GUILayoutCell& c) const { return vertical ? c.heightStretch : c.widthStretch; }
    int32_t Start(RectOffset* o) const { return vertical ? o->GetTop() : o->GetLeft(); }
    int32_t End(RectOffset* o) const { return vertical ? o->GetBottom() : o->GetRight(); }
    int32_t Along(RectOffset* o) const { return vertical ? o->GetVertical() : o->GetHorizontal(); }
    void SetStart(RectOffset* o, int32_t v) const { vertical ? o->SetTop(v) : o->SetLeft(v); }
    void SetEnd(RectOffset* o, int32_t v) const { vertical ? o->SetBottom(v) : o->SetRight(v); }
    bool StyleStretches(GUIStyle* s) const { return vertical ? s->GetStretchHeight() : s->GetStretchWidth(); }
    float Fixed(GUIStyle* s) const { return vertical ? s->GetFixedHeight() : s->GetFixedWidth(); }
    void Place(GUILayoutCell& c, float position, float size) const
    {
        if (vertical)
            c.PlaceVertically(position, size);
        else
            c.PlaceHorizontally(position, size);
    }
};

// What the children of a group take up along one axis.
struct ChildSpan
{
    float min = 0.0f;
    float max = 0.0f;
    int32_t stretch = 0;
    int32_t startMargin = 0;
    int32_t endMargin = 0;
};

// Children side by side across this axis: the block is as wide as the widest child, and the margins
// they all keep become the block's.
ChildSpan SpanAcross(pravix::List<pravix::Ref<GUILayoutCell>>& cells, const Axis& axis, GUIStyle* spacer)
{
    ChildSpan span;
    bool first = true;
    for (int32_t i = 0; i < cells.Count(); i++)
    {
        GUILayoutCell& child = *cells[i];
        axis.vertical ? child.MeasureHeight() : child.MeasureWidth();
        pravix::Ref<RectOffset> margin = child.GetMargin();
        if (child.cellStyle.Get() != spacer)
        {
            span.startMargin = first ? axis.Start(margin) : Mathf::MinOf(span.startMargin, axis.Start(margin));
            span.endMargin = first ? axis.End(margin) : Mathf::MinOf(span.endMargin, axis.End(margin));
            first = false;
            span.min = Mathf::MaxOf(span.min, axis.Min(child) + static_cast<float>(axis.Along(margin)));
            span.max = Mathf::MaxOf(span.max, axis.Max(child) + static_cast<float>(axis.Along(margin)));
        }
        span.stretch += axis.Stretch(child);
    }
    span.min -= static_cast<float>(span.startMargin + span.endMargin);
    span.max -= static_cast<float>(span.startMargin + span.endMargin);
    return span;
}

// Children one after another along this axis: neighbouring margins overlap to the larger of the two.
ChildSpan SpanAlong(pravix::List<pravix::Ref<GUILayoutCell>>& cells, const Axis& axis, GUIStyle* spacer, float spacing)
{
    ChildSpan span;
    bool first = true;
    int32_t previousEnd = 0;
    for (int32_t i = 0; i < cells.Count(); i++)
    {
        GUILayoutCell& child = *cells[i];
        axis.vertical ? child.MeasureHeight() : child.MeasureWidth();
        pravix::Ref<RectOffset> margin = child.GetMargin();
        if (child.cellStyle.Get() == spacer)
        {
            span.min += axis.Min(child);
            span.max += axis.Max(child);
        }
        else
        {
            const int32_t gap = first ? 0 : Mathf::MaxOf(axis.Start(margin), previousEnd);
            first = false;
            span.min += static_cast<float>(gap) + axis.Min(child) + spacing;
            span.max += static_cast<float>(gap) + axis.Max(child) + spacing;
            previousEnd = axis.End(margin);
        }
        span.stretch += axis.Stretch(child);
    }
    span.min -= spacing;
    span.max -= spacing;
    span.startMargin = axis.Start(pravix::Ref<RectOffset>(cells[0]->GetMargin()));
    span.endMargin = previousEnd;
    return span;
}
} // namespace

GUILayoutCellGroup::GUILayoutCellGroup()
    : GUILayoutCell(0.0f, 0.0f, 0.0f, 0.0f, GUIStyle::GetEmptyStyle()),
      children(pravix::New<pravix::List<pravix::Ref<GUILayoutCell>>>()), ownMargin(pravix::New<RectOffset>())
{
}

RectOffset* GUILayoutCellGroup::GetMargin()
{
    return ownMargin.Get();
}

void GUILayoutCellGroup::TakeStyleSettings(GUIStyle* style)
{
    GUILayoutCell::TakeStyleSettings(style);
    // Called from the cell's constructor before the own margin exists; the empty style has none anyway.
    if (ownMargin.Get() == nullptr)
        return;
    pravix::Ref<RectOffset> margin = style->GetMargin();
    ownMargin->SetLeft(margin->GetLeft());
    ownMargin->SetRight(margin->GetRight());
    ownMargin->SetTop(margin->GetTop());
    ownMargin->SetBottom(margin->GetBottom());
}

void GUILayoutCellGroup::TakeOptions(GUILayoutSizeOptions* options)
{
    if (options == nullptr)
        return;
    GUILayoutCell::TakeOptions(options);
    for (GUILayoutSizeOption* option : *options)
    {
        switch (option->kind)
        {
        case GUILayoutSizeOption::kFixedWidth:
        case GUILayoutSizeOption::kMinWidth:
        case GUILayoutSizeOption::kMaxWidth:
            widthOptionSet = true;
            break;
        case GUILayoutSizeOption::kFixedHeight:
        case GUILayoutSizeOption::kMinHeight:
        case GUILayoutSizeOption::kMaxHeight:
            heightOptionSet = true;
            break;
        case GUILayoutSizeOption::kSpacing:
            childSpacing = static_cast<float>(option->IntValue());
            break;
        default:
            break;
        }
    }
}

void GUILayoutCellGroup::AddItem(GUILayoutCell* item)
{
    children->Add(item);
}

GUILayoutCell* GUILayoutCellGroup::NextItem()
{
    if (cursor < children->Count())
        return (*children)[cursor++].Get();
    Event* current = Event::GetCurrent();
    const GUIEventKind kind = current != nullptr ? current->GetRawType() : kGUIEventIgnore;
    pravix::String* kindName = pravix::Enum::GetName(kind);
    const std::string message = "The layout was asked for item " + std::to_string(cursor) + " of a group of " +
                                std::to_string(children->Count()) + " items in a " +
                                (kindName != nullptr ? kindName->ToUTF8() : std::to_string(kind)) +
                                " event; the layout event made fewer.";
    pravix::Throw(pravix::NewObject<pravix::ArgumentException>(pravix::Str(message.c_str())));
}

void GUILayoutCellGroup::MeasureWidth()
{
    Measure(false);
}

void GUILayoutCellGroup::MeasureHeight()
{
    Measure(true);
}

void GUILayoutCellGroup::Measure(bool vertical)
{
    const Axis axis{vertical};
    pravix::List<pravix::Ref<GUILayoutCell>>& cells = *children;
    pravix::Ref<RectOffset> padding = cellStyle->GetPadding();
    if (cells.Count() == 0)
    {
        axis.Min(*this) = axis.Max(*this) = static_cast<float>(axis.Along(padding));
        return;
    }
    GUIStyle* spacer = GUILayoutUtility::GetSpacerStyle();
    const ChildSpan span =
        isVertical != vertical ? SpanAcross(cells, axis, spacer) : SpanAlong(cells, axis, spacer, childSpacing);
    const float childMin = span.min;
    const float childMax = span.max;
    const int32_t stretchCount = span.stretch;
    const int32_t startMargin = span.startMargin;
    const int32_t endMargin = span.endMargin;

    // The other axis's option flag decides, as stored layouts expect.
    float startPadding = 0.0f;
    float endPadding = 0.0f;
    if (cellStyle.Get() != GUIStyle::GetEmptyStyle() || (vertical ? widthOptionSet : heightOptionSet))
    {
        startPadding = static_cast<float>(Mathf::MaxOf(axis.Start(padding), startMargin));
        endPadding = static_cast<float>(Mathf::MaxOf(axis.End(padding), endMargin));
    }
    else
    {
        axis.SetStart(ownMargin.Get(), startMargin);
        axis.SetEnd(ownMargin.Get(), endMargin);
    }
    if (vertical)
    {
        childrenMinHeight = childMin;
        childrenMaxHeight = childMax;
        totalHeightStretch = stretchCount;
    }
    else
    {
        childrenMinWidth = childMin;
        childrenMaxWidth = childMax;
        totalWidthStretch = stretchCount;
    }

    float& min = axis.Min(*this);
    float& max = axis.Max(*this);
    int32_t& stretch = axis.Stretch(*this);
    min = Mathf::MaxOf(min, childMin + startPadding + endPadding);
    if (max == 0.0f)
    {
        stretch += stretchCount + (axis.StyleStretches(cellStyle.Get()) ? 1 : 0);
        max = childMax + startPadding + endPadding;
    }
    else
    {
        stretch = 0;
    }
    max = Mathf::MaxOf(max, min);
    const float fixed = axis.Fixed(cellStyle.Get());
    if (fixed != 0.0f)
    {
        min = max = fixed;
        stretch = 0;
    }
}

void GUILayoutCellGroup::PlaceHorizontally(float x, float width)
{
    GUILayoutCell::PlaceHorizontally(x, width);
    Place(false, x, width);
}

void GUILayoutCellGroup::PlaceVertically(float y, float height)
{
    GUILayoutCell::PlaceVertically(y, height);
    Place(true, y, height);
}

void GUILayoutCellGroup::Place(bool vertical, float position, float size)
{
    if (children->Count() == 0)
        return;
    const float origin = placesAtOrigin ? 0.0f : position;
    if (isVertical == vertical)
        PlaceStacked(vertical, origin, size);
    else
        PlaceSpanning(vertical, origin, size);
}

void GUILayoutCellGroup::PlaceSpanning(bool vertical, float origin, float size)
{
    const Axis axis{vertical};
    pravix::Ref<RectOffset> padding = cellStyle->GetPadding();
    pravix::List<pravix::Ref<GUILayoutCell>>& cells = *children;
    const auto place = [&axis](GUILayoutCell& child, float position, float available)
    {
        axis.Place(child, position,
                   axis.Stretch(child) != 0 ? available
                                            : Mathf::ClampRange(available, axis.Min(child), axis.Max(child)));
    };
    if (cellStyle.Get() != GUIStyle::GetEmptyStyle())
    {
        for (int32_t i = 0; i < cells.Count(); i++)
        {
            GUILayoutCell& child = *cells[i];
            pravix::Ref<RectOffset> margin = child.GetMargin();
            const int32_t start = Mathf::MaxOf(axis.Start(margin), axis.Start(padding));
            const int32_t end = Mathf::MaxOf(axis.End(margin), axis.End(padding));
            place(child, origin + static_cast<float>(start),
                  size - static_cast<float>(end) - static_cast<float>(start));
        }
        return;
    }
    pravix::Ref<RectOffset> own = GetMargin();
    const float start = origin - static_cast<float>(axis.Start(own));
    const float full = size + static_cast<float>(axis.Along(own));
    for (int32_t i = 0; i < cells.Count(); i++)
    {
        GUILayoutCell& child = *cells[i];
        pravix::Ref<RectOffset> margin = child.GetMargin();
        place(child, start + static_cast<float>(axis.Start(margin)), full - static_cast<float>(axis.Along(margin)));
    }
}

void GUILayoutCellGroup::PlaceStacked(bool vertical, float origin, float size)
{
    const Axis axis{vertical};
    pravix::Ref<RectOffset> padding = cellStyle->GetPadding();
    pravix::List<pravix::Ref<GUILayoutCell>>& cells = *children;
    const int32_t count = cells.Count();
    if (cellStyle.Get() != GUIStyle::GetEmptyStyle())
    {
        const float start = static_cast<float>(
            Mathf::MaxOf(axis.Start(padding), axis.Start(pravix::Ref<RectOffset>(cells[0]->GetMargin()))));
        const float end = static_cast<float>(
            Mathf::MaxOf(axis.End(padding), axis.End(pravix::Ref<RectOffset>(cells[count - 1]->GetMargin()))));
        origin += start;
        size -= end + start;
    }
    const float childMin = vertical ? childrenMinHeight : childrenMinWidth;
    const float childMax = vertical ? childrenMaxHeight : childrenMaxWidth;
    const int32_t stretchCount = vertical ? totalHeightStretch : totalWidthStretch;
    const float available = size - childSpacing * static_cast<float>(count - 1);
    const float t = childMin == childMax ? 0.0f : Mathf::ClampUnit((available - childMin) / (childMax - childMin));
    float extra = 0.0f;
    if (available > childMax && stretchCount >= 1)
        extra = (available - childMax) / static_cast<float>(stretchCount);

    float cursorAt = origin;
    int32_t previousEnd = 0;
    bool first = true;
    GUIStyle* spacer = GUILayoutUtility::GetSpacerStyle();
    for (int32_t i = 0; i < count; i++)
    {
        GUILayoutCell& child = *cells[i];
        const float length =
            Mathf::Interpolate(axis.Min(child), axis.Max(child), t) + extra * static_cast<float>(axis.Stretch(child));
        // A spacer takes no margins and leaves the next cell the first.
        if (child.cellStyle.Get() != spacer)
        {
            pravix::Ref<RectOffset> margin = child.GetMargin();
            const int32_t gap = first ? 0 : Mathf::MaxOf(axis.Start(margin), previousEnd);
            previousEnd = axis.End(margin);
            first = false;
            cursorAt += static_cast<float>(gap);
        }
        axis.Place(child, Mathf::RoundValue(cursorAt), Mathf::RoundValue(length));
        cursorAt += length + childSpacing;
    }
}
pravix::String* GUILayoutCellGroup::ToString()
{
    char childHeight[60];
    std::snprintf(childHeight, sizeof(childHeight), " | children from %g high", static_cast<double>(childrenMinHeight));
    std::string text = GUILayoutCell::ToString()->ToUTF8() + childHeight + "\n";
    s_TextIndent += 4;
    for (int32_t i = 0; i < children->Count(); i++)
        text += (*children)[i]->ToString()->ToUTF8() + "\n";
    text += std::string(static_cast<size_t>(s_TextIndent), ' ') + "end of group";
    s_TextIndent -= 4;
    return pravix::String::FromUTF8(text.c_str());
}
} // namespace TessalyEngine
