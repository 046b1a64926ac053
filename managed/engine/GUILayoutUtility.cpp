#include "managed/engine/GUILayoutUtility.h"
#include "managed/engine/EngineClass.h"

#include <string>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Enum.h"
#include "managed/engine/Event.h"
#include "managed/engine/GUILayoutCellGroup.h"
#include "managed/engine/GUIStyle.h"
#include "managed/engine/GUIUtility.h"
#include "managed/engine/GUIWrappedTextItem.h"
#include "managed/engine/InternalCalls/GUILayoutUtilityCalls.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Screen.h"
#include "managed/engine/Vector2.h"

ENGINE_CLASS(GUILayoutCache, pravix::Object) {}

namespace TessalyEngine
{
namespace
{
const Rect kPlaceholderRect(0.0f, 0.0f, 1.0f, 1.0f);

GUIEventKind CurrentKind()
{
    Event* current = Event::GetCurrent();
    return current != nullptr ? current->GetType() : kGUIEventIgnore;
}

// Measured maxima clamped to what the group was asked to keep to.
float ClampToKept(float value, float keptMin, float keptMax)
{
    return value < keptMin ? keptMin : Mathf::MinOf(value, keptMax);
}
} // namespace

GUILayoutCache::GUILayoutCache()
    : currentGroup(pravix::New<GUILayoutCellGroup>()),
      groupStack(pravix::New<pravix::List<pravix::Ref<GUILayoutCellGroup>>>()),
      windowsGroup(pravix::New<GUILayoutCellGroup>())
{
    groupStack->Add(currentGroup);
}

GUIStyle* GUILayoutUtility::GetSpacerStyle()
{
    if (s_SpacerStyle.Get() == nullptr)
        s_SpacerStyle = pravix::New<GUIStyle>();
    s_SpacerStyle->SetStretchWidth(false);
    return s_SpacerStyle.Get();
}

GUILayoutCache* GUILayoutUtility::GetCurrent()
{
    if (s_Current.Get() == nullptr)
        s_Current = pravix::New<GUILayoutCache>();
    return s_Current.Get();
}

void GUILayoutUtility::ClearStatics()
{
    s_ScriptCaches = nullptr;
    s_WindowCaches = nullptr;
    s_Current = nullptr;
}

GUILayoutCache* GUILayoutUtility::SelectCache(int32_t id, bool isWindow)
{
    auto& caches = isWindow ? s_WindowCaches : s_ScriptCaches;
    if (caches.Get() == nullptr)
        caches = pravix::New<pravix::Dictionary<int32_t, pravix::Ref<GUILayoutCache>>>();
    pravix::Ref<GUILayoutCache> cache;
    if (!caches->TryGetValue(id, cache))
    {
        cache = pravix::New<GUILayoutCache>();
        caches->Add(id, cache);
    }
    GUILayoutCache* current = GetCurrent();
    current->currentGroup = cache->currentGroup;
    current->groupStack = cache->groupStack;
    current->windowsGroup = cache->windowsGroup;
    return cache.Get();
}

void GUILayoutUtility::BeginPass(int32_t instanceID)
{
    GUILayoutCache* cache = SelectCache(instanceID, false);
    GUILayoutCache* current = GetCurrent();
    if (CurrentKind() != kGUIEventLayout)
    {
        // Every event after a layout reads the tree from its first item again.
        current->currentGroup->ResetCursor();
        return;
    }
    cache->currentGroup = current->currentGroup = pravix::New<GUILayoutCellGroup>();
    current->groupStack->Clear();
    current->groupStack->Add(current->currentGroup);
    cache->windowsGroup = current->windowsGroup = pravix::New<GUILayoutCellGroup>();
}

void GUILayoutUtility::BeginWindowPass(int32_t windowID, GUIStyle* style, GUILayoutSizeOptions* options)
{
    GUILayoutCache* cache = SelectCache(windowID, true);
    GUILayoutCache* current = GetCurrent();
    if (CurrentKind() != kGUIEventLayout)
    {
        current->currentGroup->ResetCursor();
        return;
    }
    pravix::Ref<GUILayoutCellGroup> root = pravix::New<GUILayoutCellGroup>();
    cache->currentGroup = current->currentGroup = root;
    root->SetStyle(style);
    root->windowID = windowID;
    if (options != nullptr)
        root->TakeOptions(options);
    current->groupStack->Clear();
    current->groupStack->Add(root);
    cache->windowsGroup = current->windowsGroup = pravix::New<GUILayoutCellGroup>();
}

void GUILayoutUtility::PlaceRoot(GUILayoutCellGroup* root, bool limitByRoot)
{
    const float pixelsPerPoint = GUIUtility::GetPixelsPerPoint();
    const float screenWidth = static_cast<float>(Screen::GetWidth()) / pixelsPerPoint;
    const float screenHeight = static_cast<float>(Screen::GetHeight()) / pixelsPerPoint;
    root->MeasureWidth();
    root->PlaceHorizontally(0.0f, limitByRoot ? Mathf::MinOf(screenWidth, root->maximumWidth) : screenWidth);
    root->MeasureHeight();
    root->PlaceVertically(0.0f, limitByRoot ? Mathf::MinOf(screenHeight, root->maximumHeight) : screenHeight);
}

void GUILayoutUtility::LayoutAll()
{
    GUILayoutCache* current = GetCurrent();
    GUILayoutCellGroup* root = current->currentGroup.Get();
    if (root->windowID == -1)
        PlaceRoot(root, true);
    else
        LayoutGroupInPlace(root);
    LayoutWindowsGroup(current->windowsGroup.Get());
}

void GUILayoutUtility::LayoutToScreen()
{
    GUILayoutCache* current = GetCurrent();
    PlaceRoot(current->currentGroup.Get(), false);
    LayoutWindowsGroup(current->windowsGroup.Get());
}

void GUILayoutUtility::LayoutWindowsGroup(GUILayoutCellGroup* group)
{
    for (int32_t i = 0; i < group->children->Count(); i++)
        LayoutGroupInPlace(pravix::Cast<GUILayoutCellGroup>((*group->children)[i].Get()));
    group->ResetCursor();
}

void GUILayoutUtility::LayoutGroupInPlace(GUILayoutCellGroup* group)
{
    const float keptMinWidth = group->minimumWidth;
    const float keptMaxWidth = group->maximumWidth;
    group->MeasureWidth();
    group->PlaceHorizontally(group->placedRect.x, ClampToKept(group->maximumWidth, keptMinWidth, keptMaxWidth));
    const float keptMinHeight = group->minimumHeight;
    const float keptMaxHeight = group->maximumHeight;
    group->MeasureHeight();
    group->PlaceVertically(group->placedRect.y, ClampToKept(group->maximumHeight, keptMinHeight, keptMaxHeight));
}

Rect GUILayoutUtility::ReadWindowRect(int32_t windowID)
{
    Rect rect;
    InternalCalls::GUILayoutUtilityGetWindowRect(windowID, &rect);
    return rect;
}

void GUILayoutUtility::MoveWindowRect(int32_t windowID, Rect rect)
{
    InternalCalls::GUILayoutUtilityMoveWindow(windowID, &rect);
}

GUILayoutCellGroup* GUILayoutUtility::CreateGroupOfType(pravix::Class* type)
{
    if (type == nullptr || !type->IsSubclassOf(GUILayoutCellGroup::StaticClass()))
        pravix::Throw(pravix::NewObject<pravix::ArgumentException>(
            pravix::Str("The type asked for is not a layout group type.")));
    pravix::Object* group = type->createUninitialized();
    type->construct(group);
    return static_cast<GUILayoutCellGroup*>(group);
}

GUILayoutCellGroup* GUILayoutUtility::BeginGroup(GUIStyle* style, GUILayoutSizeOptions* options,
                                                 pravix::Class* groupType)
{
    GUILayoutCache* current = GetCurrent();
    const GUIEventKind kind = CurrentKind();
    pravix::Ref<GUILayoutCellGroup> group;
    if (kind == kGUIEventLayout || kind == kGUIEventUsed)
    {
        group = CreateGroupOfType(groupType);
        group->SetStyle(style);
        if (options != nullptr)
            group->TakeOptions(options);
        current->currentGroup->AddItem(group);
    }
    else
    {
        group = pravix::As<GUILayoutCellGroup>(current->currentGroup->NextItem());
        if (group.Get() == nullptr)
        {
            pravix::String* kindName = pravix::Enum::GetName(kind);
            const std::string message = "The layout groups of this event differ from those of the layout event: " +
                                        (kindName != nullptr ? kindName->ToUTF8() : std::to_string(kind));
            pravix::Throw(pravix::NewObject<pravix::ArgumentException>(pravix::Str(message.c_str())));
        }
        group->ResetCursor();
    }
    current->groupStack->Add(group);
    current->currentGroup = group;
    return group.Get();
}

void GUILayoutUtility::EndGroup()
{
    GUILayoutCache* current = GetCurrent();
    pravix::List<pravix::Ref<GUILayoutCellGroup>>& stack = *current->groupStack;
    stack.RemoveAt(stack.Count() - 1);
    current->currentGroup =
        stack.Count() != 0 ? pravix::Cast<GUILayoutCellGroup>(stack[stack.Count() - 1].Get()) : nullptr;
}

Rect GUILayoutUtility::GetRect(GUIContent* content, GUIStyle* style, GUILayoutSizeOptions* options)
{
    return RectForContent(content, style, options);
}

Rect GUILayoutUtility::GetRect(float width, float height, GUIStyle* style, GUILayoutSizeOptions* options)
{
    return RectForSize(width, width, height, height, style, options);
}

Rect GUILayoutUtility::NextRect()
{
    return GetCurrent()->currentGroup->NextItem()->placedRect;
}

Rect GUILayoutUtility::RectForContent(GUIContent* content, GUIStyle* style, GUILayoutSizeOptions* options)
{
    GUIUtility::CheckOnGUI();
    const GUIEventKind kind = CurrentKind();
    if (kind == kGUIEventUsed)
        return kPlaceholderRect;
    if (kind != kGUIEventLayout)
        return NextRect();
    if (style == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    GUILayoutCache* current = GetCurrent();
    if (style->IsHeightDependantOnWidth())
    {
        current->currentGroup->AddItem(pravix::NewObject<GUIWrappedTextItem>(style, content, options));
        return kPlaceholderRect;
    }
    Vector2 constraints(0.0f, 0.0f);
    if (options != nullptr)
        for (GUILayoutSizeOption* option : *options)
        {
            if (option->kind == GUILayoutSizeOption::kMaxWidth)
                constraints.x = option->FloatValue();
            else if (option->kind == GUILayoutSizeOption::kMaxHeight)
                constraints.y = option->FloatValue();
        }
    const Vector2 size = style->CalcSizeWithConstraints(content, constraints);
    current->currentGroup->AddItem(pravix::NewObject<GUILayoutCell>(size.x, size.x, size.y, size.y, style, options));
    return kPlaceholderRect;
}

Rect GUILayoutUtility::RectForSize(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style,
                                   GUILayoutSizeOptions* options)
{
    const GUIEventKind kind = CurrentKind();
    if (kind == kGUIEventUsed)
        return kPlaceholderRect;
    if (kind != kGUIEventLayout)
        return NextRect();
    GetCurrent()->currentGroup->AddItem(
        pravix::NewObject<GUILayoutCell>(minWidth, maxWidth, minHeight, maxHeight, style, options));
    return kPlaceholderRect;
}
} // namespace TessalyEngine
