#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Pravix/SystemType.h"
#include "Runtime/Scripting/Serialization/ScriptFieldCommandBuilder.h"
#include "Runtime/Scripting/Serialization/ScriptFieldCommandCache.h"
#include "Runtime/Serialize/Json/JsonSourceDocument.h"
#include "managed/ui/tests/UiTestWorld.h"

namespace
{
using TessalyEngine::UI::testing::UiTest;
using Names = std::vector<std::string>;

// The fields the serializer writes for the class, its bases' first, as the content tool and the
// player's loader see them (callbacks left out).
Names SerializedNames(pravix::Class* klass)
{
    ScriptFieldCommandList list(kMemTempAlloc);
    bool warned = false;
    BuildScriptFieldCommandList(klass, *GetBuiltInScriptFieldRoutines(kWriteCommandList), list, warned);
    Names names;
    for (size_t i = 0; i < list.size(); i += 1 + list[i].nestedCount)
    {
        if (list[i].field.name != nullptr && list[i].field.name[0] != '\0')
            names.push_back(list[i].field.name);
    }
    return names;
}

// Those the class adds to its base's.
Names OwnSerializedNames(pravix::Class* klass)
{
    const Names all = SerializedNames(klass);
    const Names inherited = klass->parent != nullptr ? SerializedNames(klass->parent) : Names{};
    if (inherited.size() > all.size() || !std::equal(inherited.begin(), inherited.end(), all.begin()))
        return {"(not after its base's: " + ::testing::PrintToString(all) + ")"};
    return Names(all.begin() + static_cast<std::ptrdiff_t>(inherited.size()), all.end());
}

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
        EXPECT_EQ(OwnSerializedNames(klass), entry.fields);
    }
}

// The engine's own fields of every behaviour, which the content writes beside the script's.
const std::set<std::string> kBehaviourFields = {"m_GameObject", "m_Enabled", "m_Script", "m_Name", "m_EditorHideFlags"};

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every field the content's sources set on an object of a UI script is one the script's class stores: a
// field its class left out would be dropped when the content is built.
TEST_F(UiSerializedFields, EveryFieldTheContentSetsOnAUiScriptIsStored)
{
    const std::filesystem::path assets = std::filesystem::path(TESSALY_CONTENT_DIR) / "Assets";
    const std::string sharedName = "Assets/Shared.tessaly";
    JsonSourceDocument shared;
    const std::string sharedText = ReadFile(assets / "Shared.tessaly");
    ASSERT_TRUE(shared.Parse(sharedText.data(), sharedText.size())) << shared.ErrorReason();

    // The UI scripts the shared source declares, by their id there.
    std::map<int64_t, std::string> uiScripts;
    for (const JsonValue& object : FindJsonMember(&shared.Root(), "objects")->GetArray())
    {
        const JsonValue* fields = FindJsonMember(&object, "fields");
        const JsonValue* assembly = FindJsonMember(fields, "m_AssemblyName");
        if (std::string(FindJsonMember(&object, "class")->GetString()) == "PravixScript" && assembly != nullptr &&
            std::string(assembly->GetString()) == TESSALY_UI_IMAGE)
            uiScripts[FindJsonMember(&object, "id")->GetInt64()] = FindJsonMember(fields, "m_ClassName")->GetString();
    }
    ASSERT_FALSE(uiScripts.empty());

    std::vector<std::filesystem::path> sources;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets))
    {
        if (entry.path().extension() == ".tessaly" || entry.path().extension() == ".prefab")
            sources.push_back(entry.path());
    }
    std::map<std::string, Names> stored;
    std::set<std::string> scriptsUsed;
    std::vector<std::string> unstored;
    for (const std::filesystem::path& path : sources)
    {
        JsonSourceDocument document;
        const std::string text = ReadFile(path);
        ASSERT_TRUE(document.Parse(text.data(), text.size())) << path << ": " << document.ErrorReason();
        const bool isShared = path.filename() == "Shared.tessaly";
        // The file id of the shared source in this one: 0 in itself, else its place among the externals.
        int64_t sharedFile = isShared ? 0 : -1;
        if (const JsonValue* externals = FindJsonMember(&document.Root(), "externals"))
        {
            for (rapidjson::SizeType i = 0; i < externals->Size() && !isShared; ++i)
            {
                if (sharedName == (*externals)[i].GetString())
                    sharedFile = static_cast<int64_t>(i) + 1;
            }
        }
        for (const JsonValue& object : FindJsonMember(&document.Root(), "objects")->GetArray())
        {
            const JsonValue* fields = FindJsonMember(&object, "fields");
            const JsonValue* script = FindJsonMember(fields, "m_Script");
            // A text asset's m_Script is its text, not a script.
            if (script == nullptr || !script->IsObject() ||
                FindJsonMember(script, "m_FileID")->GetInt64() != sharedFile)
                continue;
            const auto found = uiScripts.find(FindJsonMember(script, "m_PathID")->GetInt64());
            if (found == uiScripts.end())
                continue;
            scriptsUsed.insert(found->second);
            if (stored.count(found->second) == 0)
            {
                pravix::Class* klass = UiClass(found->second);
                ASSERT_NE(klass, nullptr) << found->second;
                stored[found->second] = SerializedNames(klass);
            }
            const Names& names = stored[found->second];
            for (auto member = fields->MemberBegin(); member != fields->MemberEnd(); ++member)
            {
                const std::string field = member->name.GetString();
                if (kBehaviourFields.count(field) == 0 && std::find(names.begin(), names.end(), field) == names.end())
                    unstored.push_back(path.filename().string() + ":" + std::to_string(document.LineOf(member->value)) +
                                       ": " + found->second + "." + field);
            }
        }
    }
    EXPECT_EQ(unstored, Names{});
    // The content uses the controls whose fields matter most; a script no source uses checks nothing.
    for (const char* control : {"Button", "Image", "Text", "Slider", "Toggle", "EventSystem"})
        EXPECT_EQ(scriptsUsed.count(control), 1u) << control;
}
} // namespace
