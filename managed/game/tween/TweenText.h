#pragma once
#include "Platform/Pravix/String.h"

// The texts of the tween library's argument tables: their keys (all lower case, as the tables hold them
// once normalised) and the kind and variant values they carry. One text may serve several roles, and a
// callback's argument and receiver keys are the callback's key followed by Params or Target.
namespace Game::TweenText
{
inline pravix::String* Duration()
{
    return pravix::Literal<"duration">();
}
inline pravix::String* Delay()
{
    return pravix::Literal<"delay">();
}
inline pravix::String* EaseCode()
{
    return pravix::Literal<"ease">();
}
inline pravix::String* LoopKind()
{
    return pravix::Literal<"loop">();
}
inline pravix::String* ColourProperty()
{
    return pravix::Literal<"colourproperty">();
}
inline pravix::String* Space()
{
    return pravix::Literal<"space">();
}
inline pravix::String* IsLocal()
{
    return pravix::Literal<"islocal">();
}
inline pravix::String* IgnoreTimeScale()
{
    return pravix::Literal<"ignoretimescale">();
}
inline pravix::String* Id()
{
    return pravix::Literal<"id">();
}
inline pravix::String* Target()
{
    return pravix::Literal<"target">();
}
inline pravix::String* Name()
{
    return pravix::Literal<"name">();
}
inline pravix::String* Type()
{
    return pravix::Literal<"type">();
}
inline pravix::String* Method()
{
    return pravix::Literal<"method">();
}
inline pravix::String* OnStart()
{
    return pravix::Literal<"onstart">();
}
inline pravix::String* OnUpdate()
{
    return pravix::Literal<"onupdate">();
}
inline pravix::String* OnComplete()
{
    return pravix::Literal<"oncomplete">();
}
inline pravix::String* Params()
{
    return pravix::Literal<"params">();
}
inline pravix::String* OnUpdateParams()
{
    return pravix::Literal<"onupdateparams">();
}
inline pravix::String* IsChild()
{
    return pravix::Literal<"ischild">();
}
inline pravix::String* From()
{
    return pravix::Literal<"from">();
}
// Also the variant of a tween to an absolute target.
inline pravix::String* To()
{
    return pravix::Literal<"to">();
}
// Position, Rotation and Scale are also the variants of shakes and punches; Scale is a kind too.
inline pravix::String* Position()
{
    return pravix::Literal<"position">();
}
inline pravix::String* Rotation()
{
    return pravix::Literal<"rotation">();
}
inline pravix::String* Scale()
{
    return pravix::Literal<"scale">();
}
inline pravix::String* AxisX()
{
    return pravix::Literal<"x">();
}
inline pravix::String* AxisY()
{
    return pravix::Literal<"y">();
}
inline pravix::String* AxisZ()
{
    return pravix::Literal<"z">();
}
inline pravix::String* Path()
{
    return pravix::Literal<"path">();
}
inline pravix::String* Amount()
{
    return pravix::Literal<"amount">();
}
inline pravix::String* Speed()
{
    return pravix::Literal<"speed">();
}

// Also the kind of colour tweens and the variant of colour value tweens.
inline pravix::String* Colour()
{
    return pravix::Literal<"colour">();
}
inline pravix::String* ColourR()
{
    return pravix::Literal<"r">();
}
inline pravix::String* ColourG()
{
    return pravix::Literal<"g">();
}
inline pravix::String* ColourB()
{
    return pravix::Literal<"b">();
}
inline pravix::String* ColourA()
{
    return pravix::Literal<"a">();
}
inline pravix::String* Alpha()
{
    return pravix::Literal<"alpha">();
}
inline pravix::String* ApplyToChildren()
{
    return pravix::Literal<"applytochildren">();
}

inline pravix::String* LookTarget()
{
    return pravix::Literal<"looktarget">();
}
inline pravix::String* Up()
{
    return pravix::Literal<"up">();
}
// Its values are AxisX, AxisY and AxisZ.
inline pravix::String* Axis()
{
    return pravix::Literal<"axis">();
}

inline pravix::String* Volume()
{
    return pravix::Literal<"volume">();
}
inline pravix::String* Pitch()
{
    return pravix::Literal<"pitch">();
}
inline pravix::String* AudioSource()
{
    return pravix::Literal<"audiosource">();
}
inline pravix::String* AudioClip()
{
    return pravix::Literal<"audioclip">();
}

// Kinds.
inline pravix::String* Value()
{
    return pravix::Literal<"value">();
}
inline pravix::String* Move()
{
    return pravix::Literal<"move">();
}
inline pravix::String* Rotate()
{
    return pravix::Literal<"rotate">();
}
inline pravix::String* Look()
{
    return pravix::Literal<"look">();
}
inline pravix::String* Shake()
{
    return pravix::Literal<"shake">();
}
inline pravix::String* Punch()
{
    return pravix::Literal<"punch">();
}
inline pravix::String* Audio()
{
    return pravix::Literal<"audio">();
}
inline pravix::String* OneShotAudio()
{
    return pravix::Literal<"oneshotaudio">();
}

// Variants.
inline pravix::String* ByFactor()
{
    return pravix::Literal<"by">();
}
inline pravix::String* ByOffset()
{
    return pravix::Literal<"add">();
}
inline pravix::String* FloatValue()
{
    return pravix::Literal<"float">();
}
inline pravix::String* Vector2Value()
{
    return pravix::Literal<"vector2">();
}
inline pravix::String* RectValue()
{
    return pravix::Literal<"rect">();
}
inline pravix::String* Vector3Value()
{
    return pravix::Literal<"vector3">();
}

inline pravix::String* JoinPathFromCurrent()
{
    return pravix::Literal<"joinpathfromcurrent">();
}
inline pravix::String* FaceAlongPath()
{
    return pravix::Literal<"facealongpath">();
}
inline pravix::String* PathLookAhead()
{
    return pravix::Literal<"pathlookahead">();
}
inline pravix::String* LookDuration()
{
    return pravix::Literal<"lookduration">();
}

// How a path sketch is drawn.
inline pravix::String* DrawGizmos()
{
    return pravix::Literal<"gizmos">();
}
inline pravix::String* DrawHandles()
{
    return pravix::Literal<"handles">();
}

// The screen fader's object.
inline pravix::String* FaderName()
{
    return pravix::Literal<"Screen Fader">();
}

// The component's coroutines, started and stopped by these names.
inline pravix::String* DelayRoutineName()
{
    return pravix::Literal<"DelayRoutine">();
}
inline pravix::String* RestartRoutineName()
{
    return pravix::Literal<"RestartRoutine">();
}
} // namespace Game::TweenText
