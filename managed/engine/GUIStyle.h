#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"

namespace TessalyEngine
{
class RectOffset;

// TessalyEngine.GUIStyle: how a GUI control looks, in a native style record created with the object and
// released by its finaliser.
class GUIStyle : public pravix::Object
{
    PRAVIX_OBJECT(GUIStyle, pravix::Object)
public:
    GUIStyle();
    void Finalize() override;

    // The one style that draws nothing, made on first use; layout tells it apart by reference.
    static GUIStyle* GetEmptyStyle();

    // The space between the style's edges and its content, over the style's own record; made on first use.
    RectOffset* GetPadding();
    // The space the style keeps around itself, the same way.
    RectOffset* GetMargin();
    bool GetStretchWidth();
    void SetStretchWidth(bool value);
    bool GetStretchHeight();
    float GetFixedWidth();
    float GetFixedHeight();

    // The native record's address, zero when there is none.
    intptr_t m_NativeRecord = 0;

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    RectOffset* OffsetOfRecord(pravix::Ref<RectOffset>& cache, int32_t index);

    pravix::Ref<RectOffset> m_Margin;
    pravix::Ref<RectOffset> m_Padding;
    static inline pravix::Ref<GUIStyle> s_EmptyStyle;
};
} // namespace TessalyEngine
