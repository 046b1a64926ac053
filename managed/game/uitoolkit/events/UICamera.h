#pragma once
#include <cstdint>

#include "Platform/Pravix/Delegate.h"
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PlaneEquation.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Ray.h"
#include "managed/engine/RaycastHit.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/game/core/GameGenericList.h"
#include "managed/game/uitoolkit/events/UICameraTouch.h"

namespace TessalyEngine
{
class Rigidbody;
class Rigidbody2D;
} // namespace TessalyEngine

namespace Game
{
// The toolkit's event system, one component per interface camera. All of them share one static state;
// each frame the first enabled one (highest camera depth) polls the pointers for all, the hit test tries
// every enabled one in depth order, and every event goes by message name to the object concerned (no
// receiver required) and to the static callback of the same event. Main thread only; handlers run inside
// the dispatch and may change the state the event system continues with.
class UICamera : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(UICamera, TessalyEngine::PravixBehaviour)
public:
    enum RaycastKind : int32_t
    {
        kWorldColliders3d = 0,
        kUiColliders3d = 1,
        kWorldColliders2d = 2,
        kUiColliders2d = 3,
    };
    enum InputScheme : int32_t
    {
        kMouseScheme = 0,
        kTouchScheme = 1,
        kControllerScheme = 2,
    };
    // Where the frame is processed; any other value: never.
    enum ProcessIn : int32_t
    {
        kProcessInUpdate = 0,
        kProcessInLateUpdate = 1,
    };
    enum KeyCode : int32_t
    {
        kNoKey = 0,
        kReturnKey = 13,
        kEscapeKey = 27,
        kDigitZeroKey = 48,
        kKeypadEnterKey = 271,
        kUpArrowKey = 273,
        kDownArrowKey = 274,
        kRightArrowKey = 275,
        kLeftArrowKey = 276,
        kRightShiftKey = 303,
        kLeftShiftKey = 304,
        kLeftMouseButton = 323,
        kFirstJoystickButton = 330,
        kSecondJoystickButton = 331,
    };
    // The pointer ids beside the touches' own: the mouse buttons are -1 to -3.
    static constexpr int32_t kControllerPointerId = -100;
    static constexpr int32_t kMaxDispatchDepth = 10;
    static constexpr float kDoubleClickSeconds = 0.35f;
    static constexpr float kMouseRaycastInterval = 0.02f;
    // A navigation axis steps beyond this either way, at most once per repeat interval.
    static constexpr float kAxisStepThreshold = 0.75f;
    static constexpr float kAxisRepeatSeconds = 0.25f;

    // One hit candidate of a ray.
    struct DepthEntry
    {
        PRAVIX_VALUE_TYPE(DepthEntry)

        PRAVIX_FIELD(depth, pravix::kFieldPublic, int32_t) = 0;
        PRAVIX_FIELD(hit, pravix::kFieldPublic, TessalyEngine::RaycastHit);
        PRAVIX_FIELD(point, pravix::kFieldPublic, TessalyEngine::Vector3);
        PRAVIX_FIELD(target, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    };

    // A touch as a replaced touch query reports it.
    class TouchInfo : public pravix::Object
    {
        PRAVIX_OBJECT(TouchInfo, pravix::Object)
    public:
        enum Phase : int32_t
        {
            kBegan = 0,
            kMoved = 1,
            kStationary = 2,
            kEnded = 3,
            kCanceled = 4,
        };
        TouchInfo() = default;

        int32_t pointerId = 0;
        Phase phase = kBegan;
        TessalyEngine::Vector2 position;
        int32_t tapCount = 0;
    };

    using ObjectCallback = pravix::Delegate<void(TessalyEngine::GameObject*)>;
    using ObjectFlagCallback = pravix::Delegate<void(TessalyEngine::GameObject*, bool)>;
    using ObjectFloatCallback = pravix::Delegate<void(TessalyEngine::GameObject*, float)>;
    using ObjectVectorCallback = pravix::Delegate<void(TessalyEngine::GameObject*, TessalyEngine::Vector2)>;
    using ObjectPairCallback = pravix::Delegate<void(TessalyEngine::GameObject*, TessalyEngine::GameObject*)>;
    using ObjectKeyCallback = pravix::Delegate<void(TessalyEngine::GameObject*, int32_t)>;
    using DeltaCallback = pravix::Delegate<void(TessalyEngine::Vector2)>;
    using CustomInputCallback = pravix::Delegate<void()>;
    using SchemeChangeCallback = pravix::Delegate<void()>;
    using ScreenResizeCallback = pravix::Delegate<void()>;
    using KeyQuery = pravix::Delegate<bool(int32_t)>;
    using AxisQuery = pravix::Delegate<float(pravix::String*)>;
    using AnyKeyQuery = pravix::Delegate<bool()>;
    using TouchCountQuery = pravix::Delegate<int32_t()>;
    using TouchQuery = pravix::Delegate<TouchInfo*(int32_t)>;

    UICamera() = default;

    // Engine messages.
    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, OnEnable);
    PRAVIX_MESSAGE(void, OnDisable);
    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, LateUpdate);

    // The instance's frame: pointers, callbacks, keys and controller, the wheel and the hover tooltip.
    void ProcessFrame();
    TessalyEngine::Camera* GetCachedCamera();

    // Dispatch nested deeper than ten levels is dropped; a dead or inactive target gets nothing.
    static void DispatchEvent(TessalyEngine::GameObject* target, pravix::String* message, pravix::Object* argument);

    // The scheme follows from the current key.
    static InputScheme GetCurrentScheme();
    static void SetCurrentScheme(InputScheme scheme);
    static int32_t GetCurrentKey() { return currentKey; }
    static void SetCurrentKey(int32_t key);

    static UICamera* FindFirstEnabled();
    static bool IsFirstEnabled(UICamera* candidate) { return FindFirstEnabled() == candidate; }
    static TessalyEngine::Camera* GetFirstCamera();
    static UICamera* GetFirstListed();
    static UICamera* FindCameraForLayer(int32_t layer);
    // The highest camera depth first.
    static int32_t CompareByDepth(pravix::Ref<UICamera> a, pravix::Ref<UICamera> b);
    static TessalyEngine::Ray GetCurrentRay();

    static UICameraTouch* GetMousePointer(int32_t button);
    // Negative ids are the mouse buttons; a new touch record is made only when asked.
    static UICameraTouch* GetTouchPointer(int32_t id, bool create);
    static void RemoveTouchPointer(int32_t id);

    // The hit test over every enabled event camera; the object found is left in rayHitObject.
    static bool RaycastUnderPointer(TessalyEngine::Vector3 screenPoint);
    // The hit test at the record's position: its current object becomes its last.
    static void RefreshPointerTarget(UICameraTouch* record);
    static bool IsVisibleThroughPanels(TessalyEngine::Vector3 worldPoint, TessalyEngine::GameObject* target);
    static bool IsVisibleThroughPanels(const DepthEntry& entry);
    static int32_t CompareHitDepth(DepthEntry a, DepthEntry b);
    // The rigid body on the transform or its nearest ancestor; none when a panel comes first.
    static TessalyEngine::Rigidbody* FindBodyOwner3d(TessalyEngine::Transform* transform);
    static TessalyEngine::Rigidbody2D* FindBodyOwner2d(TessalyEngine::Transform* transform);

    static TessalyEngine::GameObject* GetHoveredObject();
    static void SetHoveredObject(TessalyEngine::GameObject* value);
    static bool IsHovered(TessalyEngine::GameObject* value);
    static TessalyEngine::GameObject* GetSelectedObject();
    static void SetSelectedObject(TessalyEngine::GameObject* value);
    static bool IsTextInputFocused();
    static TessalyEngine::GameObject* GetControllerObject();
    static void SetControllerObject(TessalyEngine::GameObject* value);
    // True when the tooltip object changed.
    static bool ShowTooltip(TessalyEngine::GameObject* value);
    static void HideTooltip() { ShowTooltip(nullptr); }
    static void CancelTooltipTimer() { tooltipTime = 0.0f; }
    static TessalyEngine::GameObject* GetTooltipObject() { return tooltipObject.Get(); }
    static bool IsPressed(TessalyEngine::GameObject* value);
    static int32_t CountInputSources();
    static int32_t CountDragSources();
    static bool IsPointerOverUi();

    // Where the last event happened on screen; in the controller scheme the centre of the hovered
    // object's widgets as the camera drawing its layer sees them.
    static TessalyEngine::Vector2 GetLastEventPosition();
    static void SetLastEventPosition(TessalyEngine::Vector2 position) { lastPointerPosition = position; }

    // The submit keys through the pointer state machine, the navigation and pan axes, then a key event for
    // every other key that went down.
    void PollKeysAndController();
    // Paused keys keep working while a popup list is open, so that it can be operated.
    static bool IsKeyInputPaused();
    static void SetKeyInputPaused(bool paused) { keyInputPausedFlag = paused; }
    // +1 or -1 when the axis is past the step threshold and the repeat interval has passed; a step makes
    // the scheme controller.
    static int32_t GetAxisDirection(pravix::String* axisName);
    // +1 for an up key that went down, else -1 for a down key; the key found becomes the current key.
    static int32_t GetKeyDirection(int32_t up, int32_t down);
    static int32_t GetKeyDirection(int32_t up, int32_t up2, int32_t down, int32_t down2);
    // The engine's key and axis state, idle for the controller while it is ignored.
    static bool DefaultKeyDown(int32_t key);
    static bool DefaultKeyUp(int32_t key);
    static bool DefaultKeyHeld(int32_t key);
    static float DefaultAxis(pravix::String* axisName);

    void PollTouches();
    void PollMouse();
    // The buttons' state this frame; each button down or held becomes the current key.
    static void ReadMouseButtons(bool& anyDown, bool& anyHeld);
    // The pointer's new position and delta; false when a controller's too small move ends the poll.
    static bool MoveMousePointer(UICameraTouch* m0, bool& moved);
    // Each button's record through the pointer state machine, held ones too so that they drag.
    void StepMouseButtons(float now);
    // The left mouse button through the touch path, as touch 1.
    void PollMouseAsTouch();
    // The state machine step of the current pointer record.
    void HandlePointer(bool pressed, bool released);
    void HandlePress(bool pressed, float clickSquared, float dragSquared);
    void HandleRelease(bool mouseScheme, float dragSquared);
    static bool HasEnabledCollider(TessalyEngine::GameObject* value);

    PRAVIX_FIELD(raycastKind, pravix::kFieldPublic, RaycastKind) = kUiColliders3d;
    PRAVIX_FIELD(toColliderObject, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(eventLayerMask, pravix::kFieldPublic, int32_t) = -1;
    PRAVIX_FIELD(processIn, pravix::kFieldPublic, int32_t) = kProcessInUpdate;
    PRAVIX_FIELD(showDebugOverlay, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(useMouse, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(useTouch, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(multiTouch, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(useKeyboard, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(useController, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(keepTooltipOnMove, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(tooltipDelay, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(holdShowsTooltip, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(mouseDragDistance, pravix::kFieldPublic, float) = 4.0f;
    PRAVIX_FIELD(mouseClickDistance, pravix::kFieldPublic, float) = 10.0f;
    PRAVIX_FIELD(touchDragDistance, pravix::kFieldPublic, float) = 40.0f;
    PRAVIX_FIELD(touchClickDistance, pravix::kFieldPublic, float) = 40.0f;
    PRAVIX_FIELD(rayLength, pravix::kFieldPublic, float) = -1.0f;
    PRAVIX_FIELD(horizontalNavAxis, pravix::kFieldPublic,
                 pravix::Ref<pravix::String>) = pravix::Literal<"Horizontal">();
    PRAVIX_FIELD(verticalNavAxis, pravix::kFieldPublic, pravix::Ref<pravix::String>) = pravix::Literal<"Vertical">();
    PRAVIX_FIELD(horizontalPanAxis, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(verticalPanAxis, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(scrollAxis, pravix::kFieldPublic,
                 pravix::Ref<pravix::String>) = pravix::Literal<"Mouse ScrollWheel">();
    PRAVIX_FIELD(submitKey, pravix::kFieldPublic, int32_t) = kReturnKey;
    PRAVIX_FIELD(altSubmitKey, pravix::kFieldPublic, int32_t) = kFirstJoystickButton;
    PRAVIX_FIELD(cancelKey, pravix::kFieldPublic, int32_t) = kEscapeKey;
    PRAVIX_FIELD(altCancelKey, pravix::kFieldPublic, int32_t) = kSecondJoystickButton;
    PRAVIX_FIELD(hideCursorForKeys, pravix::kFieldPublic, bool) = true;

    pravix::Ref<TessalyEngine::Camera> cachedCamera;
    float nextMouseRaycastTime = 0.0f;

    static inline pravix::Ref<GameGenericList<pravix::Ref<UICamera>>> eventCameras;
    static inline pravix::Ref<KeyQuery> keyDownQuery;
    static inline pravix::Ref<KeyQuery> keyUpQuery;
    static inline pravix::Ref<KeyQuery> keyHeldQuery;
    static inline pravix::Ref<AxisQuery> axisQuery;
    static inline pravix::Ref<AnyKeyQuery> anyKeyDownQuery;
    static inline pravix::Ref<TouchCountQuery> touchCountQuery;
    static inline pravix::Ref<TouchQuery> touchQuery;
    static inline pravix::Ref<ScreenResizeCallback> onScreenResize;
    static inline pravix::Ref<CustomInputCallback> onCustomInput;
    static inline pravix::Ref<SchemeChangeCallback> onSchemeChange;
    static inline bool tooltipsEnabled = true;
    static inline bool controllerIgnored = false;
    static inline bool keyInputPausedFlag = false;
    static inline TessalyEngine::Vector2 lastPointerPosition;
    static inline TessalyEngine::Vector3 lastHitPoint;
    static inline TessalyEngine::RaycastHit lastRaycastHit;
    static inline pravix::Ref<UICamera> activeInstance;
    static inline pravix::Ref<TessalyEngine::Camera> currentCamera;
    static inline InputScheme storedScheme = kMouseScheme;
    static inline int32_t currentTouchId = kControllerPointerId;
    static inline int32_t currentKey = kDigitZeroKey;
    static inline pravix::Ref<UICameraTouch> currentTouch;
    static inline bool selectionTakesText = false;
    static inline pravix::Ref<TessalyEngine::GameObject> eventMirror;
    static inline pravix::Ref<TessalyEngine::GameObject> fallbackTarget;

    static inline pravix::Ref<ObjectFlagCallback> onHover;
    static inline pravix::Ref<ObjectFlagCallback> onPress;
    static inline pravix::Ref<ObjectFlagCallback> onSelect;
    static inline pravix::Ref<ObjectFlagCallback> onTooltip;
    static inline pravix::Ref<ObjectCallback> onClick;
    static inline pravix::Ref<ObjectCallback> onDoubleClick;
    static inline pravix::Ref<ObjectCallback> onDragStart;
    static inline pravix::Ref<ObjectCallback> onDragEnd;
    static inline pravix::Ref<ObjectVectorCallback> onDrag;
    static inline pravix::Ref<ObjectPairCallback> onDragOver;
    static inline pravix::Ref<ObjectPairCallback> onDragOut;
    static inline pravix::Ref<ObjectPairCallback> onDrop;
    static inline pravix::Ref<ObjectFloatCallback> onScroll;
    static inline pravix::Ref<DeltaCallback> onMouseMove;
    static inline pravix::Ref<ObjectKeyCallback> onKey;
    static inline pravix::Ref<ObjectKeyCallback> onNavigate;
    static inline pravix::Ref<ObjectVectorCallback> onPan;

    static inline pravix::Ref<pravix::Array<pravix::Ref<UICameraTouch>>> mousePointers;
    static inline pravix::Ref<UICameraTouch> controllerPointer;
    static inline pravix::Ref<GameGenericList<pravix::Ref<UICameraTouch>>> activeTouches;
    static inline pravix::Ref<GameGenericList<int32_t>> activeTouchIds;
    static inline int32_t lastScreenWidth = 0;
    static inline int32_t lastScreenHeight = 0;
    static inline pravix::Ref<TessalyEngine::GameObject> tooltipObject;
    static inline float tooltipTime = 0.0f;
    static inline pravix::Ref<TessalyEngine::GameObject> rayHitObject;
    static inline pravix::Ref<TessalyEngine::GameObject> hoverObject;
    static inline pravix::Ref<TessalyEngine::GameObject> selectedObject;
    static DepthEntry scratchEntry;
    static inline pravix::Ref<GameGenericList<DepthEntry>> hitEntries;
    static inline TessalyEngine::PlaneEquation uiPlane;
    static inline float nextAxisTime = 0.0f;
    static inline int32_t dispatchDepth = 0;
    static inline bool touchesSeen = true;

    [[deprecated("Use new OnDragStart / OnDragOver / OnDragOut / OnDragEnd events instead")]] static bool
    GetLegacyPressFlag()
    {
        return true;
    }
    [[deprecated("Use lastEventPosition instead. It handles controller input properly.")]] static TessalyEngine::Vector2
    GetLegacyPointerPosition()
    {
        return lastPointerPosition;
    }
    [[deprecated("Use lastEventPosition instead. It handles controller input properly.")]] static void
    SetLegacyPointerPosition(TessalyEngine::Vector2 position)
    {
        lastPointerPosition = position;
    }
    [[deprecated(
        "Use delegates instead such as UICamera.onClick, UICamera.onHover, etc.")]] static TessalyEngine::GameObject*
    GetEventMirror()
    {
        return eventMirror.Get();
    }
    [[deprecated("Use delegates instead such as UICamera.onClick, UICamera.onHover, etc.")]] static void
    SetEventMirror(TessalyEngine::GameObject* mirror)
    {
        eventMirror = mirror;
    }
    [[deprecated("Use either 'CountInputSources()' or 'activeTouches.Count'")]] static int32_t GetLegacyTouchCount()
    {
        return CountInputSources();
    }

    // Makes the records, the lists and the default queries once.
    static void EnsureClassState();

private:
    static void InitializeClassState();
    // The wheel and the hover tooltip of a frame whose mouse hovers something.
    void ProcessMouseHover();
    // One submit test: the submit key, else the second one, else keypad Enter standing for a Return
    // submit key; the key found becomes the current key.
    bool TestSubmit(KeyQuery* query);
    // A navigation step along the axis, sent to the controller's object as the arrow key of its direction;
    // the key sent, or none.
    int32_t Navigate(pravix::String* axisName, int32_t positiveKey, int32_t negativeKey);
    void Pan();
    // A navigation or pan step's start: the tooltip hides, the scheme becomes the controller's and the
    // controller's pointer takes the controller's object, which it returns (null when there is none).
    static TessalyEngine::GameObject* TakeControllerFocus();
    void SendKeyEvents(int32_t navigationKey);
    static bool RaycastCamera(UICamera* camera, TessalyEngine::Vector3 screenPoint);
    // One test per raycast kind; each leaves the hit in the class state and says whether there was one.
    static bool RaycastWorld3d(UICamera* c, const TessalyEngine::Ray& ray, float distance, int32_t mask);
    static bool RaycastUi3d(const TessalyEngine::Ray& ray, float distance, int32_t mask);
    static bool RaycastWorld2d(UICamera* c, const TessalyEngine::Ray& ray, int32_t mask);
    static bool RaycastUi2d(const TessalyEngine::Ray& ray, int32_t mask);
    static bool PassesCandidateFilter(TessalyEngine::GameObject* candidate, TessalyEngine::Vector3 point);
    // The first visible of the candidates collected, highest depth first; the list is emptied.
    static bool TakeVisibleCandidate(bool keepPlanePoint);
    static void SortEventCameras();
};

inline UICamera::DepthEntry UICamera::scratchEntry{};
} // namespace Game

PRAVIX_ENUM(Game::UICamera::RaycastKind)
