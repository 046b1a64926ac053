#!/usr/bin/env python3
"""Writes the sound clips of the battle's actions that had none, into content/Sounds/, each 22,050 Hz 16-bit mono
and shaped by a swell and a dying fall as the other clips there are, and prints the AudioClip objects and the
resource entries ("sounds/<name>") that name them, for content/Assets/Shared.tessaly and content/bundle.json.

Each clip is a tone gliding from one pitch to another, with a share of noise: a sine for a cast or a chime, half
noise for a knock or a burst, a little for a voice. The noise is seeded by the clip's name, so that a run writes
the same bytes every time. Run from the project's root with the first id of the clips' objects.
"""
import json
import math
import random
import struct
import sys
import wave

RATE = 22050
FOLDER = "content/Sounds"

# name, file, seconds, first and last pitch in Hz, share of noise.
CLIPS = [
]


def samples(name, seconds, start, end, noise):
    count = int(RATE * seconds)
    rng = random.Random(name)
    phase = 0.0
    out = []
    for i in range(count):
        t = i / count
        phase += 2 * math.pi * (start + (end - start) * t) / RATE
        tone = math.sin(phase)
        value = (1 - noise) * tone + noise * rng.uniform(-1, 1)
        # A swell over the first tenth, then a fall to nothing.
        envelope = min(1.0, t / 0.1) * (1 - t) ** 1.5
        out.append(int(max(-1.0, min(1.0, 0.5 * value * envelope)) * 32767))
    return out


def write(path, values):
    with wave.open(path, "wb") as clip:
        clip.setnchannels(1)
        clip.setsampwidth(2)
        clip.setframerate(RATE)
        clip.writeframes(struct.pack("<%dh" % len(values), *values))


first_id = int(sys.argv[1])
for offset, (name, file, seconds, start, end, noise) in enumerate(CLIPS):
    write("%s/%s" % (FOLDER, file), samples(name, seconds, start, end, noise))
    clip_id = first_id + offset
    print(json.dumps({"class": "AudioClip", "id": clip_id, "source": "Sounds/" + file, "fields": {"m_Name": name}}))
    print(json.dumps({"first": "sounds/" + name, "second": {"m_FileID": 1, "m_PathID": clip_id}}))
