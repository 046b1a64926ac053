#pragma once
#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/IEnumerator.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/NamedDelegate.h"
#include "managed/engine/ScriptableObject.h"
#include "managed/engine/Serialization.h"

namespace TessalyEngine
{
class Font;
class GUISettings;
class GUIStyle;

// TessalyEngine.GUISkin: an asset that groups the twenty built-in styles of the GUI's controls, any number
// of custom styles, a font and the text-editing settings, and finds styles by name, blind to case.
class GUISkin : public ScriptableObject
{
    PRAVIX_OBJECT(GUISkin, ScriptableObject)
public:
    // The built-in styles in field order.
    enum BuiltinStyle : int32_t
    {
        kBox,
        kButton,
        kToggle,
        kLabel,
        kTextField,
        kTextArea,
        kWindow,
        kHorizontalSlider,
        kHorizontalSliderThumb,
        kVerticalSlider,
        kVerticalSliderThumb,
        kHorizontalScrollbar,
        kHorizontalScrollbarThumb,
        kHorizontalScrollbarLeftButton,
        kHorizontalScrollbarRightButton,
        kVerticalScrollbar,
        kVerticalScrollbarThumb,
        kVerticalScrollbarUpButton,
        kVerticalScrollbarDownButton,
        kScrollView,
        kBuiltinStyleCount,
    };

    class SkinChangedDelegate;
    class StyleEnumerator;

    GUISkin();

    // The engine enables a loaded skin: its style cache is built.
    PRAVIX_MESSAGE(void, OnEnable);

    Font* GetFont() const { return m_Font.Get(); }
    // Also the GUI's default font while this skin is current.
    void SetFont(Font* font);
    GUIStyle* GetBuiltinStyle(BuiltinStyle slot) { return StyleField(slot).Get(); }
    void SetBuiltinStyle(BuiltinStyle slot, GUIStyle* style);
    pravix::Array<pravix::Ref<GUIStyle>>* GetCustomStyles() const { return m_CustomStyles.Get(); }
    void SetCustomStyles(pravix::Array<pravix::Ref<GUIStyle>>* styles);
    GUISettings* GetSettings() const { return m_Settings.Get(); }

    // The fixed name a built-in style is found by.
    static const char* BuiltinStyleName(BuiltinStyle slot);
    // The style of everything a skin cannot find: red text, stretched height; made on first use.
    static GUIStyle* GetError();
    // The skin last made current; null at start.
    static GUISkin* GetCurrent() { return s_Current.Get(); }
    static void ClearStatics();

    // Builds the style cache; a null custom-style array is logged and the built-in styles still register.
    void Apply();
    // The style under the name, blind to case; null for none, and, with an error, on a destroyed skin.
    GUIStyle* FindStyle(pravix::String* name);
    // FindStyle, or with a warning the error style.
    GUIStyle* GetStyle(pravix::String* name);
    // Every style the skin finds by name, each once, in the cache's order; the cache is built first when
    // it is missing.
    StyleEnumerator* GetEnumerator();
    // This skin becomes current and its font the GUI's default font; then the skin-changed handlers run.
    void MakeCurrent();
    // The handlers every MakeCurrent runs, in the order they were added.
    static void AddSkinChanged(SkinChangedDelegate* handler);
    static void RemoveSkinChanged(SkinChangedDelegate* handler);

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    void BuildStyleCache();
    pravix::Ref<GUIStyle>& StyleField(BuiltinStyle slot);

    SERIALIZED_FIELD(m_Font, pravix::kFieldPrivate, pravix::Ref<Font>);
    SERIALIZED_FIELD(m_Box, pravix::kFieldPrivate, pravix::Ref<GUIStyle>);
    SERIALIZED_FIELD(m_Button, pravix::kFieldPrivate, pravix::Ref<GUIStyle>);
    SERIALIZED_FIELD(m_Toggle, pravix::kFieldPrivate, pravix::Ref<GUIStyle>);
    SERIALIZED_FIELD(m_Label, pravix::kFieldPrivate, pravix::Ref<GUIStyle>);
    SERIALIZED_FIELD(m_TextField, pravix::kFieldPrivate, pravix::Ref<GUIStyle>);
    SERIALIZED_FIELD(m_TextArea, pravix::kFieldPrivate, pravix::Ref<GUIStyle>);
    SERIALIZED_FIELD(m_Window, pravix::kFieldPrivate, pravix::Ref<GUIStyle>);
    SERIALIZED_FIELD(m_HorizontalSlider, pravix::kFieldPrivate, pravix::Ref<GUIStyle>);
    SERIALIZED_FIELD(m_HorizontalSliderThumb, pravix::kFieldPrivate, pravix::Ref<GUIStyle>);
    SERIALIZED_FIELD(m_VerticalSlider, pravix::kFieldPrivate, pravix::Ref<GUIStyle>);
    SERIALIZED_FIELD(m_VerticalSliderThumb, pravix::kFieldPrivate, pravix::Ref<GUIStyle>);
    SERIALIZED_FIELD(m_HorizontalScrollbar, pravix::kFieldPrivate, pravix::Ref<GUIStyle>);
    SERIALIZED_FIELD(m_HorizontalScrollbarThumb, pravix::kFieldPrivate, pravix::Ref<GUIStyle>);
    SERIALIZED_FIELD(m_HorizontalScrollbarLeftButton, pravix::kFieldPrivate, pravix::Ref<GUIStyle>);
    SERIALIZED_FIELD(m_HorizontalScrollbarRightButton, pravix::kFieldPrivate, pravix::Ref<GUIStyle>);
    SERIALIZED_FIELD(m_VerticalScrollbar, pravix::kFieldPrivate, pravix::Ref<GUIStyle>);
    SERIALIZED_FIELD(m_VerticalScrollbarThumb, pravix::kFieldPrivate, pravix::Ref<GUIStyle>);
    SERIALIZED_FIELD(m_VerticalScrollbarUpButton, pravix::kFieldPrivate, pravix::Ref<GUIStyle>);
    SERIALIZED_FIELD(m_VerticalScrollbarDownButton, pravix::kFieldPrivate, pravix::Ref<GUIStyle>);
    SERIALIZED_FIELD(m_ScrollView, pravix::kFieldPrivate, pravix::Ref<GUIStyle>);
    SERIALIZED_FIELD_WAS(m_CustomStyles, "customStyles", pravix::kFieldPrivate,
                         pravix::Ref<pravix::Array<pravix::Ref<GUIStyle>>>);
    SERIALIZED_FIELD(m_Settings, pravix::kFieldPrivate, pravix::Ref<GUISettings>);
    // By the lower-case name; null until built.
    pravix::Ref<pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<GUIStyle>>> m_Styles;

    static inline pravix::Ref<GUISkin> s_Current;
    static inline pravix::Ref<GUIStyle> s_Error;
    static inline pravix::Ref<SkinChangedDelegate> m_SkinChanged;
};

using GUISkinChangedDelegate = NamedDelegate<GUISkin::SkinChangedDelegate, void>;

// TessalyEngine.GUISkin/SkinChangedDelegate.
class GUISkin::SkinChangedDelegate : public GUISkinChangedDelegate
{
    PRAVIX_OBJECT(SkinChangedDelegate, GUISkinChangedDelegate)
public:
    SkinChangedDelegate() = default;
};

// The styles of a skin's cache as they were when the enumeration began.
class GUISkin::StyleEnumerator : public pravix::Object, public pravix::IEnumerator
{
    PRAVIX_OBJECT(StyleEnumerator, pravix::Object)
public:
    StyleEnumerator() = default;
    explicit StyleEnumerator(pravix::List<pravix::Ref<GUIStyle>>* styles) : m_Styles(styles) {}

    bool MoveNext() override;
    pravix::Object* GetCurrent() override;
    void Reset() override { m_CurrentIndex = -1; }

private:
    pravix::Ref<pravix::List<pravix::Ref<GUIStyle>>> m_Styles;
    int32_t m_CurrentIndex = -1;
};
} // namespace TessalyEngine
