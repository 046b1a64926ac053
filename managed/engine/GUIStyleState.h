#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Color.h"

namespace TessalyEngine
{
class GUIStyle;
class Texture2D;

// TessalyEngine.GUIStyleState: how a style draws in one of its states (background and text colour), in a
// native record of its own or in a style's record. A state of a style keeps the style alive and never frees
// its record; the style does.
class GUIStyleState : public pravix::Object
{
    PRAVIX_OBJECT(GUIStyleState, pravix::Object)
public:
    // A standalone state with a record of its own.
    GUIStyleState();
    // A state over a record inside the style's.
    GUIStyleState(GUIStyle* sourceStyle, intptr_t record);
    void Finalize() override;

    // A state of the style over its record, with the background the record names.
    static GUIStyleState* GetGUIStyleState(GUIStyle* sourceStyle, intptr_t record);
    // The same while assets load, through the lookup that is safe on the loading thread.
    static GUIStyleState* ProduceGUIStyleStateFromDeserialization(GUIStyle* sourceStyle, intptr_t record);

    Texture2D* GetBackground() const { return m_Background.Get(); }
    void SetTextColor(Color color);

    // The native record's address, zero when there is none.
    PRAVIX_FIELD(m_NativeRecord, pravix::kFieldPublic, intptr_t) = 0;

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    PRAVIX_FIELD(m_SourceStyle, pravix::kFieldPrivate, pravix::Ref<GUIStyle>);
    PRAVIX_FIELD(m_Background, pravix::kFieldPrivate, pravix::Ref<Texture2D>);
};
} // namespace TessalyEngine
