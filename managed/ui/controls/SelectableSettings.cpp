#include "managed/ui/controls/SelectableSettings.h"

#include "managed/engine/Object.h"
#include "managed/engine/Serialization.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/controls/Selectable.h"

using TessalyEngine::UI::Navigation;
using TessalyEngine::UI::SelectableAnimationTriggers;
using TessalyEngine::UI::SelectableColors;
using TessalyEngine::UI::SpriteState;

PRAVIX_DEFINE_ENUM(TessalyEngine::UI::NavigationMode, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "NavigationMode")
{
    c.Literal("None", TessalyEngine::UI::NavigationMode::None);
    c.Literal("Horizontal", TessalyEngine::UI::NavigationMode::Horizontal);
    c.Literal("Vertical", TessalyEngine::UI::NavigationMode::Vertical);
    c.Literal("Automatic", TessalyEngine::UI::NavigationMode::Automatic);
    c.Literal("Explicit", TessalyEngine::UI::NavigationMode::Explicit);
}
PRAVIX_DEFINE_ENUM(TessalyEngine::UI::SelectableTransition, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE,
                   "SelectableTransition")
{
    c.Literal("None", TessalyEngine::UI::SelectableTransition::None);
    c.Literal("ColorTint", TessalyEngine::UI::SelectableTransition::ColorTint);
    c.Literal("SpriteSwap", TessalyEngine::UI::SelectableTransition::SpriteSwap);
    c.Literal("Animation", TessalyEngine::UI::SelectableTransition::Animation);
}
PRAVIX_DEFINE_ENUM(TessalyEngine::UI::SelectableState, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "SelectableState")
{
    c.Literal("Normal", TessalyEngine::UI::SelectableState::Normal);
    c.Literal("Highlighted", TessalyEngine::UI::SelectableState::Highlighted);
    c.Literal("Pressed", TessalyEngine::UI::SelectableState::Pressed);
    c.Literal("Disabled", TessalyEngine::UI::SelectableState::Disabled);
}
PRAVIX_DEFINE_VALUE_TYPE(TessalyEngine::UI::Navigation, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "Navigation")
{
    c.Flags(pravix::kTypeSerializable);
}
PRAVIX_DEFINE_VALUE_TYPE(TessalyEngine::UI::SelectableColors, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE,
                         "SelectableColors")
{
    c.Flags(pravix::kTypeSerializable);
}
PRAVIX_DEFINE_VALUE_TYPE(TessalyEngine::UI::SpriteState, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "SpriteState")
{
    c.Flags(pravix::kTypeSerializable);
}
UI_CLASS(SelectableAnimationTriggers, pravix::Object)
{
    c.Flags(pravix::kTypeSerializable);
}

namespace TessalyEngine::UI
{
bool Navigation::operator==(const Navigation& other) const
{
    return m_Mode == other.m_Mode && Object::AreSame(m_SelectOnUp, other.m_SelectOnUp) &&
           Object::AreSame(m_SelectOnDown, other.m_SelectOnDown) &&
           Object::AreSame(m_SelectOnLeft, other.m_SelectOnLeft) &&
           Object::AreSame(m_SelectOnRight, other.m_SelectOnRight);
}

bool SelectableColors::operator==(const SelectableColors& other) const
{
    return Color::Equal(m_NormalColor, other.m_NormalColor) &&
           Color::Equal(m_HighlightedColor, other.m_HighlightedColor) &&
           Color::Equal(m_PressedColor, other.m_PressedColor) && Color::Equal(m_DisabledColor, other.m_DisabledColor) &&
           m_ColorMultiplier == other.m_ColorMultiplier && m_FadeDuration == other.m_FadeDuration;
}

bool SpriteState::operator==(const SpriteState& other) const
{
    return Object::AreSame(m_HighlightedSprite, other.m_HighlightedSprite) &&
           Object::AreSame(m_PressedSprite, other.m_PressedSprite) &&
           Object::AreSame(m_DisabledSprite, other.m_DisabledSprite);
}

SelectableAnimationTriggers::SelectableAnimationTriggers()
    : m_NormalTrigger(pravix::Str("Normal")), m_HighlightedTrigger(pravix::Str("Highlighted")),
      m_PressedTrigger(pravix::Str("Pressed")), m_DisabledTrigger(pravix::Str("Disabled"))
{
}
} // namespace TessalyEngine::UI
