#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Platform/Pravix/Class.h"
#include "Platform/Pravix/SystemType.h"
#include "Runtime/Bindings/tests/support/ManagedEngineEnvironment.h"
#include "Runtime/Bindings/tests/support/ManagedEngineWorld.h"
#include "Runtime/Serialize/Json/JsonSourceDocument.h"
#include "managed/engine/EngineImage.h"
#include "managed/engine/tests/support/ScriptFieldWalk.h"

namespace
{
using TessalyEngine::testsupport::OwnSerializedFieldNames;
using TessalyEngine::testsupport::ScriptFieldWalk;
using TessalyEngine::testsupport::SplitFieldNames;
using TessalyEngine::testsupport::WalkScriptFields;
using Names = std::vector<std::string>;

testing::Environment* const s_Engine = testing::AddGlobalTestEnvironment(NewManagedEngineEnvironment());

// The engine's own image and the assemblies it ships beside it.
const char* const kEngineImages[] = {TESSALY_ENGINE_IMAGE, "TessalyEngine.CrashLog.dll",
                                     "TessalyEngine.AnalyticsTracker.dll"};

struct SerializedCase
{
    const char* className;
    const char* fields; // separated by spaces
};

// Each engine class's stored fields in their order, after its base's: every class of the engine's images
// that stores fields of its own (enumerations aside, whose one field is their value). A field left out of
// its class's declarations, no longer serialized or moved is missing here; a class that starts storing
// fields fails until it has its row.
const SerializedCase kSerializedCases[] = {
    {"TessalyEngine.Analytics.AnalyticsTracker", "eventName trackedParameters trigger"},
    {"TessalyEngine.Analytics.TrackedParameter", "name target memberPath typeName useFixedValue fixedValue"},
    {"TessalyEngine.Analytics.TrackedParameters", "items"},
    {"TessalyEngine.AnimationCurve", "m_Ptr"},
    {"TessalyEngine.BitStream", "m_NativeRecord"},
    {"TessalyEngine.Bounds", "center extents"},
    {"TessalyEngine.CallArguments", "m_ObjectArg m_ObjectArgTypeName m_IntArg m_FloatArg m_StringArg m_BoolArg"},
    {"TessalyEngine.CharacterInfo", "index uv vert width size style flipped"},
    {"TessalyEngine.Color", "r g b a"},
    {"TessalyEngine.Color32", "r g b a"},
    {"TessalyEngine.ComponentMenuAttribute", "menuPath order"},
    {"TessalyEngine.ContextMenuEntryAttribute", "itemName validate priority"},
    {"TessalyEngine.CullingGroup", "nativePtr"},
    {"TessalyEngine.Display", "nativeDisplay"},
    {"TessalyEngine.Event", "m_NativeRecord"},
    {"TessalyEngine.GUILayoutCell",
     "minimumWidth maximumWidth minimumHeight maximumHeight placedRect widthStretch heightStretch cellStyle"},
    {"TessalyEngine.GUILayoutCellGroup",
     "isVertical placesAtOrigin childSpacing totalWidthStretch childrenMinWidth childrenMaxWidth windowID cursor "
     "totalHeightStretch heightOptionSet widthOptionSet childrenMinHeight childrenMaxHeight ownMargin"},
    {"TessalyEngine.GUILayoutSizeOption", "kind"},
    {"TessalyEngine.GUIScrollItemGroup",
     "calcMinWidth calcMaxWidth calcMinHeight calcMaxHeight clientWidth clientHeight allowHorizontalScroll "
     "allowVerticalScroll needsHorizontalScrollbar needsVerticalScrollbar horizontalScrollbar verticalScrollbar"},
    {"TessalyEngine.GUIScrollViewState", "position visibleRect viewRect scrollPosition apply"},
    {"TessalyEngine.GUISettings",
     "m_DoubleClickSelectsWord m_TripleClickSelectsLine m_CursorColor m_CursorFlashSpeed m_SelectionColor"},
    {"TessalyEngine.GUISkin",
     "m_Font m_Box m_Button m_Toggle m_Label m_TextField m_TextArea m_Window m_HorizontalSlider "
     "m_HorizontalSliderThumb m_VerticalSlider m_VerticalSliderThumb m_HorizontalScrollbar m_HorizontalScrollbarThumb "
     "m_HorizontalScrollbarLeftButton m_HorizontalScrollbarRightButton m_VerticalScrollbar m_VerticalScrollbarThumb "
     "m_VerticalScrollbarUpButton m_VerticalScrollbarDownButton m_ScrollView m_CustomStyles m_Settings"},
    {"TessalyEngine.GUIStyle", "m_NativeRecord"},
    {"TessalyEngine.GUIStyleState", "m_NativeRecord"},
    {"TessalyEngine.GUIWrappedTextItem", "forcedMinHeight forcedMaxHeight"},
    {"TessalyEngine.Gradient", "m_Ptr"},
    {"TessalyEngine.InspectorHeader", "header"},
    {"TessalyEngine.InspectorMultiline", "lines"},
    {"TessalyEngine.InspectorSpacing", "height"},
    {"TessalyEngine.InspectorTextArea", "minLines maxLines"},
    {"TessalyEngine.InspectorTooltip", "tooltip"},
    {"TessalyEngine.IntegerSpan", "start length"},
    {"TessalyEngine.Internal_DrawArguments", "target position isHover isActive on hasKeyboardFocus"},
    {"TessalyEngine.Internal_DrawWithTextSelectionArguments",
     "target position firstPos lastPos cursorColor selectionColor isHover isActive on hasKeyboardFocus "
     "drawSelectionAsComposition"},
    {"TessalyEngine.Keyframe", "time value inTangent outTangent"},
    {"TessalyEngine.LayerMask", "mask"},
    {"TessalyEngine.Matrix4x4", "m00 m10 m20 m30 m01 m11 m21 m31 m02 m12 m22 m32 m03 m13 m23 m33"},
    {"TessalyEngine.MouseHitInfo", "target camera"},
    {"TessalyEngine.NetworkMessageInfo", "timestamp"},
    {"TessalyEngine.NetworkPlayer", "index"},
    {"TessalyEngine.NetworkViewID", "a b c"},
    {"TessalyEngine.PlaneEquation", "normal distance"},
    {"TessalyEngine.Quaternion", "x y z w"},
    {"TessalyEngine.Ray", "origin direction"},
    {"TessalyEngine.RealtimeWait", "waitUntil"},
    {"TessalyEngine.Rect", "x y width height"},
    {"TessalyEngine.RectOffset", "m_NativeRecord m_SourceStyle"},
    {"TessalyEngine.Resolution", "m_Width m_Height m_RefreshRate"},
    {"TessalyEngine.RuleTextAttribute", "m_Text"},
    {"TessalyEngine.ScriptEventBase", "m_StoredListeners m_EventTypeName"},
    {"TessalyEngine.SliderState", "dragStartPos dragStartValue isDragging"},
    {"TessalyEngine.SocialPlatforms.GameCenter.GcAchievementData",
     "m_PercentCompleted m_Completed m_Hidden m_LastReportedDate"},
    {"TessalyEngine.SocialPlatforms.GameCenter.GcAchievementDescriptionData", "m_Hidden m_Points"},
    {"TessalyEngine.SocialPlatforms.GameCenter.GcScoreData", "m_ValueLow m_ValueHigh m_Date m_Rank"},
    {"TessalyEngine.SocialPlatforms.GameCenter.GcUserProfileData", "isFriend"},
    {"TessalyEngine.SocialPlatforms.Leaderboard", "id userScope timeScope"},
    {"TessalyEngine.SocialPlatforms.ScoreRange", "from count"},
    {"TessalyEngine.StoredCall", "m_TargetObject m_Method m_ListenerMode m_Args m_State"},
    {"TessalyEngine.StoredCallGroup", "m_Entries"},
    {"TessalyEngine.StructAlignmentAttribute", "m_Align"},
    {"TessalyEngine.TextEditor", "controlID style multiline hasHorizontalCursorPos isPasswordField scrollOffset"},
    {"TessalyEngine.TextGenerationSettings",
     "font color fontSize lineSpacing richText scaleFactor fontStyle textAnchor alignByGeometry bestFit bestFitMinSize "
     "bestFitMaxSize updateBounds verticalOverflow horizontalOverflow generationExtents pivot generateOutOfBounds"},
    {"TessalyEngine.TextGenerator", "m_Ptr"},
    {"TessalyEngine.Touch",
     "m_FingerId m_Position m_RawPosition m_PositionDelta m_TimeDelta m_TapCount m_Phase m_Type m_Pressure "
     "m_MaximumPossiblePressure m_Radius m_RadiusVariance m_AltitudeAngle m_AzimuthAngle"},
    {"TessalyEngine.TouchScreenKeyboard_InternalConstructorHelperArguments",
     "keyboardType autocorrection multiline secure alert"},
    {"TessalyEngine.UICharInfo", "cursorPos charWidth"},
    {"TessalyEngine.UILineInfo", "startCharIdx height topY"},
    {"TessalyEngine.UIVertex", "position normal color uv0 uv1 tangent"},
    {"TessalyEngine.Vector2", "x y"},
    {"TessalyEngine.Vector3", "x y z"},
    {"TessalyEngine.Vector4", "x y z w"},
    {"TessalyEngine.WaitForSeconds", "seconds"},
};

class EngineSerializedFields : public testing::Test
{
protected:
    ManagedEngineWorld world{{"TessalyEngine.CrashLog.dll", "TessalyEngine.AnalyticsTracker.dll"}};
};

TEST_F(EngineSerializedFields, EachClassStoresItsDeclaredFieldsInOrder)
{
    std::map<std::string, Names> expected;
    for (const SerializedCase& entry : kSerializedCases)
        expected[entry.className] = SplitFieldNames(entry.fields);
    size_t classesWithRows = 0;
    for (const char* image : kEngineImages)
    {
        ASSERT_NE(pravix::FindImage(image), nullptr) << image;
        for (pravix::Class* klass : pravix::FindImage(image)->GetClasses())
        {
            if (klass->isEnum)
                continue;
            SCOPED_TRACE(klass->fullName);
            const auto found = expected.find(klass->fullName);
            classesWithRows += found != expected.end() ? 1 : 0;
            EXPECT_EQ(OwnSerializedFieldNames(klass), found != expected.end() ? found->second : Names{});
        }
    }
    // A row whose class is gone, or renamed, checks nothing.
    EXPECT_EQ(classesWithRows, expected.size());
}

// Every field the content's sources set on an object of an engine script is one the script's class stores:
// a field its class left out would be dropped when the content is built.
TEST_F(EngineSerializedFields, EveryFieldTheContentSetsOnAnEngineScriptIsStored)
{
    const std::filesystem::path content = TESSALY_CONTENT_DIR;
    const ScriptFieldWalk walk = WalkScriptFields(
        content / "Assets", TESSALY_ENGINE_IMAGE,
        [](const JsonValue& fields)
        {
            return std::string(FindJsonMember(&fields, "m_Namespace")->GetString()) + "." +
                   FindJsonMember(&fields, "m_ClassName")->GetString();
        },
        [](const std::string& name) { return pravix::FindClassByFullName(name.c_str()); }, {content / "Builtin"});
    EXPECT_EQ(walk.unstored, Names{});
    // The built-in resources hold the game's GUI skin; a walk that found none checked nothing.
    EXPECT_EQ(walk.objectsByScript.count("TessalyEngine.GUISkin"), 1u);
}
} // namespace
