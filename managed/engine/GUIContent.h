#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"

namespace TessalyEngine
{
// TessalyEngine.GUIContent: what a GUI control shows.
class GUIContent : public pravix::Object
{
    PRAVIX_OBJECT(GUIContent, pravix::Object)
public:
    // Empty text.
    GUIContent();

    pravix::String* GetText() const { return m_Text.Get(); }
    void SetText(pravix::String* value) { m_Text = value; }

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    pravix::Ref<pravix::String> m_Text;
};
} // namespace TessalyEngine
