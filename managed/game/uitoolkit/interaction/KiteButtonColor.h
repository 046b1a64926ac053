#pragma once
#include <cstdint>

#include "managed/engine/Color.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class KiteWidget;

// Tints a target with the colour of the pressable object's state (normal, hover, pressed, disabled),
// which the event system's events on the object drive. Each change fades through the target's colour
// tween; the normal colour is read from the target once.
class KiteButtonColor : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteButtonColor, TessalyEngine::PravixBehaviour)
public:
    enum State : int32_t
    {
        kNormal = 0,
        kHover = 1,
        kPressed = 2,
        kDisabled = 3,
    };

    KiteButtonColor() = default;

    // The state colours a new tint starts with, the second tint's too.
    static constexpr TessalyEngine::Color kDefaultHoverColor{225.0f / 255.0f, 200.0f / 255.0f, 150.0f / 255.0f, 1.0f};
    static constexpr TessalyEngine::Color kDefaultPressedColor{183.0f / 255.0f, 163.0f / 255.0f, 123.0f / 255.0f, 1.0f};
    static constexpr TessalyEngine::Color kDefaultDisabledColor{0.5f, 0.5f, 0.5f, 1.0f};

    State GetState() const { return state; }
    void SetState(State newState) { SetState(newState, false); }
    // An unchanged state does nothing, the instant flag included.
    virtual void SetState(State newState, bool instant);
    TessalyEngine::Color GetDefaultColor();
    // Fades to the colour in the normal state and back to the state's own colour otherwise.
    void SetDefaultColor(TessalyEngine::Color color);
    void ResetDefaultColor() { SetDefaultColor(startColor); }

    virtual bool IsEnabled() { return GetEnabled(); }
    virtual void SetIsEnabled(bool value) { SetEnabled(value); }
    virtual void OnInit();

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, OnEnable) { EnableHandler(); }
    PRAVIX_MESSAGE(void, OnDisable) { DisableHandler(); }
    PRAVIX_MESSAGE(void, OnHover, bool over) { HoverHandler(over); }
    PRAVIX_MESSAGE(void, OnPress, bool pressed) { PressHandler(pressed); }
    PRAVIX_MESSAGE(void, OnDragOver) { DragOverHandler(); }
    PRAVIX_MESSAGE(void, OnDragOut) { DragOutHandler(); }

    PRAVIX_FIELD(target, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(hoverColor, pravix::kFieldPublic, TessalyEngine::Color) = kDefaultHoverColor;
    PRAVIX_FIELD(pressedColor, pravix::kFieldPublic, TessalyEngine::Color) = kDefaultPressedColor;
    PRAVIX_FIELD(disabledColor, pravix::kFieldPublic, TessalyEngine::Color) = kDefaultDisabledColor;
    PRAVIX_FIELD(duration, pravix::kFieldPublic, float) = 0.2f;
    // The target's colour when first read; the normal state's colour.
    TessalyEngine::Color startColor = TessalyEngine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    TessalyEngine::Color defaultColor = TessalyEngine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    bool initialised = false;
    pravix::Ref<KiteWidget> targetWidget;
    State state = kNormal;

protected:
    // The event and lifecycle handlers, which the button replaces in part.
    virtual void EnableHandler();
    virtual void DisableHandler();
    virtual void HoverHandler(bool over);
    virtual void PressHandler(bool pressed);
    virtual void DragOverHandler();
    virtual void DragOutHandler();
    // Fades (or, instantly, jumps) the target to the state's colour.
    void UpdateColor(bool instant);

private:
    template <class> friend class KiteButtonTint;
    // Initialised, and with a target to tint.
    bool Ready();
    // The tint's hooks: this class's virtual steps.
    void TintInit() { OnInit(); }
    bool TintEnabled() { return IsEnabled(); }
    void TintHover(bool over) { HoverHandler(over); }
    void TintPress(bool pressed) { PressHandler(pressed); }
};
} // namespace Game
