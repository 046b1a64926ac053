#include "managed/ui/layout/LayoutQueries.h"

#include <algorithm>
#include <limits>

#include "managed/engine/Behaviour.h"
#include "managed/engine/GameObject.h"
#include "managed/ui/layout/ScratchComponents.h"

namespace TessalyEngine::UI
{
namespace
{
float MinWidth(LayoutSizeProvider* provider)
{
    return provider->GetMinWidth();
}
float PreferredWidth(LayoutSizeProvider* provider)
{
    return provider->GetPreferredWidth();
}
float FlexibleWidth(LayoutSizeProvider* provider)
{
    return provider->GetFlexibleWidth();
}
float MinHeight(LayoutSizeProvider* provider)
{
    return provider->GetMinHeight();
}
float PreferredHeight(LayoutSizeProvider* provider)
{
    return provider->GetPreferredHeight();
}
float FlexibleHeight(LayoutSizeProvider* provider)
{
    return provider->GetFlexibleHeight();
}
} // namespace

float LayoutQueries::GetMinWidth(RectTransform* rect)
{
    return GetLayoutProperty(rect, &MinWidth, 0.0f);
}

float LayoutQueries::GetPreferredWidth(RectTransform* rect)
{
    return std::max(GetLayoutProperty(rect, &MinWidth, 0.0f), GetLayoutProperty(rect, &PreferredWidth, 0.0f));
}

float LayoutQueries::GetFlexibleWidth(RectTransform* rect)
{
    return GetLayoutProperty(rect, &FlexibleWidth, 0.0f);
}

float LayoutQueries::GetMinHeight(RectTransform* rect)
{
    return GetLayoutProperty(rect, &MinHeight, 0.0f);
}

float LayoutQueries::GetPreferredHeight(RectTransform* rect)
{
    return std::max(GetLayoutProperty(rect, &MinHeight, 0.0f), GetLayoutProperty(rect, &PreferredHeight, 0.0f));
}

float LayoutQueries::GetFlexibleHeight(RectTransform* rect)
{
    return GetLayoutProperty(rect, &FlexibleHeight, 0.0f);
}

float LayoutQueries::GetMinSize(RectTransform* rect, int32_t axis)
{
    return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect);
}

float LayoutQueries::GetPreferredSize(RectTransform* rect, int32_t axis)
{
    return axis == 0 ? GetPreferredWidth(rect) : GetPreferredHeight(rect);
}

float LayoutQueries::GetFlexibleSize(RectTransform* rect, int32_t axis)
{
    return axis == 0 ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect);
}

float LayoutQueries::GetLayoutProperty(RectTransform* rect, Selector selector, float defaultValue)
{
    LayoutSizeProvider* source = nullptr;
    return GetLayoutProperty(rect, selector, defaultValue, source);
}

float LayoutQueries::GetLayoutProperty(RectTransform* rect, Selector selector, float defaultValue,
                                       LayoutSizeProvider*& source)
{
    source = nullptr;
    if (!TessalyEngine::Object::IsAlive(rect))
        return 0.0f;
    float best = defaultValue;
    int32_t bestPriority = std::numeric_limits<int32_t>::min();
    ScratchComponents components(rect);
    for (int32_t i = 0; i < components.list->Count(); i++)
    {
        Component* component = (*components.list)[i];
        auto* provider = pravix::As<LayoutSizeProvider>(component);
        if (provider == nullptr)
            continue;
        auto* behaviour = pravix::As<Behaviour>(component);
        if (behaviour != nullptr && !behaviour->GetIsActiveAndEnabled())
            continue;
        const int32_t priority = provider->GetLayoutPriority();
        if (priority < bestPriority)
            continue;
        const float value = selector(provider);
        if (value < 0.0f)
            continue;
        if (priority > bestPriority)
        {
            best = value;
            bestPriority = priority;
            source = provider;
        }
        else if (value > best)
        {
            best = value;
            source = provider;
        }
    }
    return best;
}
} // namespace TessalyEngine::UI
