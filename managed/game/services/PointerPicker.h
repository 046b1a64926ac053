#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Object.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Touch.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/game/services/PointerInputMode.h"

namespace Game
{
class KiteSprite;
class MessageButton;
class SwipeTarget;

// The game's one pointer. Its static side is shared by every screen: the focus list, on which screens
// that want the back key and the pointer announce themselves (newest first, the first holds the focus),
// and the flags the focused screen writes every frame. Its behaviour follows touch 0, picks the message
// button under it through every camera, deepest first, and sends hover, press, click and swipe messages. It sits
// two levels below the camera that draws it. While the focused screen sets either flag, only that screen's own
// buttons are picked, so no tap reaches the world through an open dialog. Main thread only.
class PointerPicker : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(PointerPicker, TessalyEngine::PravixBehaviour)
public:
    using FocusEntries = pravix::List<pravix::Ref<TessalyEngine::Object>>;

    PointerPicker() = default;

    // A screen already on the list keeps its place; a new one takes the focus.
    static void PushFocus(TessalyEngine::Object* screen);
    // None while no screen wants the focus.
    static TessalyEngine::Object* GetFocus();
    static void RemoveFocus(TessalyEngine::Object* screen);
    // A focused screen's update: while it holds the focus it claims it, keeping world picking off, and this
    // says whether the controller's confirm button went down this tick. False, claiming nothing, without focus.
    static bool ConfirmedWhileFocused(TessalyEngine::Object* screen);
    // The update's first step: screens destroyed without removing themselves leave the list, and with no
    // screen left the focus flags are cleared.
    static void DropDestroyedFocusEntries();
    // The game runs on touch screens only.
    static PointerInputMode DetectInputMode() { return PointerInputMode::Touch; }
    // Negative when a goes before b: the deeper camera first, depths within 0.0005 equal.
    static int32_t CompareCameraDepths(float a, float b);

    static constexpr pravix::TextConstant<"OnPickOver"> PickOverMessage{};
    // The toolkit's hover and press messages, so that its receivers hear the pointer leave.
    static constexpr pravix::TextConstant<"OnHover"> PickLeaveMessageA{};
    static constexpr pravix::TextConstant<"OnPress"> PickLeaveMessageB{};
    static constexpr pravix::TextConstant<"OnSwipeRight"> SwipeRightMessage{};
    static constexpr pravix::TextConstant<"OnSwipeLeft"> SwipeLeftMessage{};
    static constexpr pravix::TextConstant<"OnSwipeUp"> SwipeUpMessage{};
    static constexpr pravix::TextConstant<"OnSwipeDown"> SwipeDownMessage{};

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, OnDrawGizmos);
    // A picker that no longer runs points at nothing: left set, the flag would make the next scene's screens
    // ignore every press as one that belongs to the picker.
    PRAVIX_MESSAGE(void, OnDisable);
    void HandleTouchGesture(const TessalyEngine::Touch& touch);

    static inline TessalyEngine::Vector3 PointerWorldPosition;
    static inline bool FocusClaimed = false;
    static inline bool MenuSelectionActive = false;
    static inline TessalyEngine::Vector3 MenuSelectionPosition;
    static inline pravix::Ref<FocusEntries> FocusList;
    static inline PointerInputMode InputMode = PointerInputMode::Mouse;
    static inline bool PointerOverTarget = false;

    PRAVIX_FIELD(IdleSpriteName, pravix::kFieldPublic, pravix::Ref<pravix::String>) = pravix::Literal<"PointerIdle">();
    PRAVIX_FIELD(HoverSpriteName, pravix::kFieldPublic,
                 pravix::Ref<pravix::String>) = pravix::Literal<"PointerHover">();
    PRAVIX_FIELD(PressedSpriteName, pravix::kFieldPublic,
                 pravix::Ref<pravix::String>) = pravix::Literal<"PointerPressed">();
    PRAVIX_FIELD(PointerSprite, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(LastHoverTarget, pravix::kFieldPublic, pravix::Ref<MessageButton>);
    PRAVIX_FIELD(PressedTarget, pravix::kFieldPublic, pravix::Ref<MessageButton>);
    pravix::Ref<pravix::Array<pravix::Ref<TessalyEngine::Camera>>> m_AllCameras;
    pravix::Ref<pravix::List<pravix::Ref<TessalyEngine::Camera>>> m_SortedCameras;
    PRAVIX_FIELD(HoldTime, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(LastPointerPosition, pravix::kFieldPublic, TessalyEngine::Vector3);
    PRAVIX_FIELD(PickLayerMask, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(TouchStartPosition, pravix::kFieldPublic, TessalyEngine::Vector2);
    PRAVIX_FIELD(TouchStartTime, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(ActiveSwipeTarget, pravix::kFieldPublic, pravix::Ref<SwipeTarget>);
    PRAVIX_FIELD(DragStartPosition, pravix::kFieldPublic, TessalyEngine::Vector3);

    // A press held this long or longer ends without a click.
    static constexpr float kClickHoldLimit = 0.7f;
    // A stroke longer than this many pixels within kSwipeSeconds is a swipe.
    static constexpr float kSwipePixels = 30.0f;
    static constexpr float kSwipeSeconds = 0.5f;
    static constexpr float kDragPerPixel = 0.0003f;
    static constexpr float kDragLimit = 2.5f;
    // The pointer stays this many pixels inside the right and bottom screen edges.
    static constexpr float kEdgeMargin = 10.0f;

private:
    static FocusEntries* EnsureFocusList();
    // The leave messages' false, boxed once: they go to the last hover target every frame the pointer rests
    // over nothing, as a waiting battle turn's does after a tap on a button that has gone.
    static pravix::Object* LeaveArgument();
    void KeepOnScreen();
    // Casts through every camera at the screen point, deepest first, until a ray hits; false when none did.
    // While suppressed, a target that is not the focused screen's own counts as none, as a disabled one
    // does: the screen's controls answer, the world behind it does not.
    bool PickThroughCameras(TessalyEngine::Vector3 screenPoint, bool pressed, bool released, bool suppressed);
    // A screen's own controls stand in its tree or send their message into it.
    static bool BelongsToScreen(MessageButton* target, TessalyEngine::Transform* screen);
    // The transform of the screen that holds the focus; none without one.
    static TessalyEngine::Transform* FocusedScreenTransform();
};
} // namespace Game
