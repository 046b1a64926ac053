#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/Serialization.h"
#include "managed/engine/Sprite.h"

namespace TessalyEngine::UI
{
class Selectable;

// How a control finds its neighbours; the automatic mode is both searches at once.
enum class NavigationMode : int32_t
{
    None = 0,
    Horizontal = 1,
    Vertical = 2,
    Automatic = 3,
    Explicit = 4,
};

// How a control shows its state.
enum class SelectableTransition : int32_t
{
    None = 0,
    ColorTint = 1,
    SpriteSwap = 2,
    Animation = 3,
};

// The look a control is in; the disabled look is derived when shown, never stored.
enum class SelectableState : int32_t
{
    Normal = 0,
    Highlighted = 1,
    Pressed = 2,
    Disabled = 3,
};

// A control's navigation mode and, for the explicit mode, its four neighbours.
struct Navigation
{
    PRAVIX_VALUE_TYPE(Navigation)

    SERIALIZED_FIELD_WAS(m_Mode, "mode", pravix::kFieldPrivate, NavigationMode) = NavigationMode::Automatic;
    SERIALIZED_FIELD_WAS(m_SelectOnUp, "selectOnUp", pravix::kFieldPrivate, pravix::Ref<Selectable>);
    SERIALIZED_FIELD_WAS(m_SelectOnDown, "selectOnDown", pravix::kFieldPrivate, pravix::Ref<Selectable>);
    SERIALIZED_FIELD_WAS(m_SelectOnLeft, "selectOnLeft", pravix::kFieldPrivate, pravix::Ref<Selectable>);
    SERIALIZED_FIELD_WAS(m_SelectOnRight, "selectOnRight", pravix::kFieldPrivate, pravix::Ref<Selectable>);

    static Navigation DefaultNavigation() { return Navigation(); }
    NavigationMode GetMode() const { return m_Mode; }
    void SetMode(NavigationMode mode) { m_Mode = mode; }
    Selectable* GetSelectOnUp() const { return m_SelectOnUp; }
    void SetSelectOnUp(Selectable* s) { m_SelectOnUp = s; }
    Selectable* GetSelectOnDown() const { return m_SelectOnDown; }
    void SetSelectOnDown(Selectable* s) { m_SelectOnDown = s; }
    Selectable* GetSelectOnLeft() const { return m_SelectOnLeft; }
    void SetSelectOnLeft(Selectable* s) { m_SelectOnLeft = s; }
    Selectable* GetSelectOnRight() const { return m_SelectOnRight; }
    void SetSelectOnRight(Selectable* s) { m_SelectOnRight = s; }

    // Neighbours compare by engine-object equality, so a destroyed one equals null.
    bool operator==(const Navigation& other) const;
};

// The four state colours, the multiplier applied to them and the fade time of a colour-tint transition.
struct SelectableColors
{
    PRAVIX_VALUE_TYPE(SelectableColors)

    SERIALIZED_FIELD_WAS(m_NormalColor, "normalColor", pravix::kFieldPrivate, Color){1.0f, 1.0f, 1.0f, 1.0f};
    PRAVIX_FIELD_DESCRIBED(m_HighlightedColor, pravix::kFieldPrivate,
                           FIELD_SERIALIZED FIELD_FORMERLY("highlightedColor") FIELD_FORMERLY("m_SelectedColor"),
                           Color){245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
    SERIALIZED_FIELD_WAS(m_PressedColor, "pressedColor", pravix::kFieldPrivate, Color){200.0f / 255.0f, 200.0f / 255.0f,
                                                                                       200.0f / 255.0f, 1.0f};
    SERIALIZED_FIELD_WAS(m_DisabledColor, "disabledColor", pravix::kFieldPrivate,
                         Color){200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f};
    SERIALIZED_FIELD(m_ColorMultiplier, pravix::kFieldPrivate, float) = 1.0f;
    SERIALIZED_FIELD_WAS(m_FadeDuration, "fadeDuration", pravix::kFieldPrivate, float) = 0.1f;

    static SelectableColors Default() { return SelectableColors(); }
    Color GetNormalColor() const { return m_NormalColor; }
    Color GetHighlightedColor() const { return m_HighlightedColor; }
    Color GetPressedColor() const { return m_PressedColor; }
    Color GetDisabledColor() const { return m_DisabledColor; }
    float GetColorMultiplier() const { return m_ColorMultiplier; }
    void SetColorMultiplier(float multiplier) { m_ColorMultiplier = multiplier; }
    float GetFadeDuration() const { return m_FadeDuration; }
    void SetFadeDuration(float duration) { m_FadeDuration = duration; }

    bool operator==(const SelectableColors& other) const;
};

// The sprites a sprite-swap transition shows; the normal state shows the image's own sprite.
struct SpriteState
{
    PRAVIX_VALUE_TYPE(SpriteState)

    PRAVIX_FIELD_DESCRIBED(m_HighlightedSprite, pravix::kFieldPrivate,
                           FIELD_SERIALIZED FIELD_FORMERLY("highlightedSprite") FIELD_FORMERLY("m_SelectedSprite"),
                           pravix::Ref<Sprite>);
    SERIALIZED_FIELD_WAS(m_PressedSprite, "pressedSprite", pravix::kFieldPrivate, pravix::Ref<Sprite>);
    SERIALIZED_FIELD_WAS(m_DisabledSprite, "disabledSprite", pravix::kFieldPrivate, pravix::Ref<Sprite>);

    Sprite* GetHighlightedSprite() const { return m_HighlightedSprite; }
    void SetHighlightedSprite(Sprite* sprite) { m_HighlightedSprite = sprite; }
    Sprite* GetPressedSprite() const { return m_PressedSprite; }
    void SetPressedSprite(Sprite* sprite) { m_PressedSprite = sprite; }
    Sprite* GetDisabledSprite() const { return m_DisabledSprite; }
    void SetDisabledSprite(Sprite* sprite) { m_DisabledSprite = sprite; }

    bool operator==(const SpriteState& other) const;
};

// The animator trigger names an animation transition fires, one per state.
class SelectableAnimationTriggers : public pravix::Object
{
    PRAVIX_OBJECT(SelectableAnimationTriggers, pravix::Object)
public:
    SelectableAnimationTriggers();

    pravix::String* GetNormalTrigger() const { return m_NormalTrigger; }
    pravix::String* GetHighlightedTrigger() const { return m_HighlightedTrigger; }
    pravix::String* GetPressedTrigger() const { return m_PressedTrigger; }
    pravix::String* GetDisabledTrigger() const { return m_DisabledTrigger; }

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    SERIALIZED_FIELD_WAS(m_NormalTrigger, "normalTrigger", pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    PRAVIX_FIELD_DESCRIBED(m_HighlightedTrigger, pravix::kFieldPrivate,
                           FIELD_SERIALIZED FIELD_FORMERLY("highlightedTrigger") FIELD_FORMERLY("m_SelectedTrigger"),
                           pravix::Ref<pravix::String>);
    SERIALIZED_FIELD_WAS(m_PressedTrigger, "pressedTrigger", pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    SERIALIZED_FIELD_WAS(m_DisabledTrigger, "disabledTrigger", pravix::kFieldPrivate, pravix::Ref<pravix::String>);
};
} // namespace TessalyEngine::UI

PRAVIX_ENUM(TessalyEngine::UI::NavigationMode)
PRAVIX_ENUM(TessalyEngine::UI::SelectableTransition)
PRAVIX_ENUM(TessalyEngine::UI::SelectableState)
