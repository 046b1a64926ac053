#pragma once
#include <cstdint>

#include "managed/game/uitoolkit/interaction/KiteButtonColor.h"

namespace Game
{
// A second tint beside a button: the button colour's behaviour again, on fields and operations of its own
// under the same names, so one object can tint a second target with a state of its own. None of the
// base's operations is replaced: called through the base, they work on the inherited fields, which
// nothing sets, and change nothing visible.
class KiteButtonColorAux : public KiteButtonColor
{
    PRAVIX_OBJECT(KiteButtonColorAux, KiteButtonColor)
public:
    // Its own type, so that the state operations below stand beside the base's instead of replacing them.
    enum State : int32_t
    {
        kNormal = 0,
        kHover = 1,
        kPressed = 2,
        kDisabled = 3,
    };

    KiteButtonColorAux() = default;

    State GetState() const { return state; }
    void SetState(State newState) { SetState(newState, false); }
    virtual void SetState(State newState, bool instant);
    TessalyEngine::Color GetDefaultColor();
    void SetDefaultColor(TessalyEngine::Color color);
    void ResetDefaultColor() { SetDefaultColor(startColor); }

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, OnEnable);
    PRAVIX_MESSAGE(void, OnDisable);
    PRAVIX_MESSAGE(void, OnHover, bool over);
    PRAVIX_MESSAGE(void, OnPress, bool pressed);
    PRAVIX_MESSAGE(void, OnDragOver);
    PRAVIX_MESSAGE(void, OnDragOut);

    PRAVIX_FIELD(target, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(hoverColor, pravix::kFieldPublic, TessalyEngine::Color) = kDefaultHoverColor;
    PRAVIX_FIELD(pressedColor, pravix::kFieldPublic, TessalyEngine::Color) = kDefaultPressedColor;
    PRAVIX_FIELD(disabledColor, pravix::kFieldPublic, TessalyEngine::Color) = kDefaultDisabledColor;
    PRAVIX_FIELD(duration, pravix::kFieldPublic, float) = 0.2f;
    TessalyEngine::Color startColor = TessalyEngine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    TessalyEngine::Color defaultColor = TessalyEngine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    bool initialised = false;
    pravix::Ref<KiteWidget> targetWidget;
    State state = kNormal;

protected:
    void UpdateColor(bool instant);

private:
    template <class> friend class KiteButtonTint;
    // The base's initialisation, enabled test and handlers again, on this class's fields; not overrides.
    void InitAux();
    bool IsAuxEnabled() { return GetEnabled(); }
    bool Ready();
    void TintInit() { InitAux(); }
    bool TintEnabled() { return IsAuxEnabled(); }
    void TintHover(bool over) { OnHover(over); }
    void TintPress(bool pressed) { OnPress(pressed); }
};
} // namespace Game
