#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Pravix/SystemType.h"
#include "Runtime/Serialize/Json/JsonSourceDocument.h"
#include "managed/engine/tests/support/ScriptFieldWalk.h"
#include "managed/ui/tests/UiTestWorld.h"

namespace
{
using TessalyEngine::testsupport::OwnSerializedFieldNames;
using TessalyEngine::testsupport::ScriptFieldWalk;
using TessalyEngine::testsupport::WalkScriptFields;
using TessalyEngine::UI::testing::UiTest;
using Names = std::vector<std::string>;

pravix::Class* UiClass(const std::string& name)
{
    return pravix::FindClassByFullName(("TessalyEngine.UI." + name).c_str());
}

struct SerializedCase
{
    const char* className;
    Names fields;
};

// Each class's stored fields in their order: a field left out of its class's declarations, or no longer
// serialized, is missing here.
const SerializedCase kSerializedCases[] = {
    {"UiGraphicBase", {"m_AssignedMaterial", "m_ElementColor", "m_AcceptsRaycasts"}},
    // Its cull event is marked for storing, but the event's class is not serializable.
    {"MaskableUiGraphic", {"m_TakesPartInMasking"}},
    {"Image",
     {"m_Sprite", "m_DrawMode", "m_PreserveAspect", "m_FillCenter", "m_FillMethod", "m_FillAmount", "m_FillClockwise",
      "m_FillOrigin"}},
    {"RawImage", {"m_Texture", "m_UvRect"}},
    {"Text", {"m_FontData", "m_Text"}},
    {"Mask", {"m_DrawMaskGraphic"}},
    {"Shadow", {"m_ShadowColor", "m_ShadowOffset", "m_ScaleByGraphicAlpha"}},
    {"Selectable",
     {"m_Navigation", "m_Transition", "m_Colors", "m_SpriteState", "m_AnimationTriggers", "m_Interactable",
      "m_TargetGraphic"}},
    {"Navigation", {"m_Mode", "m_SelectOnUp", "m_SelectOnDown", "m_SelectOnLeft", "m_SelectOnRight"}},
    {"SelectableColors",
     {"m_NormalColor", "m_HighlightedColor", "m_PressedColor", "m_DisabledColor", "m_ColorMultiplier",
      "m_FadeDuration"}},
    {"SpriteState", {"m_HighlightedSprite", "m_PressedSprite", "m_DisabledSprite"}},
    {"SelectableAnimationTriggers",
     {"m_NormalTrigger", "m_HighlightedTrigger", "m_PressedTrigger", "m_DisabledTrigger"}},
    {"Button", {"m_OnClick"}},
    {"Toggle", {"m_GraphicEffect", "m_CheckGraphic", "m_Group", "m_OnValueChanged", "m_IsOn"}},
    {"ToggleGroup", {"m_AllowSwitchOff"}},
    {"Slider",
     {"m_FillRect", "m_HandleRect", "m_Direction", "m_MinValue", "m_MaxValue", "m_WholeNumbers", "m_Value",
      "m_OnValueChanged"}},
    {"Scrollbar", {"m_HandleRect", "m_Direction", "m_Value", "m_Size", "m_NumberOfSteps", "m_OnValueChanged"}},
    {"ScrollRect",
     {"m_Content", "m_Horizontal", "m_Vertical", "m_MovementType", "m_Elasticity", "m_Inertia", "m_DecelerationRate",
      "m_ScrollSensitivity", "m_Viewport", "m_HorizontalScrollbar", "m_VerticalScrollbar",
      "m_HorizontalScrollbarVisibility", "m_VerticalScrollbarVisibility", "m_HorizontalScrollbarSpacing",
      "m_VerticalScrollbarSpacing", "m_OnValueChanged"}},
    {"Dropdown",
     {"m_Template", "m_CaptionText", "m_CaptionImage", "m_ItemText", "m_ItemImage", "m_Value", "m_Options",
      "m_OnValueChanged"}},
    // Its validation callback is a delegate, which is never stored.
    {"InputField",
     {"m_TextComponent", "m_Placeholder", "m_ContentType", "m_InputType", "m_AsteriskChar", "m_KeyboardType",
      "m_LineType", "m_HideMobileInput", "m_CharacterValidation", "m_CharacterLimit", "m_OnEndEdit", "m_OnValueChanged",
      "m_CaretColor", "m_CustomCaretColor", "m_SelectionColor", "m_Text", "m_CaretBlinkRate", "m_CaretWidth",
      "m_ReadOnly"}},
    {"DropdownOption", {"m_Text", "m_Image"}},
    {"DropdownOptionList", {"m_Options"}},
    {"UiFontData",
     {"m_Font", "m_FontSize", "m_FontStyle", "m_BestFit", "m_MinSize", "m_MaxSize", "m_Alignment", "m_AlignByGeometry",
      "m_RichText", "m_HorizontalOverflow", "m_VerticalOverflow", "m_LineSpacing"}},
    {"CanvasScaler",
     {"m_UiScaleMode", "m_ReferencePixelsPerUnit", "m_ScaleFactor", "m_ReferenceResolution", "m_ScreenMatchMode",
      "m_MatchWidthOrHeight", "m_PhysicalUnit", "m_FallbackScreenDPI", "m_DefaultSpriteDPI", "m_DynamicPixelsPerUnit"}},
    {"LayoutElement",
     {"m_IgnoreLayout", "m_MinWidth", "m_MinHeight", "m_PreferredWidth", "m_PreferredHeight", "m_FlexibleWidth",
      "m_FlexibleHeight"}},
    {"LayoutGroupBase", {"m_Padding", "m_ChildAlignment"}},
    {"LinearLayoutGroup",
     {"m_Spacing", "m_ChildForceExpandWidth", "m_ChildForceExpandHeight", "m_ChildControlWidth",
      "m_ChildControlHeight"}},
    {"GridLayoutGroup",
     {"m_StartCorner", "m_StartAxis", "m_CellSize", "m_Spacing", "m_Constraint", "m_ConstraintCount"}},
    {"ContentSizeFitter", {"m_HorizontalFit", "m_VerticalFit"}},
    {"AspectRatioFitter", {"m_AspectMode", "m_AspectRatio"}},
    {"EventSystem", {"m_FirstSelected", "m_sendNavigationEvents", "m_DragThreshold"}},
    {"EventTriggerEntry", {"eventID", "callback"}},
    {"EventTrigger", {"m_Delegates"}},
    {"StandaloneInputModule",
     {"m_HorizontalAxis", "m_VerticalAxis", "m_SubmitButton", "m_CancelButton", "m_InputActionsPerSecond",
      "m_RepeatDelay", "m_ForceModuleActive"}},
    {"TouchInputModule", {"m_ForceModuleActive"}},
    {"GraphicRaycaster", {"m_SkipBackFacing", "m_BlockingKinds", "m_BlockingMask"}},
    {"PhysicsRaycaster", {"m_EventMask"}},
};

class UiSerializedFields : public UiTest
{
};

TEST_F(UiSerializedFields, EachClassStoresItsDeclaredFieldsInOrder)
{
    for (const SerializedCase& entry : kSerializedCases)
    {
        SCOPED_TRACE(entry.className);
        pravix::Class* klass = UiClass(entry.className);
        ASSERT_NE(klass, nullptr);
        EXPECT_EQ(OwnSerializedFieldNames(klass), entry.fields);
    }
}

// Every field the content's sources set on an object of a UI script is one the script's class stores: a
// field its class left out would be dropped when the content is built.
TEST_F(UiSerializedFields, EveryFieldTheContentSetsOnAUiScriptIsStored)
{
    const ScriptFieldWalk walk = WalkScriptFields(
        std::filesystem::path(TESSALY_CONTENT_DIR) / "Assets", TESSALY_UI_IMAGE,
        [](const JsonValue& fields) { return std::string(FindJsonMember(&fields, "m_ClassName")->GetString()); },
        UiClass);
    EXPECT_EQ(walk.unstored, Names{});
    // The content uses the controls whose fields matter most; a script no source uses checks nothing.
    for (const char* control : {"Button", "Image", "Text", "Slider", "Toggle", "EventSystem"})
        EXPECT_EQ(walk.objectsByScript.count(control), 1u) << control;
}
} // namespace
