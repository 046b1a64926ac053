#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"

namespace TessalyEngine::UI
{
// Reports the sizes the automatic layout uses; a negative size is "not set".
class LayoutSizeProvider : public pravix::Interface
{
    PRAVIX_INTERFACE(LayoutSizeProvider)
public:
    // Lets the provider work out an axis's values before they are read.
    PRAVIX_VIRTUAL_MESSAGE(void, CalculateHorizontal) = 0;
    PRAVIX_VIRTUAL_MESSAGE(void, CalculateVertical) = 0;
    PRAVIX_VIRTUAL_GETTER(float, minWidth, GetMinWidth) = 0;
    PRAVIX_VIRTUAL_GETTER(float, preferredWidth, GetPreferredWidth) = 0;
    PRAVIX_VIRTUAL_GETTER(float, flexibleWidth, GetFlexibleWidth) = 0;
    PRAVIX_VIRTUAL_GETTER(float, minHeight, GetMinHeight) = 0;
    PRAVIX_VIRTUAL_GETTER(float, preferredHeight, GetPreferredHeight) = 0;
    PRAVIX_VIRTUAL_GETTER(float, flexibleHeight, GetFlexibleHeight) = 0;
    PRAVIX_VIRTUAL_GETTER(int32_t, layoutPriority, GetLayoutPriority) = 0;
};

// Writes the rectangle properties of one axis.
class LayoutDriver : public pravix::Interface
{
    PRAVIX_INTERFACE(LayoutDriver)
public:
    PRAVIX_VIRTUAL_MESSAGE(void, ApplyHorizontal) = 0;
    PRAVIX_VIRTUAL_MESSAGE(void, ApplyVertical) = 0;
};

// Arranges its children; an implementer lists LayoutDriver too.
class ChildLayoutDriver : public virtual LayoutDriver
{
    PRAVIX_INTERFACE(ChildLayoutDriver)
};

// Sizes its own rectangle; an implementer lists LayoutDriver too.
class SelfLayoutDriver : public virtual LayoutDriver
{
    PRAVIX_INTERFACE(SelfLayoutDriver)
};

class LayoutExclusion : public pravix::Interface
{
    PRAVIX_INTERFACE(LayoutExclusion)
public:
    PRAVIX_VIRTUAL_GETTER(bool, ignoresLayout, IgnoresLayout) = 0;
};
} // namespace TessalyEngine::UI
