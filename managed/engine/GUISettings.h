#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Color.h"
#include "managed/engine/Serialization.h"

namespace TessalyEngine
{
// TessalyEngine.GUISettings: how a skin's text fields select, and how their cursor and selection look.
class GUISettings : public pravix::Object
{
    PRAVIX_OBJECT(GUISettings, pravix::Object)
public:
    GUISettings() = default;

    Color GetCursorColor() const { return m_CursorColor; }
    Color GetSelectionColor() const { return m_SelectionColor; }
    // The cursor's blink period in seconds: the stored one, or the system's when it is negative.
    float GetCursorFlashSpeed() const;

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    SERIALIZED_FIELD(m_DoubleClickSelectsWord, pravix::kFieldPrivate, bool) = true;
    SERIALIZED_FIELD(m_TripleClickSelectsLine, pravix::kFieldPrivate, bool) = true;
    SERIALIZED_FIELD(m_CursorColor, pravix::kFieldPrivate, Color) = Color(1.0f, 1.0f, 1.0f, 1.0f);
    SERIALIZED_FIELD(m_CursorFlashSpeed, pravix::kFieldPrivate, float) = -1.0f;
    SERIALIZED_FIELD(m_SelectionColor, pravix::kFieldPrivate, Color) = Color(0.5f, 0.5f, 1.0f, 1.0f);
};
} // namespace TessalyEngine
