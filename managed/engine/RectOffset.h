#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"

namespace TessalyEngine
{
class GUIStyle;

// TessalyEngine.RectOffset: the four insets of a GUI rectangle, in a native record of its own or in a
// style's record. An offset of a style never frees that record; the style does.
class RectOffset : public pravix::Object
{
    PRAVIX_OBJECT(RectOffset, pravix::Object)
public:
    // A standalone offset, all four insets 0.
    RectOffset();
    // An offset over a record inside the style's.
    RectOffset(GUIStyle* sourceStyle, intptr_t source);
    void Finalize() override;

    int32_t GetLeft();
    void SetLeft(int32_t value);
    int32_t GetRight();
    void SetRight(int32_t value);
    int32_t GetTop();
    void SetTop(int32_t value);
    int32_t GetBottom();
    void SetBottom(int32_t value);
    // left + right, and top + bottom.
    int32_t GetHorizontal();
    int32_t GetVertical();

    // The native record's address, zero when there is none.
    PRAVIX_FIELD(m_NativeRecord, pravix::kFieldPublic, intptr_t) = 0;
    // The style whose record holds the offset; null for a standalone one.
    PRAVIX_FIELD(m_SourceStyle, pravix::kFieldPublic, pravix::Ref<GUIStyle>);
};
} // namespace TessalyEngine
