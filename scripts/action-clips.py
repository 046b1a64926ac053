#!/usr/bin/env python3
"""Writes the sound clips of the battle's actions that had none, into content/Sounds/, each 22,050 Hz 16-bit mono
and shaped by a swell and a dying fall as the other clips there are, and prints the AudioClip objects and the
resource entries ("sounds/<name>") that name them, for content/Assets/Shared.tessaly and content/bundle.json.

Each clip is a tone gliding from one pitch to another, with a share of noise: a sine for a cast or a chime, half
noise for a knock or a burst, a little for a voice. The noise is seeded by the clip's name, so that a run writes
the same bytes every time. Run from the project's root; each block of clips has its objects' first id.
"""
import json
import math
import random
import struct
import wave

RATE = 22050
FOLDER = "content/Sounds"

# name (its file is the name's words joined, each capitalised), seconds, first and last pitch in Hz, share of noise.
CLIPS = [
    # The party's.
    ("revive", 0.45, 330, 660, 0.0),
    ("revive_voice_1", 0.3, 200, 280, 0.1),
    ("revive_voice_2", 0.3, 220, 300, 0.1),
    ("revive_voice_3", 0.3, 180, 260, 0.1),
    ("mark", 0.2, 700, 500, 0.2),
    ("rally_cast", 0.35, 440, 660, 0.0),
    ("rally_horn", 0.6, 220, 260, 0.05),
    ("voice_rally_1", 0.3, 210, 300, 0.1),
    ("voice_rally_2", 0.3, 230, 320, 0.1),
    ("voice_rally_3", 0.3, 190, 280, 0.1),
    ("evade", 0.15, 500, 1100, 0.6),
    ("swing_a", 0.12, 380, 850, 0.7),
    ("swing_b", 0.12, 420, 950, 0.7),
    ("bonus_lunge_a", 0.15, 350, 800, 0.6),
    ("bonus_lunge_b", 0.15, 300, 120, 0.4),
    ("bonus_lunge_c", 0.2, 500, 250, 0.3),
    ("assault_hit_1", 0.15, 280, 110, 0.5),
    ("assault_hit_2", 0.15, 300, 120, 0.5),
    ("assault_hit_3", 0.15, 260, 100, 0.5),
    ("assault_hit_4", 0.15, 320, 130, 0.5),
    ("finisher", 0.4, 180, 60, 0.5),
    ("lunge_step", 0.12, 250, 500, 0.6),
    ("swish", 0.12, 600, 1200, 0.7),
    ("heavy_swing", 0.25, 200, 500, 0.6),
    ("ally_grant", 0.3, 600, 900, 0.0),
    ("cleanse_cast", 0.35, 800, 1200, 0.1),
    ("nudge_cast", 0.2, 400, 600, 0.2),
    # The warband's and the raiders'.
    ("guard", 0.25, 250, 200, 0.2),
    ("mend", 0.35, 520, 780, 0.0),
    ("tend_cast", 0.3, 480, 720, 0.0),
    ("invigorate_cast", 0.35, 400, 800, 0.0),
    ("splash_cast_a", 0.25, 700, 350, 0.3),
    ("splash_cast_b", 0.25, 600, 300, 0.3),
    ("line_cast", 0.3, 300, 900, 0.2),
    ("burst", 0.3, 160, 50, 0.6),
    ("burst_windup", 0.35, 150, 400, 0.3),
    ("burst_impact", 0.25, 140, 50, 0.6),
    ("afflict", 0.3, 350, 200, 0.2),
    ("arrive", 0.25, 300, 600, 0.3),
    ("vanish", 0.25, 600, 250, 0.3),
    ("brief_empower", 0.25, 500, 750, 0.0),
    ("empower_cast", 0.35, 440, 880, 0.0),
    ("purge_cast", 0.35, 900, 500, 0.1),
    ("charge_cast", 0.3, 200, 450, 0.2),
    ("charge_loop", 0.5, 120, 140, 0.4),
    ("charge_land", 0.2, 150, 60, 0.5),
    ("dash_windup", 0.25, 200, 500, 0.4),
    ("dash_land", 0.2, 160, 70, 0.5),
    ("quake", 0.5, 90, 40, 0.6),
    ("slam_hit", 0.2, 150, 60, 0.5),
    ("self_primary", 0.3, 330, 500, 0.0),
    ("self_surge", 0.3, 400, 800, 0.1),
    ("rush_loop", 0.4, 130, 160, 0.5),
    ("rush_end", 0.2, 160, 60, 0.5),
    ("plain_shot", 0.15, 700, 300, 0.4),
]

# The warlord's levy and the heralds, lancers and witches it brings.
LEVY_CLIPS = [
    ("wide_summon", 0.5, 200, 420, 0.2),
    ("pack_call", 0.35, 260, 520, 0.1),
    ("pack_voice_1", 0.3, 210, 290, 0.1),
    ("pack_voice_2", 0.3, 230, 310, 0.1),
    ("pack_voice_3", 0.3, 190, 270, 0.1),
    ("pack_summon", 0.4, 180, 360, 0.3),
    ("drain", 0.35, 500, 200, 0.2),
    ("batter_cast", 0.2, 220, 90, 0.5),
    ("slash", 0.15, 450, 1000, 0.7),
    ("slash_1", 0.12, 400, 900, 0.7),
    ("slash_2", 0.12, 430, 950, 0.7),
    ("slash_3", 0.12, 370, 850, 0.7),
    ("slash_4", 0.12, 460, 1000, 0.7),
    ("self_boost", 0.3, 420, 700, 0.0),
    ("self_empower", 0.35, 360, 760, 0.0),
    ("brief_mend", 0.3, 540, 760, 0.0),
    ("grunt_1", 0.2, 160, 120, 0.2),
    ("grunt_2", 0.2, 170, 125, 0.2),
    ("grunt_3", 0.2, 150, 115, 0.2),
    ("grunt_4", 0.2, 180, 130, 0.2),
    ("shove_cast", 0.2, 300, 140, 0.4),
    ("restore_cast", 0.4, 500, 800, 0.0),
    ("mass_heal", 0.5, 440, 880, 0.05),
    ("brief_focus", 0.3, 600, 900, 0.1),
    ("firm_cast", 0.25, 240, 100, 0.5),
    ("power_strike", 0.3, 200, 70, 0.5),
    ("power_up", 0.4, 330, 660, 0.0),
    ("self_secondary", 0.35, 380, 570, 0.05),
    ("knockback_strike", 0.25, 260, 90, 0.5),
    ("quick_cast", 0.15, 500, 900, 0.5),
    ("quick_hit", 0.12, 300, 120, 0.6),
    ("smash_impact", 0.3, 140, 50, 0.6),
    ("weaken_a", 0.25, 420, 260, 0.2),
    ("weaken_b", 0.25, 380, 220, 0.2),
]

# The thrall's trample: a cry as each member it runs down is struck.
TRAMPLE_CLIPS = [
    ("hit_voice_1", 0.2, 260, 180, 0.2),
    ("hit_voice_2", 0.2, 280, 190, 0.2),
    ("hit_voice_3", 0.2, 240, 170, 0.2),
    ("hit_voice_4", 0.2, 300, 200, 0.2),
]

# The wardens a wounded herald calls and the callers they bring.
FOE_CLIPS = [
    ("ambush", 0.35, 300, 600, 0.2),
    ("blink", 0.25, 900, 400, 0.2),
    ("blink_arrival", 0.25, 400, 900, 0.2),
    ("crush", 0.3, 160, 60, 0.6),
    ("dash", 0.2, 300, 800, 0.6),
    ("drag", 0.35, 500, 200, 0.4),
    ("flank_a", 0.25, 350, 550, 0.2),
    ("flank_b", 0.25, 450, 650, 0.2),
    ("hook_pull", 0.3, 700, 300, 0.3),
    ("light_swing", 0.12, 500, 1100, 0.7),
    ("light_swing_b", 0.12, 550, 1200, 0.7),
    ("minion_call", 0.3, 280, 420, 0.1),
    ("mover_pull_a", 0.25, 600, 300, 0.3),
    ("mover_pull_b", 0.25, 500, 250, 0.3),
    ("mover_rush", 0.25, 200, 500, 0.5),
    ("mover_rush_loop", 0.4, 140, 170, 0.5),
    ("pair_summon", 0.3, 320, 640, 0.1),
    ("row_summon", 0.35, 260, 560, 0.1),
    ("scatter_summon", 0.35, 600, 300, 0.3),
    ("stomp_dash", 0.25, 180, 80, 0.6),
    ("summon_arrival", 0.25, 300, 700, 0.1),
    ("teleport_in", 0.25, 300, 900, 0.2),
    ("teleport_out", 0.25, 900, 300, 0.2),
    ("afflict_cast_a", 0.25, 480, 260, 0.3),
    ("afflict_cast_b", 0.25, 420, 220, 0.3),
    ("arc_cast_a", 0.2, 400, 900, 0.6),
    ("arc_cast_b", 0.2, 450, 1000, 0.6),
    ("area_blast", 0.4, 150, 50, 0.6),
    ("boss_voice_2", 0.4, 140, 100, 0.2),
    ("burst_cast", 0.3, 200, 500, 0.3),
    ("cleave_impact", 0.25, 180, 70, 0.6),
    ("far_knock_cast", 0.2, 240, 100, 0.5),
    ("heavy_hit", 0.25, 150, 60, 0.6),
    ("heavy_knockback", 0.3, 170, 60, 0.6),
    ("heavy_strike", 0.3, 190, 70, 0.6),
    ("heavy_swing_echo", 0.3, 220, 480, 0.6),
    ("heavy_thud", 0.3, 120, 50, 0.6),
    ("hurl_cast", 0.25, 260, 120, 0.5),
    ("knockback_sweep", 0.25, 350, 800, 0.6),
    ("long_line_b", 0.35, 300, 900, 0.2),
    ("long_line_c", 0.35, 900, 300, 0.2),
    ("push_cast", 0.2, 280, 130, 0.4),
    ("rampage_impact", 0.25, 140, 50, 0.6),
    ("rampage_roar", 0.5, 110, 80, 0.3),
    ("scatter_cast", 0.25, 600, 300, 0.4),
    ("scatter_sweep", 0.25, 400, 950, 0.6),
    ("volley", 0.35, 800, 300, 0.5),
    ("whirl_cast", 0.25, 300, 700, 0.5),
    ("whirl_close", 0.2, 700, 300, 0.5),
    ("whirl_loop", 0.4, 500, 600, 0.6),
    ("wind_up", 0.3, 150, 350, 0.3),
    ("wind_up_b", 0.3, 200, 420, 0.3),
    ("quake_windup", 0.5, 80, 160, 0.5),
    ("cells_burst", 0.3, 180, 60, 0.6),
    ("marked_sweep", 0.25, 380, 900, 0.6),
    ("minion_shout", 0.35, 240, 340, 0.15),
    ("rumble", 0.5, 70, 50, 0.6),
]

# The fourth cry of the strikes that draw one of four ("voice_1" to "voice_3" are the party's own clips).
VOICE_CLIPS = [
    ("voice_4", 0.3, 230, 170, 0.1),
]

# The actions the war hammer and the balm bag grant.
ITEM_CLIPS = [
    ("cue_a", 0.12, 600, 800, 0.1),
    ("cue_b", 0.12, 700, 900, 0.1),
    ("lunge_cast", 0.15, 300, 700, 0.5),
    ("spread_mend_cast", 0.4, 440, 880, 0.0),
    ("field_heal_cast", 0.4, 392, 784, 0.0),
    ("sacrifice_cast", 0.4, 520, 260, 0.1),
    ("launch_cast_a", 0.2, 250, 600, 0.4),
    ("launch_cast_b", 0.25, 220, 80, 0.5),
    ("shove", 0.2, 260, 110, 0.5),
    ("targeted_push", 0.2, 320, 130, 0.5),
]

# The sentinel's: its stance's closing strike and the power-down it arrives with.
SENTINEL_CLIPS = [
    ("stance_strike", 0.3, 220, 90, 0.5),
    ("power_down", 0.35, 500, 200, 0.1),
]

# The team strikes and the charges the war standard grants.
STANDARD_CLIPS = [
    ("team_clash", 0.15, 520, 300, 0.5),
    ("team_overhead", 0.3, 320, 110, 0.5),
    ("team_twin", 0.15, 450, 900, 0.6),
    ("team_twin_b", 0.25, 280, 100, 0.5),
    ("team_lunge", 0.25, 260, 700, 0.5),
    ("team_drop", 0.3, 600, 150, 0.4),
    ("team_drop_b", 0.3, 160, 60, 0.6),
    ("charge_up_b", 0.4, 180, 520, 0.2),
    ("release", 0.35, 500, 200, 0.3),
    ("release_blast", 0.4, 140, 50, 0.6),
]

# The ranged supporter's throw, one of four cries, and its flight (the standard's stance strike plays the
# sentinel's clip).
THROW_CLIPS = [
    ("throw_1", 0.15, 300, 600, 0.4),
    ("throw_2", 0.15, 330, 660, 0.4),
    ("throw_3", 0.15, 270, 560, 0.4),
    ("throw_4", 0.15, 360, 720, 0.4),
    ("flight", 0.3, 900, 500, 0.5),
]

# The hexlord's and its wisps': a banished wisp's return, the horde's and the quake's casts, the orb's, and the
# boss voices its afflictions roll besides the one there was.
HEXLORD_CLIPS = [
    ("return", 0.3, 300, 600, 0.2),
    ("horde_summon", 0.45, 160, 320, 0.3),
    ("quake_summon", 0.4, 200, 90, 0.4),
    ("orb_cast", 0.35, 520, 780, 0.0),
    ("boss_voice_1", 0.4, 150, 105, 0.2),
    ("boss_voice_3", 0.4, 130, 95, 0.2),
    ("boss_voice_4", 0.4, 160, 110, 0.2),
]

# The barrage's channel, the brisk jab, the blink's two halves and the plain blow the wyrm horn grants.
HORN_CLIPS = [
    ("barrage_channel", 1.0, 90, 140, 0.5),
    ("brisk_cast", 0.12, 450, 950, 0.6),
    ("blink_out", 0.25, 900, 300, 0.2),
    ("blink_in", 0.25, 300, 900, 0.2),
    ("basic_strike", 0.2, 300, 120, 0.5),
]

# The powder crate's blast as it falls.
BLAST_CLIPS = [
    ("death_blast", 0.6, 140, 40, 0.7),
]

# The turn order's answer to a press on an entry: a rising chime as the turn goes to that member, a dull falling
# knock when it cannot.
TURN_CLIPS = [
    ("turn_accept", 0.18, 660, 990, 0.0),
    ("turn_refuse", 0.2, 260, 180, 0.4),
]

# The leap a member takes from an ally standing ready: a short rush of air rising as it springs.
LAUNCH_CLIPS = [
    ("support_launch", 0.25, 250, 650, 0.5),
]

BLOCKS = [
    (76100, CLIPS),
    (78400, LEVY_CLIPS),
    (78520, TRAMPLE_CLIPS),
    (79900, FOE_CLIPS),
    (80450, ITEM_CLIPS),
    (80510, VOICE_CLIPS),
    (81700, SENTINEL_CLIPS),
    (82450, STANDARD_CLIPS),
    (82461, THROW_CLIPS),
    (83450, HORN_CLIPS),
    (84450, LAUNCH_CLIPS),
    (83950, HEXLORD_CLIPS),
    (94502, BLAST_CLIPS),
    (96010, TURN_CLIPS),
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


for first_id, clips in BLOCKS:
    for offset, (name, seconds, start, end, noise) in enumerate(clips):
        file = "".join(word.capitalize() for word in name.split("_")) + ".wav"
        write("%s/%s" % (FOLDER, file), samples(name, seconds, start, end, noise))
        clip_id = first_id + offset
        print(json.dumps({"class": "AudioClip", "id": clip_id, "source": "Sounds/" + file, "fields": {"m_Name": name}}))
        print(json.dumps({"first": "sounds/" + name, "second": {"m_FileID": 1, "m_PathID": clip_id}}))
