#pragma once
#include <cstdint>

#include "Platform/Pravix/Class.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/GUILayoutSizeOption.h"
#include "managed/engine/Rect.h"

namespace TessalyEngine
{
class GUIContent;
class GUILayoutCell;
class GUILayoutCellGroup;
class GUIStyle;

// TessalyEngine.GUILayoutCache: the layout tree of one script or one window: the innermost open group,
// the stack of open groups with the root at the bottom, and the group whose children are laid out as free
// groups after the root.
class GUILayoutCache : public pravix::Object
{
    PRAVIX_OBJECT(GUILayoutCache, pravix::Object)
public:
    GUILayoutCache();

    PRAVIX_FIELD(currentGroup, pravix::kFieldPublic, pravix::Ref<GUILayoutCellGroup>);
    PRAVIX_FIELD(groupStack, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<GUILayoutCellGroup>>>);
    PRAVIX_FIELD(windowsGroup, pravix::kFieldPublic, pravix::Ref<GUILayoutCellGroup>);
};

// TessalyEngine.GUILayoutUtility: one layout tree per script and per window. The Layout event builds it,
// the end of that event measures and places it, and the pass's other events read its rectangles back in
// the order they were asked for.
class GUILayoutUtility
{
public:
    GUILayoutUtility() = delete;

    // The one style of the spaces layout leaves between cells, made on first use; it never stretches,
    // whatever was done to it since.
    static GUIStyle* GetSpacerStyle();

    // The cache of the id, made on first use; its tree becomes the working one. Windows and scripts keep
    // separate caches even under the same id.
    static GUILayoutCache* SelectCache(int32_t id, bool isWindow);
    // A Layout event starts a fresh tree for the script; other events keep the cached one.
    static void BeginPass(int32_t instanceID);
    static void BeginWindowPass(int32_t windowID, GUIStyle* style, GUILayoutSizeOptions* options);
    // A script root is placed within the screen (in points) and its own maximum; a window root in place.
    static void LayoutAll();
    static void LayoutToScreen();
    static void LayoutWindowsGroup(GUILayoutCellGroup* group);
    static void LayoutGroupInPlace(GUILayoutCellGroup* group);
    static Rect ReadWindowRect(int32_t windowID);
    static void MoveWindowRect(int32_t windowID, Rect rect);

    // Opens a group of the class (the cell group or a class derived from it) as the innermost one.
    static GUILayoutCellGroup* BeginGroup(GUIStyle* style, GUILayoutSizeOptions* options, pravix::Class* groupType);
    static void EndGroup();
    static GUILayoutCellGroup* CreateGroupOfType(pravix::Class* type);

    // During Layout a request adds a cell and returns (0, 0, 1, 1); afterwards it returns its cell's
    // rectangle. Outside a GUI pass the argument exception.
    static Rect GetRect(GUIContent* content, GUIStyle* style, GUILayoutSizeOptions* options);
    static Rect GetRect(float width, float height, GUIStyle* style, GUILayoutSizeOptions* options);
    static Rect RectForContent(GUIContent* content, GUIStyle* style, GUILayoutSizeOptions* options);
    static Rect RectForSize(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style,
                            GUILayoutSizeOptions* options);

    static GUILayoutCache* GetCurrent();
    static void ClearStatics();

private:
    static void PlaceRoot(GUILayoutCellGroup* root, bool limitByRoot);
    static Rect NextRect();

    static inline pravix::Ref<GUIStyle> s_SpacerStyle;
    static inline pravix::Ref<pravix::Dictionary<int32_t, pravix::Ref<GUILayoutCache>>> s_ScriptCaches;
    static inline pravix::Ref<pravix::Dictionary<int32_t, pravix::Ref<GUILayoutCache>>> s_WindowCaches;
    static inline pravix::Ref<GUILayoutCache> s_Current;
};
} // namespace TessalyEngine
