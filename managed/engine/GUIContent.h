#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"

namespace TessalyEngine
{
class Texture;

// TessalyEngine.GUIContent: what a GUI control shows: a text, an image and the tooltip shown while the
// pointer is over the control.
class GUIContent : public pravix::Object
{
    PRAVIX_OBJECT(GUIContent, pravix::Object)
public:
    // Empty text and tooltip, no image.
    GUIContent();
    // The text with no image and an empty tooltip.
    explicit GUIContent(pravix::String* text);
    GUIContent(pravix::String* text, Texture* image, pravix::String* tooltip);
    // A copy of the other's text, image and tooltip; null raises the null reference.
    explicit GUIContent(GUIContent* other);

    // The shared content with empty text and tooltip and no image, for styles that draw only themselves.
    static GUIContent* GetNone();
    // Shared contents refilled for each call of the convenience forms instead of allocating: the text
    // with an empty tooltip (the image stays), the image with an empty tooltip.
    static GUIContent* TempText(pravix::String* text);
    static GUIContent* TempImage(Texture* image);
    // At the end of every GUI pass the shared contents let go of what they showed.
    static void ClearTemp();

    pravix::String* GetText() const { return m_Text.Get(); }
    void SetText(pravix::String* value) { m_Text = value; }
    Texture* GetImage() const { return m_Image.Get(); }
    void SetImage(Texture* value) { m_Image = value; }
    pravix::String* GetTooltip() const { return m_Tooltip.Get(); }
    void SetTooltip(pravix::String* value) { m_Tooltip = value; }

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    PRAVIX_FIELD(m_Text, pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(m_Image, pravix::kFieldPrivate, pravix::Ref<Texture>);
    PRAVIX_FIELD(m_Tooltip, pravix::kFieldPrivate, pravix::Ref<pravix::String>);

    static inline pravix::Ref<GUIContent> s_None;
    static inline pravix::Ref<GUIContent> s_TempText;
    static inline pravix::Ref<GUIContent> s_TempImage;
};
} // namespace TessalyEngine
