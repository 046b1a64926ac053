#pragma once
#include <cstdint>
#include <initializer_list>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Collections.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/AudioClip.h"
#include "managed/engine/AudioSource.h"
#include "managed/engine/Color.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Texture2D.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/game/tween/TweenDefaults.h"
#include "managed/game/tween/TweenPathSpline.h"

namespace Game
{
// An easing curve: the value between start and end at a pass's progress.
using TweenEaseFunction = float (*)(float start, float end, float value);

// Game.TweenEngine: one running tween on the game object it animates, and the tween library's statics.
// Each tween is described by an argument table, a hashtable from lower-case texts (TweenText) to boxed
// values; the registry holds the table of every live tween, newest first. Main thread only.
class TweenEngine : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TweenEngine, TessalyEngine::PravixBehaviour)
public:
    TweenEngine() = default;

    using ApplyFunction = void (TweenEngine::*)();
    using Registry = pravix::List<pravix::Ref<pravix::Hashtable>>;

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(pravix::Routine, Start);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, FixedUpdate);
    PRAVIX_MESSAGE(void, OnEnable);
    // A moving tween with a look target turns towards it after the frame's move.
    PRAVIX_MESSAGE(void, LateUpdate);
    // A tween whose object goes takes its table out of the registry with it.
    PRAVIX_MESSAGE(void, OnDestroy);
    // Started by name, so that a pause can stop the delay wait by its name.
    PRAVIX_MESSAGE(pravix::Routine, DelayRoutine);
    PRAVIX_MESSAGE(pravix::Routine, RestartRoutine);

    // The tables of all live tweens, newest first; made on first use.
    static Registry* GetRegistry();
    // Completes the table with a new id and the target where it has none, registers it first and adds
    // the component, which adopts it as it wakes.
    static TweenEngine* AttachTween(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    // Ends the tween: its table leaves the registry, the component goes at the end of the frame.
    void Remove();
    // Lowers a delay being waited by what passed of it, stops the wait and disables the component; one
    // already paused stays as it is.
    void Pause();
    // Start plus the part of the way from start to end: along the shorter arc when the plain difference
    // exceeds half a turn (exactly half a turn goes the plain way).
    static float LerpAngle(float start, float end, float t);
    // A punch's offset at t: a sine of period 0.3 under ten halvings over the pass, 0 at both ends.
    static float PunchCurve(float amplitude, float t);

    // A table of alternating keys and values, added so that a key given twice raises the table's
    // duplicate-key error; an odd count logs an error and answers null.
    static pravix::Hashtable* MakeArgs(pravix::Array<pravix::Ref<pravix::Object>>* elements);
    // The same for keys and values written out in place.
    static pravix::Hashtable* MakeArgs(std::initializer_list<pravix::Object*> pairs);
    // A new table with every key in invariant lower case. 32-bit integers and doubles become floats, in
    // the given table too; other values pass as they are. Keys that differ only in case raise the
    // duplicate-key error.
    static pravix::Hashtable* NormalizeArgs(pravix::Hashtable* args);
    // Starts a tween of a float, 2-vector or 3-vector from From to To (the start value's type decides),
    // handing each step's value to OnUpdate; eases linearly unless told otherwise.
    static void TweenValue(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    // Tweens to the position, scale or Euler angles under the family's key; a transform there stands for
    // where it is at launch: its position, Euler angles and scale all go into the table.
    static void StartMove(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void StartScale(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void StartRotate(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void StartMove(TessalyEngine::GameObject* target, TessalyEngine::Vector3 position, float seconds);
    static void StartScale(TessalyEngine::GameObject* target, TessalyEngine::Vector3 scale, float seconds);
    static void StartRotate(TessalyEngine::GameObject* target, TessalyEngine::Vector3 eulerAngles, float seconds);
    // From the state in the table (or the axis keys over the present one) back to the present one: the
    // object is put there at once. A path (3-vectors or transforms) is copied and made to end where the
    // object is, and the object starts at its first point.
    static void StartMoveFrom(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void StartMoveFrom(TessalyEngine::GameObject* target, TessalyEngine::Vector3 position, float seconds);
    static void StartScaleFrom(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void StartScaleFrom(TessalyEngine::GameObject* target, TessalyEngine::Vector3 scale, float seconds);
    static void StartRotateFrom(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void StartRotateFrom(TessalyEngine::GameObject* target, TessalyEngine::Vector3 eulerAngles, float seconds);
    // Relative moves, scales and turns by the amount (a factor, an offset, or whole turns for a turn by
    // factor; a move by factor adds the amount as the offset does), shakes that die down to the start and
    // punches that spring back to it. Punches never ease.
    static void StartMoveVariant(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void StartMoveVariant(TessalyEngine::GameObject* target, TessalyEngine::Vector3 amount, float seconds);
    static void StartMoveOffset(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void StartMoveOffset(TessalyEngine::GameObject* target, TessalyEngine::Vector3 amount, float seconds);
    static void StartScaleFactor(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void StartScaleFactor(TessalyEngine::GameObject* target, TessalyEngine::Vector3 amount, float seconds);
    static void StartScaleOffset(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void StartScaleOffset(TessalyEngine::GameObject* target, TessalyEngine::Vector3 amount, float seconds);
    static void StartRotateFactor(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void StartRotateFactor(TessalyEngine::GameObject* target, TessalyEngine::Vector3 amount, float seconds);
    static void StartRotateOffset(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void StartRotateOffset(TessalyEngine::GameObject* target, TessalyEngine::Vector3 amount, float seconds);
    static void StartShakePosition(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void StartShakePosition(TessalyEngine::GameObject* target, TessalyEngine::Vector3 amount, float seconds);
    static void StartShakeScale(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void StartShakeScale(TessalyEngine::GameObject* target, TessalyEngine::Vector3 amount, float seconds);
    static void StartShakeRotation(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void StartShakeRotation(TessalyEngine::GameObject* target, TessalyEngine::Vector3 amount, float seconds);
    static void StartPunchPosition(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void StartPunchPosition(TessalyEngine::GameObject* target, TessalyEngine::Vector3 amount, float seconds);
    static void StartPunchRotation(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void StartPunchRotation(TessalyEngine::GameObject* target, TessalyEngine::Vector3 amount, float seconds);
    // The punch of the scale.
    static void StartAmountTween(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void StartAmountTween(TessalyEngine::GameObject* target, TessalyEngine::Vector3 amount, float seconds);
    // Control of running tweens. A kind prefix matches a tween whose kind text followed by its variant
    // text begins with it, ignoring case (empty: every tween); a prefix longer than a visited tween's
    // texts raises ArgumentOutOfRangeException there. With children, each child repeats the operation.
    // The operations without an object visit the targets of the registered tables, passing over targets
    // that no longer exist.
    static void PauseTweens(TessalyEngine::GameObject* target, bool includeChildren = false);
    static void PauseTweens(TessalyEngine::GameObject* target, pravix::String* kindPrefix,
                            bool includeChildren = false);
    static void PauseTweens();
    static void PauseTweens(pravix::String* kindPrefix);
    static void ResumeTweens(TessalyEngine::GameObject* target, bool includeChildren = false);
    static void ResumeTweens(TessalyEngine::GameObject* target, pravix::String* kindPrefix,
                             bool includeChildren = false);
    static void ResumeTweens();
    static void ResumeTweens(pravix::String* kindPrefix);
    // A stopped tween does not finish: no completion, and the target keeps its last step.
    static void StopTweens(TessalyEngine::GameObject* target, bool includeChildren = false);
    static void StopTweens(TessalyEngine::GameObject* target, pravix::String* kindPrefix, bool includeChildren = false);
    // Stops the tweens of every registered target, then empties the registry.
    static void StopTweens();
    static void StopTweens(pravix::String* kindPrefix);
    // Names compare exactly.
    static void StopTweensNamed(pravix::String* name);
    static void StopTweensNamed(TessalyEngine::GameObject* target, pravix::String* name, bool includeChildren = false);
    // Registered tables, or those whose kind and variant match; the components on an object.
    static int32_t CountTweens();
    static int32_t CountTweens(pravix::String* kindPrefix);
    static int32_t CountTweens(TessalyEngine::GameObject* target);
    static int32_t CountTweens(TessalyEngine::GameObject* target, pravix::String* kindPrefix);

    // Turns to face the look target (a transform or a world point) about the up direction, on one Euler
    // angle only when Axis names it.
    static void StartLook(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void StartLook(TessalyEngine::GameObject* target, TessalyEngine::Vector3 point, float seconds);
    // Snaps to face the look target and turns back to the present rotation.
    static void StartLookFrom(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void StartLookFrom(TessalyEngine::GameObject* target, TessalyEngine::Vector3 point, float seconds);

    // Colour tweens drive the first colour holder of the object (a screen texture, else every material of
    // its renderer, else its light) and start on each child too unless ApplyToChildren is false; they
    // ease linearly unless told otherwise. The colour from Colour, or the channel keys over the present
    // one, with the alpha from Amount, else Alpha.
    static void StartColour(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void StartColour(TessalyEngine::GameObject* target, TessalyEngine::Color colour, float seconds);
    // Puts that colour on at once and fades back to the present one.
    static void StartColourFrom(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void StartColourFrom(TessalyEngine::GameObject* target, TessalyEngine::Color colour, float seconds);
    static void FadeTo(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void FadeTo(TessalyEngine::GameObject* target, float alpha, float seconds);
    static void FadeFrom(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void FadeFrom(TessalyEngine::GameObject* target, float alpha, float seconds);

    // Audio tweens drive the source under AudioSource, else the object's own, and ease linearly unless
    // told otherwise.
    static void StartAudio(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void StartAudio(TessalyEngine::GameObject* target, float volume, float pitch, float seconds);
    // Puts the volume and pitch on at once and tweens back to the present ones; without a source it logs
    // an error and starts nothing.
    static void StartAudioFrom(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void StartAudioFrom(TessalyEngine::GameObject* target, float volume, float pitch, float seconds);
    // Plays the clip once after the delay, on the object's source (one is added when it has none); the
    // tween lasts as long as the clip plays at the source's pitch.
    static void PlayClipOnce(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void PlayClipOnce(TessalyEngine::GameObject* target, TessalyEngine::AudioClip* clip, float delay);

    // Fades of the screen fader's tint to or from the alpha; without a fader they log an error and start
    // nothing.
    static void FadeScreenTo(pravix::Hashtable* args);
    static void FadeScreenTo(float alpha, float seconds);
    static void FadeScreenFrom(pravix::Hashtable* args);
    static void FadeScreenFrom(float alpha, float seconds);

    // The one screen fader: an object with a screen texture over the whole view, tinted grey with alpha
    // 0 until a fade raises it. Created only while none is alive: null otherwise, nothing changed.
    static TessalyEngine::GameObject* CreateScreenFader(TessalyEngine::Texture* texture,
                                                        int32_t depth = TweenDefaults::faderDepth);
    // With an opaque black texture of the screen's size.
    static TessalyEngine::GameObject* CreateScreenFader();
    static void SetScreenFaderDepth(int32_t depth);
    static void SwapScreenFaderTexture(TessalyEngine::Texture* texture);
    // Destroyed at the end of the frame.
    static void DestroyScreenFader();
    static TessalyEngine::GameObject* GetScreenFader() { return s_ScreenFader.Get(); }
    // A new texture of the screen's size in pixels, every pixel the colour.
    static TessalyEngine::Texture2D* MakeSolidTexture(TessalyEngine::Color colour);

    // Paths of 3-vectors or of transforms (read as their world positions). The curve is the uniform
    // Catmull-Rom spline through the points, extended straight past both ends, or wrapped when the first
    // and last points meet; each section takes an equal share of t.
    // The points of a path value: a copy of a 3-vector array, else the world positions of a transform
    // array (any other value raises the invalid-cast error); null when a transform is missing.
    static pravix::Array<TessalyEngine::Vector3>* CopyPathPoints(pravix::Object* path);
    // The same, raising the null-reference error for a missing transform.
    static pravix::Array<TessalyEngine::Vector3>* ReadPathPoints(pravix::Object* path);
    // At least two points: n + 2 control points, the input unchanged.
    static pravix::Array<TessalyEngine::Vector3>* BuildPathControlPoints(pravix::Array<TessalyEngine::Vector3>* points);
    static TessalyEngine::Vector3 InterpolatePath(pravix::Array<TessalyEngine::Vector3>* controlPoints, float t);
    static TessalyEngine::Vector3 PointOnPath(pravix::Array<TessalyEngine::Vector3>* points, float t);
    static TessalyEngine::Vector3 PointOnPath(pravix::Array<pravix::Ref<TessalyEngine::Transform>>* points, float t);
    static void PlaceOnPath(TessalyEngine::GameObject* target, pravix::Array<TessalyEngine::Vector3>* points, float t);
    static void PlaceOnPath(TessalyEngine::GameObject* target,
                            pravix::Array<pravix::Ref<TessalyEngine::Transform>>* points, float t);
    static void PlaceOnPath(TessalyEngine::Transform* target, pravix::Array<TessalyEngine::Vector3>* points, float t);
    static void PlaceOnPath(TessalyEngine::Transform* target,
                            pravix::Array<pravix::Ref<TessalyEngine::Transform>>* points, float t);
    // Twenty straight steps per point along the curve; 0 without points.
    static float MeasurePathLength(pravix::Array<TessalyEngine::Vector3>* points);
    static float MeasurePathLength(pravix::Array<pravix::Ref<TessalyEngine::Transform>>* points);
    // Gizmo lines between consecutive points, or along the curve; the handle forms draw nothing and log
    // once per segment. Without a colour they draw in white.
    static void SketchLine(pravix::Array<TessalyEngine::Vector3>* points);
    static void SketchLine(pravix::Array<TessalyEngine::Vector3>* points, TessalyEngine::Color colour);
    static void SketchLine(pravix::Array<pravix::Ref<TessalyEngine::Transform>>* points);
    static void SketchLine(pravix::Array<pravix::Ref<TessalyEngine::Transform>>* points, TessalyEngine::Color colour);
    static void SketchLineWithGizmos(pravix::Array<TessalyEngine::Vector3>* points);
    static void SketchLineWithGizmos(pravix::Array<TessalyEngine::Vector3>* points, TessalyEngine::Color colour);
    static void SketchLineWithGizmos(pravix::Array<pravix::Ref<TessalyEngine::Transform>>* points);
    static void SketchLineWithGizmos(pravix::Array<pravix::Ref<TessalyEngine::Transform>>* points,
                                     TessalyEngine::Color colour);
    static void SketchLineWithHandles(pravix::Array<TessalyEngine::Vector3>* points);
    static void SketchLineWithHandles(pravix::Array<TessalyEngine::Vector3>* points, TessalyEngine::Color colour);
    static void SketchLineWithHandles(pravix::Array<pravix::Ref<TessalyEngine::Transform>>* points);
    static void SketchLineWithHandles(pravix::Array<pravix::Ref<TessalyEngine::Transform>>* points,
                                      TessalyEngine::Color colour);
    static void SketchPath(pravix::Array<TessalyEngine::Vector3>* points);
    static void SketchPath(pravix::Array<TessalyEngine::Vector3>* points, TessalyEngine::Color colour);
    static void SketchPath(pravix::Array<pravix::Ref<TessalyEngine::Transform>>* points);
    static void SketchPath(pravix::Array<pravix::Ref<TessalyEngine::Transform>>* points, TessalyEngine::Color colour);
    static void SketchPathWithGizmos(pravix::Array<TessalyEngine::Vector3>* points);
    static void SketchPathWithGizmos(pravix::Array<TessalyEngine::Vector3>* points, TessalyEngine::Color colour);
    static void SketchPathWithGizmos(pravix::Array<pravix::Ref<TessalyEngine::Transform>>* points);
    static void SketchPathWithGizmos(pravix::Array<pravix::Ref<TessalyEngine::Transform>>* points,
                                     TessalyEngine::Color colour);
    static void SketchPathWithHandles(pravix::Array<TessalyEngine::Vector3>* points);
    static void SketchPathWithHandles(pravix::Array<TessalyEngine::Vector3>* points, TessalyEngine::Color colour);
    static void SketchPathWithHandles(pravix::Array<pravix::Ref<TessalyEngine::Transform>>* points);
    static void SketchPathWithHandles(pravix::Array<pravix::Ref<TessalyEngine::Transform>>* points,
                                      TessalyEngine::Color colour);
    // The shared steps of the sketches: DrawGizmos draws, DrawHandles logs per segment, any other method
    // does nothing.
    static void SketchPolyline(pravix::Array<TessalyEngine::Vector3>* points, TessalyEngine::Color colour,
                               pravix::String* method);
    static void SketchCurve(pravix::Array<TessalyEngine::Vector3>* points, TessalyEngine::Color colour,
                            pravix::String* method);

    // One damped step towards a goal from a script's own frame code, no component kept: each call starts
    // from rest, so with smoothing time s and frame time d it covers the same share of what remains
    // whatever came before (s = Duration x 0.05, else 0.05).
    static void FollowColour(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void FollowColour(TessalyEngine::GameObject* target, TessalyEngine::Color colour, float seconds);
    // Alpha goes into the table's ColourA, which the caller's table keeps.
    static void FollowFade(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void FollowFade(TessalyEngine::GameObject* target, float alpha, float seconds);
    // Volume and pitch towards Volume and Pitch, both damped as angles.
    static void FollowAudio(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void FollowAudio(TessalyEngine::GameObject* target, float volume, float pitch, float seconds);
    static void FollowRotation(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void FollowRotation(TessalyEngine::GameObject* target, TessalyEngine::Vector3 eulerAngles, float seconds);
    static void FollowScale(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void FollowScale(TessalyEngine::GameObject* target, TessalyEngine::Vector3 scale, float seconds);
    static void FollowPosition(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void FollowPosition(TessalyEngine::GameObject* target, TessalyEngine::Vector3 position, float seconds);
    static void FollowLook(TessalyEngine::GameObject* target, pravix::Hashtable* args);
    static void FollowLook(TessalyEngine::GameObject* target, TessalyEngine::Vector3 point, float seconds);
    // current + (target - current) x rate x frame time, per component.
    static float ApproachFloat(float current, float target, float rate);
    static TessalyEngine::Vector2 ApproachVector2(TessalyEngine::Vector2 current, TessalyEngine::Vector2 target,
                                                  float rate);
    static TessalyEngine::Vector3 ApproachVector3(TessalyEngine::Vector3 current, TessalyEngine::Vector3 target,
                                                  float rate);
    static TessalyEngine::Rect ApproachRect(TessalyEngine::Rect current, TessalyEngine::Rect target, float rate);

    // The material colour properties a colour tween can drive by code, the main colour (0) first; null
    // for other codes.
    static constexpr int32_t kColourPropertyCount = 3;
    static const char* ColourPropertyName(int32_t code);

    // A random version-4 identifier in its 36-character text form.
    static pravix::String* NewTweenId();

    // The easing curves, selected by the codes of EaseFunctionFor. s = start, c = end - s, t = value.
    static float EaseLinear(float start, float end, float value);
    static float EaseSpring(float start, float end, float value);
    static float EaseInQuadratic(float start, float end, float value);
    static float EaseOutQuadratic(float start, float end, float value);
    static float EaseInOutQuadratic(float start, float end, float value);
    static float EaseInCubic(float start, float end, float value);
    static float EaseOutCubic(float start, float end, float value);
    static float EaseInOutCubic(float start, float end, float value);
    static float EaseInQuartic(float start, float end, float value);
    static float EaseOutQuartic(float start, float end, float value);
    static float EaseInOutQuartic(float start, float end, float value);
    static float EaseInQuintic(float start, float end, float value);
    static float EaseOutQuintic(float start, float end, float value);
    static float EaseInOutQuintic(float start, float end, float value);
    static float EaseInSine(float start, float end, float value);
    static float EaseOutSine(float start, float end, float value);
    static float EaseInOutSine(float start, float end, float value);
    static float EaseInExponential(float start, float end, float value);
    static float EaseOutExponential(float start, float end, float value);
    static float EaseInOutExponential(float start, float end, float value);
    static float EaseInCircular(float start, float end, float value);
    static float EaseOutCircular(float start, float end, float value);
    static float EaseInOutCircular(float start, float end, float value);
    static float EaseInBounce(float start, float end, float value);
    static float EaseOutBounce(float start, float end, float value);
    static float EaseInOutBounce(float start, float end, float value);
    static float EaseInBack(float start, float end, float value);
    static float EaseOutBack(float start, float end, float value);
    static float EaseInOutBack(float start, float end, float value);
    static float EaseInElastic(float start, float end, float value);
    static float EaseOutElastic(float start, float end, float value);
    static float EaseInOutElastic(float start, float end, float value);

    static constexpr int32_t kEaseCodeCount = 32;
    // The curve of an ease code: the families quadratic to circular (in, out, in-out) from 0, then linear
    // (21), spring, bounce, back and elastic; null for any other code.
    static TweenEaseFunction EaseFunctionFor(int32_t code);
    // The code's name, the curve's name without "Ease" ("OutExponential"), as a table may give it; null
    // for a code without a curve.
    static const char* EaseName(int32_t code);

    pravix::Ref<pravix::String> tweenId;
    pravix::Ref<pravix::String> tweenType;
    pravix::Ref<pravix::String> tweenVariant;
    int32_t easeCode = 0;
    float duration = 0.0f;
    // Waited before the first pass and every repeated one; a pause in the wait lowers it by what passed.
    float delaySeconds = 0.0f;
    // 0 none, 1 loop, 2 ping-pong.
    int32_t loopKind = 0;
    bool running = false;
    bool paused = false;
    pravix::Ref<pravix::String> tweenName;
    float elapsed = 0.0f;
    float progress = 0.0f;
    float delayStartTime = 0.0f;
    bool useLocal = false;
    bool restarted = false;
    bool backwards = false;
    bool delayInterrupted = false;
    bool usesPhysics = false;
    pravix::Ref<pravix::Hashtable> args;
    int32_t spaceCode = 0;
    TweenEaseFunction easeFunction = nullptr;
    ApplyFunction applyFunction = nullptr;
    pravix::Ref<pravix::Array<TessalyEngine::Vector3>> vec3Work;
    pravix::Ref<pravix::Array<TessalyEngine::Vector2>> vec2Work;
    pravix::Ref<pravix::Array<float>> floatWork;
    // Three colours a driven colour, row after row: start, target, current.
    pravix::Ref<pravix::Array<TessalyEngine::Color>> colorWork;
    pravix::Ref<pravix::Array<TessalyEngine::Rect>> rectWork;
    TessalyEngine::Vector3 valueBeforeApply;
    TessalyEngine::Vector3 valueAfterApply;
    int32_t colorProperty = 0;
    float previousRealtime = 0.0f;
    bool ignoreTimeScale = false;
    pravix::Ref<TessalyEngine::Transform> cachedTransform;
    pravix::Ref<TweenPathSpline> pathSpline;
    pravix::Ref<TessalyEngine::AudioSource> targetAudio;

private:
    void ReadArguments();
    void BeginRun();
    void ResolveConflicts();
    void StepFrame();
    // A running tween's frame, or its pass's end, on the update loop its physics choice runs it on.
    void StepOnLoop(bool physicsLoop);
    void AdvanceClock();
    void FinishPass();
    void RepeatPass();
    void SendCallback(pravix::String* callbackKey);
    void RestartDelay();
    void DispatchKind();
    // A variant of a kind: the capture of its start and its apply function.
    struct VariantRow
    {
        pravix::String* variant;
        void (TweenEngine::*capture)();
        ApplyFunction apply;
    };
    // The first row whose variant the tween's is; none for another variant.
    void DispatchVariant(std::initializer_list<VariantRow> rows);
    // The move's variants, one of which also asks for a path.
    void DispatchMove();
    void RemoveTable();
    // With a speed in the table, the duration becomes the distance over the speed.
    void ApplySpeed(float distance);
    float Ease(float start, float end) const;
    TessalyEngine::Vector3 EaseSlots(TessalyEngine::Vector3 start, TessalyEngine::Vector3 end) const;
    // Around a write of the position or rotation: with a rigid body, the transform goes back and the body
    // is moved instead.
    void BeginPositionHandOff();
    void EndPositionHandOff();
    void BeginRotationHandOff();
    void EndRotationHandOff();

    // Capture routines fill the work arrays from the target and the table; apply routines turn
    // progress into the target's state.
    void CaptureFloatValue();
    void CaptureVector2Value();
    void CaptureVector3Value();
    void CaptureAudioTo();
    void ApplyAudioTo();
    void CaptureOneShotAudio();
    void ApplyOneShotAudio() {}
    void CaptureMoveAlongPath();
    void ApplyMoveAlongPath();
    // A move that faces along its way looks at its end.
    void FaceMoveEnd(TessalyEngine::Vector3 end);
    // Around a translation: with a look target in the table, the start rotation in the slot holds while
    // the object translates, then the present one returns.
    TessalyEngine::Vector3 BeginHeldRotation(int32_t slot);
    void EndHeldRotation(TessalyEngine::Vector3 saved);
    void CaptureMoveTo();
    void CaptureMoveBy();
    void CaptureScaleTo();
    void CaptureScaleByFactor();
    void CaptureScaleByOffset();
    void CaptureRotateTo();
    void CaptureRotateByOffset();
    void CaptureRotateByFactor();
    void CaptureShakePosition();
    void CaptureShakeScale();
    void CaptureShakeRotation();
    void CapturePunchPosition();
    void CapturePunchRotation();
    void CapturePunchScale();
    void ApplyShakePosition();
    void ApplyShakeScale();
    void ApplyShakeRotation();
    void ApplyPunchPosition();
    void ApplyPunchRotation();
    void ApplyPunchScale();
    TessalyEngine::Vector3 ShakeOffset() const;
    TessalyEngine::Vector3 PunchOffset() const;
    void CaptureColourValue();
    void CaptureRectValue();
    void CaptureColourTo();
    void ApplyColourValue();
    void ApplyRectValue();
    void ApplyColourTo();
    void CaptureLookTo();
    void ApplyLookTo();
    void ApplyFloatValue();
    void ApplyVector2Value();
    void ApplyVector3Value();
    void ApplyMoveTo();
    void ApplyMoveBy();
    void ApplyScale();
    void ApplyRotateTo();
    void ApplyRotateBy();

    // Delay waits that ran to their end: Start begins the run only after its own wait ended, never after
    // one that a pause stopped.
    int32_t m_DelayWaitsEnded = 0;
    // Once out, a second removal must not take a later table that shares the id.
    bool m_TableRemoved = false;
    static inline pravix::Ref<Registry> s_Registry;
    static inline pravix::Ref<TessalyEngine::GameObject> s_ScreenFader;
};
} // namespace Game
