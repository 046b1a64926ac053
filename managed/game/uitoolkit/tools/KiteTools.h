#pragma once
#include <array>
#include <cstdint>
#include <limits>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/AudioClip.h"
#include "managed/engine/AudioSource.h"
#include "managed/engine/Behaviour.h"
#include "managed/engine/Bounds.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Collider.h"
#include "managed/engine/Collider2D.h"
#include "managed/engine/Color.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/game/core/GameGenericCallback.h"
#include "managed/game/uitoolkit/text/KiteText.h"

namespace Game
{
class KiteAtlas;
class KitePanel;
class KiteSprite;
class KiteWidget;

// The toolkit's static helpers for engine objects and hierarchies: activity, children, the depths of
// widgets and panels, layers, rounding and names. Operations that do not begin with an alive test raise
// the null-reference error on a null argument before they change anything. Main thread only.
class KiteTools
{
public:
    KiteTools() = delete;

    static constexpr int32_t kNoDepth = std::numeric_limits<int32_t>::max();
    // Result of ShiftDepth: what was moved.
    enum DepthShift : int32_t
    {
        kShiftedNothing = 0,
        kShiftedPanels = 1,
        kShiftedWidgets = 2,
    };

    // The colour times its alpha, alpha kept; returned as it is when fully opaque.
    static TessalyEngine::Color PremultiplyAlpha(TessalyEngine::Color color);

    [[deprecated("Use KiteText.EncodeColor instead")]] static pravix::String* EncodeColor(TessalyEngine::Color color)
    {
        return KiteText::EncodeColor(color);
    }
    [[deprecated("Use KiteText.ParseColor instead")]] static TessalyEngine::Color ParseColor(pravix::String* text,
                                                                                             int32_t offset)
    {
        return KiteText::ParseColor(text, offset);
    }
    [[deprecated("Use KiteText.StripSymbols instead")]] static pravix::String* StripSymbols(pravix::String* text)
    {
        return KiteText::StripSymbols(text);
    }

    static bool GetActive(TessalyEngine::Behaviour* behaviour);
    static bool GetActive(TessalyEngine::GameObject* gameObject);
    [[deprecated("Use KiteTools.GetActive instead")]] static bool IsActiveLegacy(TessalyEngine::Behaviour* behaviour)
    {
        return GetActive(behaviour);
    }
    static void SetActiveSelf(TessalyEngine::GameObject* gameObject, bool state);
    // Activating also activates the children level by level with fallback (see ActivateTree) and has
    // every widget of the tree find its panel. Nothing for a dead object.
    static void SetActive(TessalyEngine::GameObject* gameObject, bool state, bool fallback = true);
    // The transform's and then every descendant's widget, depth first, finds or joins its panel.
    static void CreateMissingPanels(TessalyEngine::Transform* transform);
    // With fallback, the children are activated too, level by level, unless one of them is already
    // active by itself.
    static void ActivateTree(TessalyEngine::Transform* transform, bool fallback = false);
    static void DeactivateObject(TessalyEngine::Transform* transform);
    static void SetChildrenActive(TessalyEngine::GameObject* gameObject, bool state);

    // A new object under the parent at its origin on its layer; a new top-level object without one.
    static TessalyEngine::GameObject* AddChild(TessalyEngine::GameObject* parent);
    // A copy of the prefab, placed under the parent as AddChild places a new object.
    static TessalyEngine::GameObject* AddChildInstance(TessalyEngine::GameObject* parent,
                                                       TessalyEngine::GameObject* prefab);

    // The object's own widget's raycast depth, else the lowest among the enabled widgets below it: 0
    // with no widget at all, kNoDepth when none is enabled.
    static int32_t LowestRaycastDepth(TessalyEngine::GameObject* gameObject);
    // One above the highest widget depth on and below the object; 0 without widgets or object. The
    // flag skips widgets below the object that carry a collider.
    static int32_t NextFreeDepth(TessalyEngine::GameObject* gameObject, bool ignoreColliderChildren = false);
    static DepthShift ShiftDepth(TessalyEngine::GameObject* gameObject, int32_t amount);
    static void BringToFront(TessalyEngine::GameObject* gameObject);
    static void SendToBack(TessalyEngine::GameObject* gameObject);
    static void RenumberAllDepths();
    // Maps the distinct depths onto 0, 1, 2 … in order; equal depths stay equal.
    static void RenumberWidgetDepths();
    static void RenumberWidgetDepths(TessalyEngine::GameObject* gameObject);
    static void RenumberWidgetDepths(pravix::Array<pravix::Ref<KiteWidget>>* widgets);
    static void RenumberPanelDepths();

    // True for the parent itself.
    static bool IsDescendant(TessalyEngine::Transform* parent, TessalyEngine::Transform* child);
    static void SetChildrenLayer(TessalyEngine::Transform* transform, int32_t layer);
    static void SetLayerRecursively(TessalyEngine::GameObject* gameObject, int32_t layer);
    static TessalyEngine::GameObject* FindRootObject(TessalyEngine::GameObject* gameObject);
    // A transform stands for its whole object. In play mode objects are first detached and destroyed at
    // the end of the frame; outside it at once.
    static void DestroyObject(TessalyEngine::Object* object);
    // The transform has no children afterwards, even while their destruction is deferred.
    static void DestroyAllChildren(TessalyEngine::Transform* transform);
    static void DestroyNow(TessalyEngine::Object* object);
    // Tells every active anchored rect on and below the object that it has a new parent.
    static void NotifyParentChanged(TessalyEngine::GameObject* gameObject);
    // Components call it after they change their stored settings; nothing here keeps such notes.
    static void MarkDirty(TessalyEngine::Object*) {}
    // Runs the widgets' and panels' start, update and late update on the tree at once, so that its draw
    // calls exist before the next frame.
    static void InvokeLifecycleNow(TessalyEngine::GameObject* root);
    // Every object of the scene gets the message, no receiver required.
    static void BroadcastToAll(pravix::String* message, pravix::Object* argument = nullptr);

    // Halves go to the even neighbour.
    static TessalyEngine::Vector3 RoundVector(TessalyEngine::Vector3 value);
    // Each widget of the tree made pixel perfect, and the local position and scale of every object that
    // neither anchors itself nor is a root rounded, parents before their children.
    static void SnapHierarchyToPixels(TessalyEngine::Transform* transform);

    // The event camera drawing the layer, else the main camera, else the first enabled camera of the scene
    // that draws it; null when none does.
    static TessalyEngine::Camera* CameraForLayer(int32_t layer);
    // Gives a widget's object a box collider that the event system hits, when it has none: a 2D box under
    // an event camera of the 2D kinds for its layer, else a 3D one; a collider of another shape is kept.
    static void EnsureWidgetCollider(TessalyEngine::GameObject* gameObject, bool includeInactive = false);
    // Refits the object's box collider, 3D or 2D, to its widget or the widgets below it; adds none.
    static void FitWidgetCollider(TessalyEngine::GameObject* gameObject, bool includeInactive = false);
    static void FitBoxCollider(TessalyEngine::BoxCollider* box, bool includeInactive = false);
    static void FitBoxCollider2D(TessalyEngine::BoxCollider2D* box, bool includeInactive = false);
    // The screen's width and height in pixels.
    static TessalyEngine::Vector2 ScreenSize();
    // The midpoints of the view's left, top, right and bottom sides, or its corners from the bottom left
    // clockwise, at the depth (halfway between the clip planes when not given), in relativeTo's space
    // when given. Both answer in one shared array that the next call overwrites.
    static pravix::Array<TessalyEngine::Vector3>* CameraSideMidpoints(TessalyEngine::Camera* camera);
    static pravix::Array<TessalyEngine::Vector3>* CameraSideMidpoints(TessalyEngine::Camera* camera, float depth);
    static pravix::Array<TessalyEngine::Vector3>* CameraSideMidpoints(TessalyEngine::Camera* camera,
                                                                      TessalyEngine::Transform* relativeTo);
    static pravix::Array<TessalyEngine::Vector3>* CameraSideMidpoints(TessalyEngine::Camera* camera, float depth,
                                                                      TessalyEngine::Transform* relativeTo);
    static pravix::Array<TessalyEngine::Vector3>* CameraWorldCorners(TessalyEngine::Camera* camera);
    static pravix::Array<TessalyEngine::Vector3>* CameraWorldCorners(TessalyEngine::Camera* camera, float depth);
    static pravix::Array<TessalyEngine::Vector3>* CameraWorldCorners(TessalyEngine::Camera* camera,
                                                                     TessalyEngine::Transform* relativeTo);
    static pravix::Array<TessalyEngine::Vector3>* CameraWorldCorners(TessalyEngine::Camera* camera, float depth,
                                                                     TessalyEngine::Transform* relativeTo);

    // Places t for the screen point (pixels) so that the content's widgets stay on screen to its right
    // and below it; answers the content's bounds in t's space.
    static TessalyEngine::Bounds PlaceContentOnScreen(TessalyEngine::Camera* camera, TessalyEngine::Transform* t,
                                                      float x, float y, float z);
    static TessalyEngine::Bounds PlaceContentOnScreen(TessalyEngine::Camera* camera, TessalyEngine::Transform* t,
                                                      TessalyEngine::Transform* content, float x, float y, float z);

    // The panel of a UI root for the layer (-1: the interface layer), found or built with its root, its
    // event camera and its panel; the transform's top-most ancestor, when given, goes under that panel.
    static KitePanel* CreateUiRoot(bool advanced3D, int32_t layer = -1);
    static KitePanel* CreateUiRoot(TessalyEngine::Transform* transform, bool advanced3D, int32_t layer);
    // A child sprite widget of the atlas's sprite (the atlas may be null) at the depth or, for kNoDepth, the
    // parent's next free depth: sliced when the atlas's sprite has a border, else simple.
    static KiteSprite* AddSpriteChild(TessalyEngine::GameObject* parent, KiteAtlas* atlas, pravix::String* spriteName,
                                      int32_t depth);

    // Every key the event system reports as a key event, in the order it scans them: the keyboard's, then
    // the mouse and controller buttons from 323 up.
    static const std::array<int32_t, 145> AllKeyCodes;
    // The short caption of an engine key code; null for codes without one (37, the capitals' codes 65–90,
    // 123–126, 297–299 and all outside the table). Keypad keys share their main keys' captions.
    static pravix::String* KeyCaption(int32_t key);

    // Plays an interface sound once through the scene's first active listener (one is added to the main
    // or first camera when the scene has none), at the interface volume times the given one; the source
    // it played on, or null when the same clip came within 0.1 s of unscaled time, the volume is at most
    // 0.01, the clip is null or no listener is usable.
    static TessalyEngine::AudioSource* PlaySound(TessalyEngine::AudioClip* clip, float volume = 1.0f,
                                                 float pitch = 1.0f);
    // The interface sound volume, read from the preferences once; a change is written back.
    static float GetSoundVolume();
    static void SetSoundVolume(float volume);
    // Both bounds can come out.
    static int32_t RandomRangeInclusive(int32_t min, int32_t max);

    // Small files directly in the persistent data folder. Names with separators or parent steps are
    // refused. Saving null deletes the file; saving writes a staging file first and renames it over the
    // old one, so a failed write leaves the old file whole.
    static bool FileAccessAllowed();
    static bool SaveBytes(pravix::String* fileName, pravix::Array<uint8_t>* bytes);
    static pravix::Array<uint8_t>* LoadBytes(pravix::String* fileName);

    // The system copy buffer, read and written through the engine's text editor and its paste and copy
    // rules; an empty text leaves the buffer as it was.
    static pravix::String* GetClipboardText();
    static void SetClipboardText(pravix::String* text);

    // "root/…/object"; empty for null.
    static pravix::String* HierarchyPath(TessalyEngine::GameObject* gameObject);
    // The run-time type's name without the game's namespace and then without the toolkit's or the
    // engine's prefix.
    static pravix::String* ShortTypeName(TessalyEngine::Object* object);
    // The type's name after its last '/', and the method after a separator when one is given.
    static pravix::String* CallTargetName(TessalyEngine::Object* object, pravix::String* method);

    // The T on the object or its nearest ancestor; null for a null start.
    template <class T> static T* FindComponentUpwards(TessalyEngine::GameObject* gameObject)
    {
        if (gameObject == nullptr)
            return nullptr;
        for (TessalyEngine::Transform* t = gameObject->GetTransform(); t != nullptr; t = t->GetParent())
        {
            if (T* found = t->GetComponent<T>())
                return found;
        }
        return nullptr;
    }

    template <class T> static T* FindComponentUpwardsFromTransform(TessalyEngine::Transform* transform)
    {
        return transform == nullptr ? nullptr : transform->GetComponentInParent<T>();
    }

    template <class T> static T* GetOrAddComponent(TessalyEngine::GameObject* gameObject)
    {
        T* found = gameObject->GetComponent<T>();
        return found != nullptr ? found : gameObject->AddComponent<T>();
    }

    // Calls the named method, public or not and without arguments, on every T of the object that has
    // one.
    template <class T> static void ExecuteNamed(TessalyEngine::GameObject* gameObject, pravix::String* method)
    {
        auto* components = gameObject->CollectComponents<T>();
        for (int32_t i = 0; components != nullptr && i < components->Length(); i++)
            CallNamed(components->Data()[i].Get(), method);
    }

    // The object first, then each child's tree in order.
    template <class T> static void ExecuteNamedInTree(TessalyEngine::GameObject* root, pravix::String* method)
    {
        ExecuteNamed<T>(root, method);
        TessalyEngine::Transform* transform = root->GetTransform();
        const int32_t count = transform->GetChildCount();
        for (int32_t i = 0; i < count; i++)
            ExecuteNamedInTree<T>(transform->GetChild(i)->GetGameObject(), method);
    }

    // Every loaded active T.
    template <class T> static pravix::Array<pravix::Ref<T>>* FindAllActive()
    {
        auto* found = TessalyEngine::Object::FindObjectsOfType(TypeOf<T>());
        const int32_t count = found == nullptr ? 0 : found->Length();
        auto* typed = pravix::Array<pravix::Ref<T>>::New(count);
        for (int32_t i = 0; i < count; i++)
            typed->Data()[i] = static_cast<T*>(found->Data()[i].Get());
        return typed;
    }

    // T's full name, without the toolkit's short prefix or else the engine namespace's.
    template <class T> static pravix::String* GetTypeName() { return TrimTypeName(pravix::ClassOf<T>()); }

    // A new child named after T (the name looked up once per type) carrying a new T.
    template <class T> static T* AddChild(TessalyEngine::GameObject* parent)
    {
        TessalyEngine::GameObject* child = AddChild(parent);
        child->SetName(CachedTypeName(pravix::ClassOf<T>()));
        return child->AddComponent<T>();
    }

    // The T widget drawn under the id, made the first time (or after it was destroyed) under the
    // immediate widgets' root, and handed to the callback when made.
    template <class T> static T* DrawWidget(pravix::String* id, GameGenericCallback<T>* initialise = nullptr)
    {
        if (pravix::Object* stored = LiveImmediateWidget(id))
            return pravix::Cast<T>(stored);
        T* widget = AddWidget<T>(ImmediateRootObject());
        widget->GetGameObject()->SetName(id);
        StoreImmediateWidget(id, widget);
        if (initialise != nullptr)
            initialise->Invoke(widget);
        return widget;
    }

    // A child widget of T, 100 by 100, at the depth or, for kNoDepth, the parent's next free depth.
    template <class T> static T* AddWidget(TessalyEngine::GameObject* parent, int32_t depth = kNoDepth)
    {
        if (depth == kNoDepth)
            depth = NextFreeDepth(parent);
        T* widget = AddChild<T>(parent);
        widget->SetWidth(100);
        widget->SetHeight(100);
        widget->SetDepth(depth);
        return widget;
    }

    using WidgetStore = pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<KiteWidget>>;
    // The widget stored under the id while it lives; null otherwise.
    static pravix::Object* LiveImmediateWidget(pravix::String* id);
    static void StoreImmediateWidget(pravix::String* id, KiteWidget* widget);
    // Made with the first immediate widget: a panel in front of all others, on the first orthographic
    // event camera's objects or else a new UI root's.
    static TessalyEngine::GameObject* ImmediateRootObject();
    static inline pravix::Ref<WidgetStore> s_ImmediateWidgets;
    static inline pravix::Ref<KitePanel> s_ImmediatePanel;
    static inline pravix::Ref<TessalyEngine::GameObject> s_ImmediateRoot;

    static constexpr const char* kToolkitPrefix = "UI";
    static constexpr const char* kEngineNamespacePrefix = "TessalyEngine.";
    static constexpr const char* kGameNamespacePrefix = "Game.";
    static constexpr const char* kNullObjectMarker = "<null>";
    static constexpr const char* kNullTargetMarker = "[null]";

private:
    template <class T> static pravix::RuntimeType* TypeOf()
    {
        return static_cast<pravix::RuntimeType*>(pravix::ClassOf<T>()->SystemType());
    }
    static pravix::String* TrimTypeName(pravix::Class* klass);
    static pravix::String* CachedTypeName(pravix::Class* klass);
    static void CallNamed(pravix::Object* component, pravix::String* method);
};
} // namespace Game
