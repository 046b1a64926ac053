#include "managed/engine/GUILayoutCellGroup.h"

#include "managed/engine/GUILayoutUtility.h"
#include "managed/engine/GUIStyle.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/RectOffset.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::GUILayoutCellGroup, TessalyEngine::GUILayoutCell, "TessalyEngine.dll",
                    "TessalyEngine", "GUILayoutCellGroup")
{
    using TessalyEngine::GUILayoutCellGroup;
    c.Field("children", &GUILayoutCellGroup::children);
    c.Field("isVertical", &GUILayoutCellGroup::isVertical);
    c.Field("placesAtOrigin", &GUILayoutCellGroup::placesAtOrigin);
    c.Field("childSpacing", &GUILayoutCellGroup::childSpacing);
    c.Field("totalWidthStretch", &GUILayoutCellGroup::totalWidthStretch);
    c.Field("childrenMinWidth", &GUILayoutCellGroup::childrenMinWidth);
    c.Field("childrenMaxWidth", &GUILayoutCellGroup::childrenMaxWidth);
}

namespace TessalyEngine
{
GUILayoutCellGroup::GUILayoutCellGroup() : children(pravix::New<pravix::List<pravix::Ref<GUILayoutCell>>>()) {}

void GUILayoutCellGroup::PlaceHorizontally(float x, float width)
{
    GUILayoutCell::PlaceHorizontally(x, width);
    const float origin = placesAtOrigin ? 0.0f : x;
    if (isVertical)
        PlaceColumn(origin, width);
    else
        PlaceRow(origin, width);
}

void GUILayoutCellGroup::PlaceColumn(float origin, float width)
{
    pravix::Ref<RectOffset> padding = cellStyle->GetPadding();
    pravix::List<pravix::Ref<GUILayoutCell>>& cells = *children;
    const auto place = [](GUILayoutCell& child, float cx, float cw)
    {
        child.PlaceHorizontally(
            cx, child.widthStretch != 0 ? cw : Mathf::ClampRange(cw, child.minimumWidth, child.maximumWidth));
    };
    if (cellStyle.Get() != GUIStyle::GetEmptyStyle())
    {
        for (int32_t i = 0; i < cells.Count(); i++)
        {
            GUILayoutCell& child = *cells[i];
            pravix::Ref<RectOffset> margin = child.GetMargin();
            const int32_t left = Mathf::MaxOf(margin->GetLeft(), padding->GetLeft());
            const int32_t right = Mathf::MaxOf(margin->GetRight(), padding->GetRight());
            place(child, origin + static_cast<float>(left),
                  width - static_cast<float>(right) - static_cast<float>(left));
        }
        return;
    }
    pravix::Ref<RectOffset> own = GetMargin();
    const float mx = origin - static_cast<float>(own->GetLeft());
    const float mw = width + static_cast<float>(own->GetHorizontal());
    for (int32_t i = 0; i < cells.Count(); i++)
    {
        GUILayoutCell& child = *cells[i];
        pravix::Ref<RectOffset> margin = child.GetMargin();
        place(child, mx + static_cast<float>(margin->GetLeft()), mw - static_cast<float>(margin->GetHorizontal()));
    }
}

void GUILayoutCellGroup::PlaceRow(float origin, float width)
{
    pravix::Ref<RectOffset> padding = cellStyle->GetPadding();
    pravix::List<pravix::Ref<GUILayoutCell>>& cells = *children;
    const int32_t count = cells.Count();
    if (cellStyle.Get() != GUIStyle::GetEmptyStyle())
    {
        float left = static_cast<float>(padding->GetLeft());
        float right = static_cast<float>(padding->GetRight());
        if (count != 0)
        {
            left = Mathf::MaxOf(left, static_cast<float>(pravix::Ref<RectOffset>(cells[0]->GetMargin())->GetLeft()));
            right = Mathf::MaxOf(
                right, static_cast<float>(pravix::Ref<RectOffset>(cells[count - 1]->GetMargin())->GetRight()));
        }
        origin += left;
        width -= right + left;
    }
    const float available = width - childSpacing * static_cast<float>(count - 1);
    const float t = childrenMinWidth == childrenMaxWidth
                        ? 0.0f
                        : Mathf::ClampUnit((available - childrenMinWidth) / (childrenMaxWidth - childrenMinWidth));
    float extra = 0.0f;
    if (available > childrenMaxWidth && totalWidthStretch >= 1)
        extra = (available - childrenMaxWidth) / static_cast<float>(totalWidthStretch);

    float cursor = origin;
    int32_t previousRightMargin = 0;
    bool first = true;
    GUIStyle* spacer = GUILayoutUtility::GetSpacerStyle();
    for (int32_t i = 0; i < count; i++)
    {
        GUILayoutCell& child = *cells[i];
        const float w = Mathf::Interpolate(child.minimumWidth, child.maximumWidth, t) +
                        extra * static_cast<float>(child.widthStretch);
        // A spacer takes no margins and leaves the next cell the row's first.
        if (child.cellStyle.Get() != spacer)
        {
            pravix::Ref<RectOffset> margin = child.GetMargin();
            const int32_t gap = Mathf::MaxOf(previousRightMargin, first ? 0 : margin->GetLeft());
            previousRightMargin = margin->GetRight();
            first = false;
            cursor += static_cast<float>(gap);
        }
        child.PlaceHorizontally(Mathf::RoundValue(cursor), Mathf::RoundValue(w));
        cursor += w + childSpacing;
    }
}
} // namespace TessalyEngine
