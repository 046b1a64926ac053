#pragma once
#include <cstdint>
#include <iosfwd>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/AudioSource.h"
#include "managed/engine/Coroutine.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector2.h"
#include "managed/game/state/EffectSpawner.h"

namespace Game
{
class ActionResolver;
class ActionScriptBase;
class GridCell;
class GridUnit;
class StrikeRecord;

// The steps the scripted actions are told in, written once for every action class: rolls, strikes,
// effects at a target, sounds, the acting unit's animations and the waits on them. Main thread only.
class ActionSteps
{
public:
    ActionSteps() = delete;

    static constexpr int32_t kFramesPerSecond = 10;

    // Sounds several strikes share.
    static constexpr pravix::TextConstant<"blunt"> BluntSound{};
    static constexpr pravix::TextConstant<"heavy_swing"> HeavySwingSound{};

    // The profile's bonuses to the strikes' rolls: the target's dodge chance and the struck unit's counter
    // chance.
    static float DodgeBonus();
    static float CounterBonus();

    // Range(attackValue, attackValueB) of the acting unit times power, doubled for a critical use, truncated.
    static int32_t DamageRoll(ActionScriptBase* action, float power);
    // Range(attackValue, attackValueB), unscaled.
    static int32_t PlainRoll(ActionScriptBase* action);
    // The plain roll times the factor, truncated, never doubled.
    static int32_t ScaledRoll(ActionScriptBase* action, float factor);

    // Resolves the amount on the target with the acting unit as its source, as a coroutine of `on` (the
    // acting unit, whose resolutions outlive the action's, or the action); the caller may wait for it.
    static TessalyEngine::Coroutine* Strike(ActionScriptBase* action, ActionResolver* target, int32_t amount,
                                            TessalyEngine::PravixBehaviour* on);
    // A dodged strike nudges its target and waits for it; a hit shows the hurt effect on it and strikes it
    // with the damage roll on the acting unit, not waited for.
    static pravix::Routine EvadableStrike(ActionScriptBase* action, StrikeRecord* strike, float power);
    // The push of a blow that leaves its target where it stands.
    static constexpr int32_t kNoKnockback = -1;
    // After the wind-up: a dodge only nudges the target; a hit shows the hurt effect, leaves the damage roll
    // resolving on the acting unit (or, given `waitedOn`, resolves it on that and waits for it) and pushes the
    // target the knock-back's cells (none for kNoKnockback).
    static pravix::Routine EvadableBlow(ActionScriptBase* action, StrikeRecord* strike, float power, int32_t knockback,
                                        TessalyEngine::PravixBehaviour* waitedOn = nullptr);

    // An animated effect at the target's unit, removed when its animation ends.
    static TessalyEngine::GameObject* EffectAt(pravix::String* name, ActionResolver* target, EffectAnchor anchor,
                                               KitePivot pivot);
    // The standard hit effect just above the target.
    static TessalyEngine::GameObject* HurtEffectAt(ActionResolver* target);
    // The hurt effect dy above the target, at the depth given.
    static TessalyEngine::GameObject* PlacedHurtEffect(ActionResolver* target, float dy, int32_t depth);
    // The named effect the same way.
    static TessalyEngine::GameObject* PlacedEffect(pravix::String* name, ActionResolver* target, float dy,
                                                   int32_t depth);
    static void Sound(pravix::String* name, float volume, float pitch, float delay);
    // Plays the animation on the acting unit's view, as a coroutine of the action, not waited for.
    static void Animation(ActionScriptBase* action, pravix::String* name, bool thenIdle,
                          int32_t framesPerSecond = kFramesPerSecond);
    // Waits on the acting unit's view, as coroutines of the action: its animation reaching frame n, or its
    // last frame.
    static TessalyEngine::Coroutine* WaitForFrame(ActionScriptBase* action, int32_t frame);
    static TessalyEngine::Coroutine* WaitForEnd(ActionScriptBase* action);
    // A wind-up: the animation (then idle) and its sound at normal pitch, then the wait for its frame n.
    static TessalyEngine::Coroutine* WindUp(ActionScriptBase* action, pravix::String* animation, pravix::String* sound,
                                            float volume, float delay, int32_t frame);
    // The same animation and sound, then the wait for the animation's last frame.
    static TessalyEngine::Coroutine* PlayToEnd(ActionScriptBase* action, pravix::String* animation,
                                               pravix::String* sound, float volume, float delay);
    // A copy of the prefab at the resource path, at the origin, told the target's name by the message (no
    // receiver needed), and waited for until it removes itself; one that outlives the limit is logged with
    // the text and removed, so the action goes on.
    static pravix::Routine MakeShowPrefabRoutine(pravix::String* path, pravix::String* message, ActionResolver* target,
                                                 float limitSeconds, pravix::String* timeoutText);
    // The battle camera's moves, the waitable ones as coroutines of the action. A board without a camera
    // controller, as the sample's battles are, keeps its fixed view: the action goes on without the move,
    // nothing is noted, and a wait on it lasts one frame.
    static void SetCameraMode(int32_t mode);
    // Pans to the cell in the mode, noted as "pan to x,y".
    static TessalyEngine::Coroutine* PanToCell(ActionScriptBase* action, int32_t mode, TessalyEngine::Vector2 key);
    // A burst of shaking, noted as "quake strength".
    static TessalyEngine::Coroutine* ShakeCamera(ActionScriptBase* action, float strength);
    // A zoom to the size and back, noted as "zoom pulse size".
    static TessalyEngine::Coroutine* PulseZoom(ActionScriptBase* action, float size);
    // The resolver of the occupant of the action's target cell, looked up anew; a cell without one raises
    // System.NullReferenceException.
    static ActionResolver* LookUpTarget(ActionScriptBase* action);
    // The same for the cell of the key.
    static ActionResolver* OccupantAt(TessalyEngine::Vector2 key);
    // The board's cell of the key; null off the board.
    static GridCell* CellAt(TessalyEngine::Vector2 key);
    // The key of the unit's cell.
    static TessalyEngine::Vector2 CellOf(GridUnit* unit);
    // Turns the acting unit toward the target cell again.
    static void Turn(ActionScriptBase* action);
    // The reaction line of the id at the acting unit when it fires, and the pause to wait (0 when it does
    // not): yield it.
    static pravix::Object* SpokenReaction(ActionScriptBase* action, int32_t reactionId);
    // Turns the acting unit toward the target cell, then its reaction line: yield it.
    static pravix::Object* FacingReaction(ActionScriptBase* action, int32_t reactionId);
    // A voice clip named by the prefix and Range(1, count + 1).
    static void NumberedVoice(pravix::String* prefix, int32_t count, float volume, float pitch, float delay);
    // Waits on the acting unit's view, as a coroutine of the action: until it shows the named frame of its
    // animation.
    static TessalyEngine::Coroutine* WaitForNamedFrame(ActionScriptBase* action, pravix::String* frameName);
    static pravix::Object* WaitSeconds(float seconds);
    // The sure strikes' script: the turn, the whole animation, then the hurt effect over the target's widgets
    // and the acting unit's lowest attack value, struck on the unit.
    static pravix::Routine SureBlow(ActionScriptBase* action, pravix::String* animation);
    // The shoving strikes' blow, once their animation has reached it: the hurt effect just over the target, the
    // plain roll scaled by the factor resolved on the acting unit and waited for, a one-cell push, the
    // animation's end and a short pause.
    static pravix::Routine ShovingBlow(ActionScriptBase* action, ActionResolver* target, float factor);
    // Every weight of the acting unit's computer logic, its action weights and then its extra ones, whose
    // action's object name is the name takes the value; nothing without that logic.
    static void SetAiWeights(ActionScriptBase* action, pravix::String* name, float value);
    // The same for the action's own name and 0: the computer stops favouring it.
    static void ClearAiWeights(ActionScriptBase* action);

    // The same animation over and over until another replaces it.
    static void LoopingAnimation(ActionScriptBase* action, pravix::String* name, bool thenIdle);
    // A sound that repeats until stopped; a voice ducks the music. None when the clip is missing.
    static TessalyEngine::AudioSource* LoopingSound(pravix::String* name, float volume, float delay, bool voice);
    // Stops a looping sound and removes its object, whatever ends the routine that started it: the routine's
    // end, an exception, or its host stopped, disabled or destroyed.
    struct LoopingSoundGuard
    {
        pravix::Ref<TessalyEngine::AudioSource> source;
        LoopingSoundGuard() = default;
        LoopingSoundGuard(const LoopingSoundGuard&) = delete;
        LoopingSoundGuard& operator=(const LoopingSoundGuard&) = delete;
        ~LoopingSoundGuard() { Stop(); }
        void Stop();
    };
    // The action's knock-back of the target by cells, as a coroutine of the action; the caller may wait.
    static TessalyEngine::Coroutine* Knockback(ActionScriptBase* action, ActionResolver* target, int32_t cells);
    // The target's evade display, as a coroutine of the action, to wait for.
    static TessalyEngine::Coroutine* Evade(ActionScriptBase* action, ActionResolver* target);

    // Whoever follows the scripts step by step (the battle tests' transcripts) sees each step as a line of
    // text; nobody by default, and then no line is made.
    using StepWatcher = void (*)(const std::string& line);
    static inline StepWatcher stepWatcher = nullptr;
    template <class MakeLine> static void Note(MakeLine makeLine)
    {
        if (stepWatcher != nullptr)
            stepWatcher(makeLine());
    }
    // The object's name for a note; "none" for none.
    static std::string NameOf(TessalyEngine::Object* object);
    static std::string Number(float value);
};

// The name every action's routine calls its steps by.
using Steps = ActionSteps;
} // namespace Game
