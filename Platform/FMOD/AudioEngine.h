#pragma once
// The audio engine's whole interface: System, Sound, Channel, ChannelGroup and DSP, memory set-up and
// the result codes.
//
// What the engine does with its channels:
// - Pan law. A mono sound into a stereo output goes to the left at cos((pan + 1) π/4) and to the right
//   at sin((pan + 1) π/4): pan -1 is all left, 1 all right, 0 is 1/√2 on each side. A sound of two or
//   more channels is balanced instead: its even channels go left, its odd ones right, each side at
//   1 until the pan leaves it (left at 1 - pan for pan > 0, right at 1 + pan for pan < 0), both sides
//   divided by the number of channels each side gets. A mono output takes the mean of a sound's
//   channels and ignores the pan.
// - 3D. A channel in kMode3D is placed against listener 0: its distance d from the listener gives its
//   3D gain, the roll-off callback's answer when one is set (called once per block on the mixer
//   thread), else min / (min + rolloff scale × (d' - min)) with d' = d kept within min..max; a cone
//   narrower than 360° lowers it towards its outside volume. Its 3D pan is the sine of its angle to
//   the listener's right (up × forward), 0 at distance 0; spread s narrows it to pan × (1 - s / 360).
// - Pan level p blends the two: gain = volume × ((1 - p) + p × 3D gain) and
//   pan = (1 - p) × 2D pan + p × 3D pan. A 2D channel uses its volume and 2D pan alone.
// - Doppler: a 3D channel's frequency is multiplied by (c + k·vl) / (c + k·vs), with c = 340 × distance
//   factor, k = Doppler scale × the channel's Doppler level and vl, vs the listener's and the channel's
//   velocities along the line from the listener to the channel.
// - Resampling is linear: each output sample is the sound at position p, interpolated between frames
//   floor(p) and the next (the loop start after the loop end; silence after the last frame), and p
//   moves by frequency / output rate per sample, backward for a negative frequency. A looping channel
//   continues at the loop start after the loop end (going forward) or at the loop end before the loop
//   start (going backward); any other channel ends when p leaves the sound.
// - Voices: init's count of voices play at once (playSound answers kErrChannelAlloc beyond it); of the
//   playing, unpaused voices only the software channel count are mixed, chosen by priority, then by
//   audibility (gain × the groups' volumes × the group's audibility factor), then by age; the others
//   run silent, their positions moving.
// - Time: the DSP clock counts the samples mixed. A start delay at tick T makes T the first sample a
//   channel plays, an end delay at T ends it there, a pause delay at T pauses it there until
//   setPaused(false).
// - The graph: the output unit's inputs are the master group's head and the unit "SFX Reverb". There
//   are no reverb zones, so that unit has nothing to add; channels' reverb properties are only kept.
#include "Platform/FMOD/Channel.h"
#include "Platform/FMOD/ChannelGroup.h"
#include "Platform/FMOD/DSP.h"
#include "Platform/FMOD/Memory.h"
#include "Platform/FMOD/Sound.h"
#include "Platform/FMOD/System.h"
#include "Platform/FMOD/Types.h"
