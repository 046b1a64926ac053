#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The game's button: a click (or a hold) plays its click sound and sends its message with one argument to
// its target. The pointer picker calls OnClick and SetHeld; the press routine is also started and stopped
// by its method name. Main thread only.
class MessageButton : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(MessageButton, TessalyEngine::PravixBehaviour)
public:
    MessageButton() = default;

    static constexpr pravix::TextConstant<"MakePressRoutine"> PressRoutineName{};
    static constexpr pravix::TextConstant<"MessageButton: no target named "> MissingTargetText{};
    // The sound of a click kind; null for kinds without one.
    static pravix::String* ClickSoundName(int32_t kind);
    static float ClickSoundVolume(int32_t kind);

    // Virtual so that buttons with a tap of their own (the dialogue box's) take the picker's click.
    virtual void OnClick();
    virtual void SetHeld(bool held);

    // Resolves the target, then honours autoStart.
    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(pravix::Routine, MakePressRoutine);
    // Sent to the button's own behaviours; subclasses act on it.
    PRAVIX_MESSAGE(virtual void, OnPress, bool pressed) { (void)pressed; }

    PRAVIX_FIELD(useParent, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(useSelf, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(targetName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(messageName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(intArgument, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(textArgument, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(target, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(fireOnClick, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(fireWhenCurrent, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(repeatWhileHeld, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(autoStart, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(soundKind, pravix::kFieldPublic, int32_t) = 0;

    // The button whose press routine ran last (other screens set it too) and its cool-down.
    static inline pravix::Ref<MessageButton> requiredTarget;
    static inline float pressTimer = 0;

protected:
    // The message with the button's argument, to a target that exists.
    virtual void SendClickMessage();
    // The target from the parent, the own object or the name, while it is missing.
    virtual void ResolveTarget();
};
} // namespace Game
