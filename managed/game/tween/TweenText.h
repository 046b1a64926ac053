#pragma once
#include "Platform/Pravix/String.h"

// The texts of the tween library's argument tables: their keys (all lower case, as the tables hold them
// once normalised) and the kind and variant values they carry. One text may serve several roles, and a
// callback's argument and receiver keys are the callback's key followed by Params or Target.
namespace Game::TweenText
{
inline constexpr pravix::TextConstant<"duration"> Duration{};
inline constexpr pravix::TextConstant<"delay"> Delay{};
inline constexpr pravix::TextConstant<"ease"> EaseCode{};
inline constexpr pravix::TextConstant<"loop"> LoopKind{};
inline constexpr pravix::TextConstant<"colourproperty"> ColourProperty{};
inline constexpr pravix::TextConstant<"space"> Space{};
inline constexpr pravix::TextConstant<"islocal"> IsLocal{};
inline constexpr pravix::TextConstant<"ignoretimescale"> IgnoreTimeScale{};
inline constexpr pravix::TextConstant<"id"> Id{};
inline constexpr pravix::TextConstant<"target"> Target{};
inline constexpr pravix::TextConstant<"name"> Name{};
inline constexpr pravix::TextConstant<"type"> Type{};
inline constexpr pravix::TextConstant<"method"> Method{};
inline constexpr pravix::TextConstant<"onstart"> OnStart{};
inline constexpr pravix::TextConstant<"onupdate"> OnUpdate{};
inline constexpr pravix::TextConstant<"oncomplete"> OnComplete{};
inline constexpr pravix::TextConstant<"params"> Params{};
inline constexpr pravix::TextConstant<"onupdateparams"> OnUpdateParams{};
inline constexpr pravix::TextConstant<"ischild"> IsChild{};
inline constexpr pravix::TextConstant<"from"> From{};
// Also the variant of a tween to an absolute target.
inline constexpr pravix::TextConstant<"to"> To{};
// Position, Rotation and Scale are also the variants of shakes and punches; Scale is a kind too.
inline constexpr pravix::TextConstant<"position"> Position{};
inline constexpr pravix::TextConstant<"rotation"> Rotation{};
inline constexpr pravix::TextConstant<"scale"> Scale{};
inline constexpr pravix::TextConstant<"x"> AxisX{};
inline constexpr pravix::TextConstant<"y"> AxisY{};
inline constexpr pravix::TextConstant<"z"> AxisZ{};
inline constexpr pravix::TextConstant<"path"> Path{};
inline constexpr pravix::TextConstant<"amount"> Amount{};
inline constexpr pravix::TextConstant<"speed"> Speed{};

// Also the kind of colour tweens and the variant of colour value tweens.
inline constexpr pravix::TextConstant<"colour"> Colour{};
inline constexpr pravix::TextConstant<"r"> ColourR{};
inline constexpr pravix::TextConstant<"g"> ColourG{};
inline constexpr pravix::TextConstant<"b"> ColourB{};
inline constexpr pravix::TextConstant<"a"> ColourA{};
inline constexpr pravix::TextConstant<"alpha"> Alpha{};
inline constexpr pravix::TextConstant<"applytochildren"> ApplyToChildren{};

inline constexpr pravix::TextConstant<"looktarget"> LookTarget{};
inline constexpr pravix::TextConstant<"up"> Up{};
// Its values are AxisX, AxisY and AxisZ.
inline constexpr pravix::TextConstant<"axis"> Axis{};

inline constexpr pravix::TextConstant<"volume"> Volume{};
inline constexpr pravix::TextConstant<"pitch"> Pitch{};
inline constexpr pravix::TextConstant<"audiosource"> AudioSource{};
inline constexpr pravix::TextConstant<"audioclip"> AudioClip{};

// Kinds.
inline constexpr pravix::TextConstant<"value"> Value{};
inline constexpr pravix::TextConstant<"move"> Move{};
inline constexpr pravix::TextConstant<"rotate"> Rotate{};
inline constexpr pravix::TextConstant<"look"> Look{};
inline constexpr pravix::TextConstant<"shake"> Shake{};
inline constexpr pravix::TextConstant<"punch"> Punch{};
inline constexpr pravix::TextConstant<"audio"> Audio{};
inline constexpr pravix::TextConstant<"oneshotaudio"> OneShotAudio{};

// Variants.
inline constexpr pravix::TextConstant<"by"> ByFactor{};
inline constexpr pravix::TextConstant<"add"> ByOffset{};
inline constexpr pravix::TextConstant<"float"> FloatValue{};
inline constexpr pravix::TextConstant<"vector2"> Vector2Value{};
inline constexpr pravix::TextConstant<"rect"> RectValue{};
inline constexpr pravix::TextConstant<"vector3"> Vector3Value{};

inline constexpr pravix::TextConstant<"joinpathfromcurrent"> JoinPathFromCurrent{};
inline constexpr pravix::TextConstant<"facealongpath"> FaceAlongPath{};
inline constexpr pravix::TextConstant<"pathlookahead"> PathLookAhead{};
inline constexpr pravix::TextConstant<"lookduration"> LookDuration{};

// How a path sketch is drawn.
inline constexpr pravix::TextConstant<"gizmos"> DrawGizmos{};
inline constexpr pravix::TextConstant<"handles"> DrawHandles{};

// The screen fader's object.
inline constexpr pravix::TextConstant<"Screen Fader"> FaderName{};

// The component's coroutines, started and stopped by these names.
inline constexpr pravix::TextConstant<"DelayRoutine"> DelayRoutineName{};
inline constexpr pravix::TextConstant<"RestartRoutine"> RestartRoutineName{};
} // namespace Game::TweenText
