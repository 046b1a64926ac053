#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/GenericMixerPlayable.h"
#include "managed/engine/Playable.h"

// The native side of the playable handles scripts hold, over the director's graph. Every call but the
// validity test, the cast and the creation raises for a default, null or stale handle; what a node's lock
// bits refuse is logged and changes nothing.

using ManagedPlayable = TessalyEngine::Experimental::Director::Playable;

bool PlayableIsValidInternal(ManagedPlayable* handle);
int32_t PlayableGetPlayStateInternal(ManagedPlayable* handle);
void PlayableSetPlayStateInternal(ManagedPlayable* handle, int32_t state);
double PlayableGetTimeInternal(ManagedPlayable* handle);
void PlayableSetTimeInternal(ManagedPlayable* handle, double time);
double PlayableGetDurationInternal(ManagedPlayable* handle);
void PlayableSetDurationInternal(ManagedPlayable* handle, double duration);
int32_t PlayableGetInputCountInternal(ManagedPlayable* handle);
int32_t PlayableGetOutputCountInternal(ManagedPlayable* handle);
// The port's source, or the null handle for a free port or an index outside the ports.
void PlayableGetInputInternal(ManagedPlayable* handle, int32_t index, ManagedPlayable* input);
void PlayableGetOutputInternal(ManagedPlayable* handle, int32_t index, ManagedPlayable* output);
// A negative weight or an index outside the inputs is ignored; NaN is stored.
void PlayableSetInputWeightFromIndexInternal(ManagedPlayable* handle, int32_t index, float weight);
// 0 outside the inputs.
float PlayableGetInputWeightInternal(ManagedPlayable* handle, int32_t index);

// Null for a stale version; raises for a node of another class.
pravix::Object* PlayablesCastToInternal(pravix::Object* type, intptr_t node, int32_t version);
void PlayablesInternalDestroy(ManagedPlayable* handle);
// A source that is null (not default) connects nothing to the port.
bool PlayablesConnectInternal(ManagedPlayable* source, ManagedPlayable* target, int32_t sourceOutputPort,
                              int32_t targetInputPort);
void PlayablesDisconnectInternal(ManagedPlayable* target, int32_t inputPort);
void GenericMixerPlayableInternalCreate(TessalyEngine::Experimental::Director::GenericMixerPlayable* mixer);
