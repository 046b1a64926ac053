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
    virtual void CalculateHorizontal() = 0;
    virtual void CalculateVertical() = 0;
    virtual float GetMinWidth() = 0;
    virtual float GetPreferredWidth() = 0;
    virtual float GetFlexibleWidth() = 0;
    virtual float GetMinHeight() = 0;
    virtual float GetPreferredHeight() = 0;
    virtual float GetFlexibleHeight() = 0;
    virtual int32_t GetLayoutPriority() = 0;
};

// Writes the rectangle properties of one axis.
class LayoutDriver : public pravix::Interface
{
    PRAVIX_INTERFACE(LayoutDriver)
public:
    virtual void ApplyHorizontal() = 0;
    virtual void ApplyVertical() = 0;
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
    virtual bool IgnoresLayout() = 0;
};
} // namespace TessalyEngine::UI
