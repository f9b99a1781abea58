#!/usr/bin/env python3
"""Synthesiser for the game's sounds: writes every effect clip and music track to content/sounds/.

Regenerate (from the repository root):

    python3 tools/sound/synth.py            # writes content/sounds/ (effects .wav, music .ogg) and a level report
    python3 tools/sound/synth.py --check    # renders and checks only, writes nothing

Python 3 standard library only. Every random choice comes from one generator with a fixed seed, so
a run always writes the same bytes. Effects are 22050 Hz, music 16000 Hz (pads and soft melodies
lose nothing there and the tracks stay small); all mono 16-bit PCM, peaks normalised to -3 dBFS.

An effect's file is named after its AudioEffect member ("Click.wav"); the track names are the ones
AudioManager lists in BgClip and CeBgClip. Music tracks are a whole number of bars with the note and
reverb tails folded back to the start, so each one also loops without a seam.

Since nobody listens to a build, every clip is checked on the way out: no NaN, no clipping, no DC
offset, a sensible level (RMS) and no click at either end.
"""

import math
import os
import random
import struct
import sys
import subprocess
import wave

EFFECT_RATE = 22050
MUSIC_RATE = 16000
PEAK_DBFS = -3.0
SEED = 20261223

OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "sounds")

rng = random.Random(SEED)
TAU = 2.0 * math.pi


def midi(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


# ---------------------------------------------------------------- building blocks


def buffer(seconds, rate):
    return [0.0] * int(seconds * rate)


def mix(dest, src, at_seconds, rate, gain=1.0, wrap=False):
    """Adds src into dest from a time on; with wrap, what runs past the end comes in at the start."""
    start = int(at_seconds * rate)
    n = len(dest)
    for i, v in enumerate(src):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dest[j] += v * gain


def envelope(n, rate, attack, decay, sustain=0.0, hold=0.0, release=0.05):
    """Attack to 1, exponential fall towards sustain (time constant decay), release at the end."""
    out = [0.0] * n
    a = max(1, int(attack * rate))
    h = int(hold * rate)
    r = max(1, int(release * rate))
    for i in range(n):
        if i < a:
            e = 0.5 - 0.5 * math.cos(math.pi * i / a)
        elif i < a + h:
            e = 1.0
        else:
            t = (i - a - h) / rate
            e = sustain + (1.0 - sustain) * math.exp(-t / decay)
        left = n - i
        if left < r:
            e *= left / r
        out[i] = e
    return out


def partials(freq, seconds, rate, recipe, decay_of=None, detune_cents=0.0, vibrato=0.0):
    """Additive tone: recipe is [(ratio, amplitude)]; decay_of(ratio) gives each partial its own decay
    time (higher partials die sooner, as a struck or plucked string's do)."""
    n = int(seconds * rate)
    out = [0.0] * n
    det = 2.0 ** (detune_cents / 1200.0)
    for ratio, amp in recipe:
        f = freq * ratio * det
        if f >= rate * 0.45:
            continue
        w = TAU * f / rate
        tau = decay_of(ratio) if decay_of else None
        k = math.exp(-1.0 / (tau * rate)) if tau else 1.0
        g = amp
        phase = rng.random() * TAU
        if vibrato:
            for i in range(n):
                out[i] += g * math.sin(phase + w * i + vibrato * math.sin(TAU * 5.0 * i / rate))
                g *= k
        else:
            # Rotating phasor: one multiply-add per sample instead of a sine call.
            c, s = math.cos(w), math.sin(w)
            x, y = math.cos(phase), math.sin(phase)
            for i in range(n):
                out[i] += g * y
                x, y = x * c - y * s, x * s + y * c
                g *= k
    return out


def fm(freq, seconds, rate, ratio, index, index_decay, amp_decay, attack=0.003):
    """Two-operator FM: a bell or an electric piano, depending on ratio and index."""
    n = int(seconds * rate)
    out = [0.0] * n
    wc = TAU * freq / rate
    wm = TAU * freq * ratio / rate
    a = max(1, int(attack * rate))
    for i in range(n):
        t = i / rate
        ind = index * math.exp(-t / index_decay)
        env = math.exp(-t / amp_decay) * (min(1.0, i / a))
        out[i] = env * math.sin(wc * i + ind * math.sin(wm * i))
    return out


def noise(seconds, rate):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * rate))]


def svf(signal, rate, cutoff, q=0.7, mode="band"):
    """State-variable filter; cutoff is a number or a function of time in seconds."""
    low = band = 0.0
    out = [0.0] * len(signal)
    damp = 1.0 / q
    fixed = not callable(cutoff)
    f = 2.0 * math.sin(math.pi * min(cutoff, rate * 0.2) / rate) if fixed else 0.0
    for i, x in enumerate(signal):
        if not fixed:
            f = 2.0 * math.sin(math.pi * min(cutoff(i / rate), rate * 0.2) / rate)
        low += f * band
        high = x - low - damp * band
        band += f * high
        out[i] = band if mode == "band" else low if mode == "low" else high
    return out


def lowpass(signal, rate, cutoff):
    k = 1.0 - math.exp(-TAU * cutoff / rate)
    y = 0.0
    out = [0.0] * len(signal)
    for i, x in enumerate(signal):
        y += k * (x - y)
        out[i] = y
    return out


def times(signal, env):
    return [a * b for a, b in zip(signal, env)]


def reverb(signal, rate, mix_level=0.25, room=0.78, passes=1):
    """A small Schroeder room (four combs, two all-passes). With passes=2 the signal runs through
    twice and the second pass is kept: the reverb of a loop then rings over its own start."""
    scale = rate / 22050.0
    combs = [int(d * scale) for d in (1116, 1188, 1277, 1356)]
    alls = [int(d * scale) for d in (556, 441)]
    n = len(signal)
    wet = [0.0] * n
    for d in combs:
        line = [0.0] * d
        idx = 0
        damp_state = 0.0
        for p in range(passes):
            for i in range(n):
                y = line[idx]
                damp_state = y * 0.7 + damp_state * 0.3
                line[idx] = signal[i] + damp_state * room
                idx = idx + 1 if idx + 1 < d else 0
                if p == passes - 1:
                    wet[i] += y * 0.25
    for d in alls:
        line = [0.0] * d
        idx = 0
        out = [0.0] * n
        for p in range(passes):
            for i in range(n):
                b = line[idx]
                x = wet[i]
                line[idx] = x + b * 0.5
                idx = idx + 1 if idx + 1 < d else 0
                if p == passes - 1:
                    out[i] = b - x * 0.5
        wet = out
    return [x * (1.0 - mix_level) + w * mix_level for x, w in zip(signal, wet)]


# ---------------------------------------------------------------- instruments


def soft_pluck(freq, seconds, rate, brightness=1.0):
    recipe = [(n, 1.0 / n ** 1.3) for n in range(1, 8)]
    out = partials(freq, seconds, rate, recipe, decay_of=lambda r: 0.9 / (1.0 + 0.9 * r * brightness))
    return times(out, envelope(len(out), rate, 0.004, 10.0, 1.0, release=0.04))


def bell(freq, seconds, rate, decay=0.7):
    """Additive rather than FM, so partials past the Nyquist frequency are simply left out instead
    of folding back as alias tones on high notes."""
    recipe = [(1.0, 1.0), (2.0, 0.45), (3.0, 0.22), (4.16, 0.16), (5.43, 0.09), (6.79, 0.05)]
    out = partials(freq, seconds, rate, recipe, decay_of=lambda r: decay / r ** 0.7)
    return times(out, envelope(len(out), rate, 0.002, 10.0, 1.0, release=0.03))


def epiano(freq, seconds, rate, decay=0.9):
    body = fm(freq, seconds, rate, ratio=1.0, index=1.6, index_decay=0.35, amp_decay=decay)
    if freq * 9.0 > rate * 0.45:  # the tine's sidebands would fold back
        return body
    tine = fm(freq, seconds, rate, ratio=7.0, index=0.8, index_decay=0.05, amp_decay=0.08)
    return [a + 0.2 * b for a, b in zip(body, tine)]


def marimba(freq, seconds, rate):
    recipe = [(1.0, 1.0), (3.93, 0.25), (9.2, 0.06)]
    out = partials(freq, seconds, rate, recipe, decay_of=lambda r: 0.45 / r ** 0.8)
    return times(out, envelope(len(out), rate, 0.002, 10.0, 1.0, release=0.03))


def pad(freqs, seconds, rate, attack=0.6, release=0.9, brightness=0.6):
    """Warm chord: each note two slightly detuned soft saws, slow swell."""
    n = int(seconds * rate)
    out = [0.0] * n
    recipe = [(h, brightness ** (h - 1) / h) for h in range(1, 7)]
    for f in freqs:
        for cents in (-7.0, 6.0):
            voice = partials(f, seconds, rate, recipe, detune_cents=cents)
            for i in range(n):
                out[i] += voice[i]
    env = envelope(n, rate, attack, 10.0, 1.0, release=release)
    return times(lowpass(out, rate, 2200.0), env)


def bass(freq, seconds, rate):
    recipe = [(1.0, 1.0), (2.0, 0.35), (3.0, 0.1)]
    out = partials(freq, seconds, rate, recipe, decay_of=lambda r: 1.2 / r)
    return times(out, envelope(len(out), rate, 0.01, 10.0, 1.0, release=0.12))


def kick(rate, gain=1.0):
    n = int(0.28 * rate)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / rate
        f = 45.0 + 90.0 * math.exp(-t / 0.03)
        phase += TAU * f / rate
        out[i] = gain * math.sin(phase) * math.exp(-t / 0.09) * min(1.0, i / 20.0)
    return out


def shaker(rate, length=0.07):
    hiss = svf(noise(length, rate), rate, 5500.0, q=0.9, mode="band")
    return times(hiss, envelope(len(hiss), rate, 0.006, 0.02, release=0.01))


def wood_knock(freq, rate, decay=0.06):
    """Modal wood: a few inharmonic modes that die quickly."""
    recipe = [(1.0, 1.0), (2.76, 0.5), (5.4, 0.25), (8.9, 0.1)]
    body = partials(freq, decay * 6, rate, recipe, decay_of=lambda r: decay / r ** 0.5)
    tap = svf(noise(0.01, rate), rate, freq * 4, q=1.2)
    mix(body, tap, 0.0, rate, 0.4)
    return times(body, envelope(len(body), rate, 0.001, 10.0, 1.0, release=0.01))


# ---------------------------------------------------------------- effects

R = EFFECT_RATE
C4, D4, E4, F4, G4, A4, B4 = 60, 62, 64, 65, 67, 69, 71
C5, D5, E5, G5, A5, C6, E6, G6 = 72, 74, 76, 79, 81, 84, 88, 91


def arpeggio(notes, step, voice, seconds, tail, gains=None):
    out = buffer(seconds, R)
    for k, note in enumerate(notes):
        g = gains[k] if gains else 1.0
        mix(out, voice(midi(note), tail), k * step, R, g)
    return out


def sparkle(seconds, count, low=84, high=100, gain=0.3):
    out = buffer(seconds, R)
    for _ in range(count):
        note = rng.randint(low, high)
        mix(out, bell(midi(note), 0.35, R, decay=0.08), rng.uniform(0.0, seconds - 0.36), R,
            gain * rng.uniform(0.5, 1.0))
    return out


def fx_click():
    out = partials(1500.0, 0.06, R, [(1.0, 1.0), (2.3, 0.4)], decay_of=lambda r: 0.012 / r)
    tap = svf(noise(0.01, R), R, 3000.0, q=1.0)
    mix(out, tap, 0.0, R, 0.3)
    return out


def fx_dialog_in():
    whoosh = svf(noise(0.35, R), R, lambda t: 400.0 + 3000.0 * (t / 0.35) ** 1.5, q=1.5)
    whoosh = times(whoosh, envelope(len(whoosh), R, 0.2, 0.08, release=0.1))
    out = buffer(0.9, R)
    mix(out, whoosh, 0.0, R, 0.6)
    mix(out, bell(midi(E6), 0.6, R, decay=0.25), 0.22, R, 0.5)
    mix(out, bell(midi(A5), 0.6, R, decay=0.3), 0.25, R, 0.35)
    return out


def fx_right():
    return arpeggio([C5, E5, G5, C6], 0.07, lambda f, s: soft_pluck(f, s, R, 0.5), 0.75, 0.5,
                    [0.8, 0.85, 0.9, 1.0])


def fx_wrong():
    def voice(f, s):
        tone = partials(f, s, R, [(1, 1.0), (3, 0.3), (5, 0.12)], decay_of=lambda r: 0.35 / r ** 0.5)
        return times(lowpass(tone, R, 900.0), envelope(len(tone), R, 0.02, 10.0, 1.0, release=0.1))
    return arpeggio([E4 - 12 + 3, C4 - 12 + 3], 0.16, voice, 0.7, 0.5)  # G3 then D#3: a soft "uh-oh"


def fx_account():
    out = buffer(1.1, R)
    for k in range(8):
        mix(out, soft_pluck(midi(C5 + [0, 2, 4, 7][k % 4] + 12 * (k // 4)), 0.15, R, 1.2), k * 0.06, R, 0.5)
    mix(out, bell(midi(C6), 0.6, R, decay=0.35), 0.5, R, 0.8)
    mix(out, bell(midi(G6), 0.6, R, decay=0.3), 0.5, R, 0.35)
    return out


def fx_diamond():
    out = buffer(0.6, R)
    mix(out, partials(midi(83), 0.08, R, [(1, 1.0), (2, 0.2)]), 0.0, R, 0.5)
    tail = partials(midi(88), 0.5, R, [(1, 1.0), (2, 0.25), (3, 0.08)], decay_of=lambda r: 0.15 / r)
    mix(out, times(tail, envelope(len(tail), R, 0.002, 10, 1.0, release=0.05)), 0.08, R, 0.55)
    mix(out, sparkle(0.6, 6, 96, 104, 0.15), 0.0, R)
    out[:int(0.08 * R)] = times(out[:int(0.08 * R)], envelope(int(0.08 * R), R, 0.002, 10, 1.0, release=0.005))
    return out


def swish(seconds, f0, f1):
    hiss = svf(noise(seconds, R), R, lambda t: f0 + (f1 - f0) * t / seconds, q=2.0)
    return times(hiss, envelope(len(hiss), R, seconds * 0.4, seconds * 0.2, release=seconds * 0.3))


def fx_card_open():
    out = buffer(0.3, R)
    mix(out, swish(0.14, 1200.0, 4200.0), 0.0, R, 0.8)
    mix(out, wood_knock(900.0, R, 0.03), 0.12, R, 0.35)
    return out


def fx_card_close():
    out = buffer(0.3, R)
    mix(out, swish(0.14, 3800.0, 900.0), 0.0, R, 0.8)
    mix(out, wood_knock(320.0, R, 0.04), 0.13, R, 0.5)
    return out


def fx_receive_reward():
    notes = [C5, D5, E5, G5, A5, C6, E6]
    out = arpeggio(notes, 0.06, lambda f, s: bell(f, s, R, 0.45), 1.2, 0.7)
    mix(out, sparkle(1.2, 10, 90, 102, 0.12), 0.15, R)
    return out


def fx_wheel():
    out = buffer(1.8, R)
    t = 0.0
    gap = 0.045
    while t < 1.6:
        mix(out, wood_knock(1800.0, R, 0.008), t, R, 0.7)
        mix(out, fx_click(), t, R, 0.25)
        t += gap
        gap *= 1.07  # the pointer slows as the wheel runs down
    return out


def brass(freq, seconds):
    n = int(seconds * R)
    recipe = [(h, 1.0 / h) for h in range(1, 9)]
    tone = partials(freq, seconds, R, recipe, detune_cents=3.0, vibrato=0.003)
    tone2 = partials(freq, seconds, R, recipe, detune_cents=-4.0)
    tone = [a + b for a, b in zip(tone, tone2)]
    tone = svf(tone, R, lambda t: 900.0 + 2600.0 * min(1.0, t / 0.06) * math.exp(-t / 0.6), q=0.8, mode="low")
    return times(tone, envelope(n, R, 0.03, 0.5, 0.6, release=0.12))


def fanfare(notes, step, final_len, with_sparkle=True):
    total = step * (len(notes) - 1) + final_len + 0.1
    out = buffer(total, R)
    for k, note in enumerate(notes[:-1]):
        mix(out, brass(midi(note), step * 0.95), k * step, R, 0.7)
    last = (len(notes) - 1) * step
    for note in (notes[-1], notes[-1] - 5, notes[-1] - 8):  # the final chord
        mix(out, brass(midi(note), final_len), last, R, 0.5)
    if with_sparkle:
        mix(out, sparkle(final_len, 10, 88, 100, 0.1), last, R)
    return reverb(out, R, 0.18, 0.7)


def fx_wheel_reward():
    return fanfare([G4, C5, E5, G5], 0.12, 0.9)


def fx_infinite_right():
    return arpeggio([E5, A5], 0.06, lambda f, s: soft_pluck(f, s, R, 0.6), 0.35, 0.28)


def fx_infinite_wrong():
    def voice(f, s):
        tone = partials(f, s, R, [(1, 1.0), (2, 0.5), (3, 0.3), (4, 0.15)], decay_of=lambda r: 0.2)
        return times(lowpass(tone, R, 700.0), envelope(len(tone), R, 0.01, 10, 1.0, release=0.08))
    return arpeggio([50, 45], 0.11, voice, 0.4, 0.28)


def fx_infinite_add_life():
    out = buffer(0.7, R)
    n = int(0.35 * R)
    phase = 0.0
    rise = [0.0] * n
    for i in range(n):
        t = i / R
        phase += TAU * (500.0 + 1400.0 * (t / 0.35) ** 2) / R
        rise[i] = math.sin(phase) * 0.5 + 0.15 * math.sin(2 * phase)
    mix(out, times(rise, envelope(n, R, 0.05, 10, 1.0, release=0.08)), 0.0, R, 0.45)
    mix(out, bell(midi(C6), 0.35, R, 0.2), 0.3, R, 0.6)
    mix(out, bell(midi(G6), 0.35, R, 0.2), 0.36, R, 0.45)
    return out


def fx_infinite_over():
    return reverb(arpeggio([G4, E4, C4, 55], 0.22, lambda f, s: epiano(f, s, R, 0.5), 1.6, 0.9,
                           [0.8, 0.75, 0.7, 0.9]), R, 0.25)


def fx_infinite_high():
    out = fanfare([C5, E5, G5, C6], 0.1, 0.8)
    return out


def fx_treasure_box():
    out = buffer(1.2, R)
    creak = svf(noise(0.3, R), R, lambda t: 260.0 + 180.0 * math.sin(TAU * 9.0 * t), q=6.0)
    mix(out, times(creak, envelope(len(creak), R, 0.08, 0.15, 0.4, release=0.08)), 0.0, R, 0.8)
    mix(out, wood_knock(180.0, R, 0.09), 0.28, R, 0.9)
    mix(out, wood_knock(240.0, R, 0.06), 0.31, R, 0.5)
    mix(out, arpeggio([G5, C6, E6], 0.05, lambda f, s: bell(f, s, R, 0.35), 0.8, 0.6), 0.4, R, 0.4)
    mix(out, sparkle(0.8, 8, 92, 104, 0.1), 0.4, R)
    return out


def fx_puzzle_success():
    out = buffer(1.9, R)
    mix(out, fanfare([C5, E5, G5, E5, C6], 0.11, 1.2, with_sparkle=False), 0.0, R)
    mix(out, sparkle(1.4, 14, 90, 104, 0.1), 0.45, R)
    return out


EFFECTS = [
    ("Click", fx_click), ("DialogIn", fx_dialog_in), ("Right", fx_right), ("Wrong", fx_wrong),
    ("Account", fx_account), ("Diamond", fx_diamond), ("CardOpen", fx_card_open),
    ("CardClose", fx_card_close), ("ReceiveReward", fx_receive_reward), ("Wheel", fx_wheel),
    ("WheelReward", fx_wheel_reward), ("InfiniteRight", fx_infinite_right),
    ("InfiniteWrong", fx_infinite_wrong), ("InfiniteAddLife", fx_infinite_add_life),
    ("InfiniteOver", fx_infinite_over), ("InfiniteHigh", fx_infinite_high),
    ("TreasureBox", fx_treasure_box), ("PuzzleSuccess", fx_puzzle_success),
]

# The faith panel's clips ("Faith" + FaithAudioType member). Rendered after everything else, so the
# clips above come out byte for byte as before.


def fx_faith_tap():
    out = partials(1100.0, 0.08, R, [(1.0, 1.0), (2.0, 0.25)], decay_of=lambda r: 0.02 / r)
    mix(out, svf(noise(0.012, R), R, 2400.0, q=1.2), 0.0, R, 0.2)
    return out


def fx_faith_pop_click():
    # A bubble popping: a quick upward blip and a puff of air.
    out = buffer(0.14, R)
    phase = 0.0
    for i in range(len(out)):
        t = i / R
        phase += TAU * (500.0 + 2200.0 * min(t / 0.05, 1.0)) / R
        out[i] = math.sin(phase) * math.exp(-t / 0.03)
    puff = svf(noise(0.04, R), R, 4000.0, q=0.8)
    mix(out, times(puff, envelope(len(puff), R, 0.002, 0.01)), 0.0, R, 0.35)
    return out


def fx_faith_pop_fly():
    whoosh = svf(noise(0.32, R), R, lambda t: 800.0 + 2600.0 * (t / 0.32), q=2.0)
    out = times(whoosh, envelope(len(whoosh), R, 0.12, 0.1, release=0.08))
    mix(out, bell(midi(A5 + 12), 0.3, R, decay=0.12), 0.22, R, 0.3)
    return out


def fx_faith_box_open():
    out = buffer(1.0, R)
    mix(out, wood_knock(220.0, R, 0.07), 0.0, R, 0.8)
    mix(out, arpeggio([C6, E6, G6, C6 + 12], 0.06, lambda f, s: bell(f, s, R, 0.3), 0.8, 0.6), 0.08, R, 0.5)
    mix(out, sparkle(0.7, 8, 90, 104, 0.1), 0.15, R)
    return out


def fx_faith_card_got():
    return reverb(arpeggio([G5, C6, E6, G6], 0.09, lambda f, s: bell(f, s, R, 0.6), 1.3, 0.9,
                           [0.7, 0.75, 0.85, 1.0]), R, 0.3)


def fx_faith_tree_click():
    out = buffer(0.3, R)
    mix(out, wood_knock(300.0, R, 0.05), 0.0, R, 0.9)
    leaves = svf(noise(0.25, R), R, 3500.0, q=0.7)
    mix(out, times(leaves, envelope(len(leaves), R, 0.03, 0.06)), 0.01, R, 0.25)
    return out


def fx_faith_tree_level_up():
    out = buffer(1.8, R)
    mix(out, pad([midi(C4), midi(E4), midi(G4)], 1.6, R, attack=0.15, release=0.6, brightness=0.7), 0.0, R, 0.5)
    mix(out, arpeggio([C5, E5, G5, C6, E6], 0.08, lambda f, s: bell(f, s, R, 0.5), 1.3, 0.8), 0.1, R, 0.55)
    mix(out, sparkle(1.2, 12, 88, 104, 0.1), 0.4, R)
    return reverb(out, R, 0.25)


def fx_faith_card_collect():
    swoop = svf(noise(0.5, R), R, lambda t: 3000.0 - 2200.0 * (t / 0.5), q=2.5)
    out = buffer(0.8, R)
    mix(out, times(swoop, envelope(len(swoop), R, 0.05, 0.2, release=0.1)), 0.0, R, 0.5)
    mix(out, bell(midi(E6), 0.4, R, decay=0.2), 0.45, R, 0.45)
    return out


FAITH_EFFECTS = [
    ("FaithTap", fx_faith_tap), ("FaithPopFly", fx_faith_pop_fly), ("FaithBoxOpen", fx_faith_box_open),
    ("FaithCardGot", fx_faith_card_got), ("FaithPopClick", fx_faith_pop_click),
    ("FaithTreeClick", fx_faith_tree_click), ("FaithTreeLevelUp", fx_faith_tree_level_up),
    ("FaithCardCollect", fx_faith_card_collect),
]

# ---------------------------------------------------------------- music

MAJOR_PENTATONIC = [0, 2, 4, 7, 9]

# Chords as semitones above the key's root: I, ii, iii, IV, V, vi.
CHORDS = {"I": [0, 4, 7], "ii": [2, 5, 9], "iii": [4, 7, 11], "IV": [5, 9, 12], "V": [7, 11, 14],
          "vi": [9, 12, 16], "Isus": [0, 5, 7]}

CALM_RHYTHMS = [[1, 1, 2], [2, 1, 1], [1.5, 0.5, 2], [1, 1, 1, 1], [3, 1], [0.5, 0.5, 1, 2]]
DRIVING_RHYTHMS = [[0.5, 0.5, 1, 0.5, 0.5, 1], [1, 0.5, 0.5, 1, 1], [0.5, 0.5, 0.5, 0.5, 2],
                   [1.5, 0.5, 1, 1], [1, 1, 0.5, 0.5, 1]]


def scale_notes(root, low, high):
    return [n for n in range(low, high + 1) if (n - root) % 12 in MAJOR_PENTATONIC]


def write_melody(root, progression, rhythms, low, high):
    """A phrase of four bars and its answer: same rhythm, the answer ends home on the root."""
    notes = scale_notes(root, low, high)
    events = []  # (beat, length, midi)
    current = notes[len(notes) // 2]
    half = len(progression) // 2
    bar_rhythms = [rng.choice(rhythms) for _ in range(half)]
    for bar, chord in enumerate(progression):
        rhythm = bar_rhythms[bar % half]
        chord_pcs = {(root + c) % 12 for c in CHORDS[chord]}
        beat = 0.0
        last_bar = bar == len(progression) - 1
        for k, length in enumerate(rhythm):
            if last_bar and k == len(rhythm) - 1:
                targets = [n for n in notes if n % 12 == root % 12]
            elif beat in (0.0, 2.0):
                targets = [n for n in notes if n % 12 in chord_pcs] or notes
            else:
                targets = [n for n in notes if abs(n - current) <= 4 and n != current] or notes
            current = min(targets, key=lambda n: abs(n - current) + rng.uniform(0.0, 3.5))
            if rng.random() > 0.12 or beat == 0.0:  # a few rests let it breathe
                events.append((bar * 4 + beat, length, current))
            beat += length
    return events


def render_track(recipe):
    rate = MUSIC_RATE
    beat = 60.0 / recipe["tempo"]
    progression = recipe["progression"]
    seconds = len(progression) * 4 * beat
    n = int(round(seconds * rate))
    root = recipe["root"]

    pads = [0.0] * n
    for bar, chord in enumerate(progression):
        freqs = [midi(root - 12 + c) for c in CHORDS[chord]]
        mix(pads, pad(freqs, 4 * beat + 0.9, rate, brightness=recipe["pad_brightness"]), bar * 4 * beat, rate,
            1.0, wrap=True)

    low = [0.0] * n
    for bar, chord in enumerate(progression):
        base = root - 24 + CHORDS[chord][0]
        for b in recipe["bass_beats"]:
            mix(low, bass(midi(base), beat * 1.8, rate), (bar * 4 + b) * beat, rate, 1.0, wrap=True)

    lead = [0.0] * n
    voice = recipe["lead"]
    for start, length, note in write_melody(root, progression, recipe["rhythms"], recipe["lead_low"],
                                            recipe["lead_high"]):
        mix(lead, voice(midi(note), length * beat + 0.8, rate), start * beat, rate, 1.0, wrap=True)

    arps = [0.0] * n
    if recipe.get("arp"):
        for bar, chord in enumerate(progression):
            tones = [root + c for c in CHORDS[chord]] + [root + CHORDS[chord][0] + 12]
            for k in range(8):
                note = tones[[0, 1, 2, 3, 2, 1, 2, 3][k]]
                mix(arps, soft_pluck(midi(note), 0.35, rate, 1.4), (bar * 4 + k * 0.5) * beat, rate,
                    0.8 if k % 2 == 0 else 0.55, wrap=True)

    drums = [0.0] * n
    if recipe.get("drums"):
        for bar in range(len(progression)):
            for b in (0, 2):
                mix(drums, kick(rate), (bar * 4 + b) * beat, rate, 0.9, wrap=True)
            for k in range(8):
                mix(drums, shaker(rate), (bar * 4 + k * 0.5) * beat, rate, 0.5 if k % 2 else 0.25, wrap=True)

    g = recipe["gains"]
    dry = [g[0] * p + g[1] * b + g[2] * l + g[3] * a for p, b, l, a in zip(pads, low, lead, arps)]
    wet = reverb(dry, rate, recipe["reverb"], 0.8, passes=2)
    return [w + g[4] * d for w, d in zip(wet, drums)], rate


MUSIC = [
    ("MusicNormal1", {"tempo": 80, "root": 60, "progression": ["I", "vi", "IV", "V", "I", "vi", "IV", "I"],
                      "rhythms": CALM_RHYTHMS, "lead": lambda f, s, r: epiano(f, s, r, 0.9),
                      "lead_low": 67, "lead_high": 86, "bass_beats": [0, 2], "pad_brightness": 0.55,
                      "gains": [0.22, 0.45, 0.5, 0.0, 0.0], "reverb": 0.3}),
    ("MusicNormal2", {"tempo": 76, "root": 65, "progression": ["I", "iii", "IV", "I", "vi", "ii", "IV", "Isus"],
                      "rhythms": CALM_RHYTHMS, "lead": lambda f, s, r: bell(f, s, r, 0.8),
                      "lead_low": 72, "lead_high": 89, "bass_beats": [0], "pad_brightness": 0.5,
                      "gains": [0.25, 0.45, 0.35, 0.0, 0.0], "reverb": 0.35}),
    ("MusicNormal3", {"tempo": 84, "root": 62, "progression": ["I", "IV", "vi", "V", "IV", "I", "ii", "V"],
                      "rhythms": CALM_RHYTHMS, "lead": lambda f, s, r: soft_pluck(f, s, r, 0.7),
                      "lead_low": 69, "lead_high": 86, "bass_beats": [0, 2.5], "pad_brightness": 0.55,
                      "gains": [0.22, 0.45, 0.55, 0.0, 0.0], "reverb": 0.3}),
    ("MusicChallenge1", {"tempo": 118, "root": 67, "progression": ["vi", "IV", "I", "V"] * 3,
                         "rhythms": DRIVING_RHYTHMS, "lead": marimba, "lead_low": 72, "lead_high": 91,
                         "bass_beats": [0, 1.5, 2, 3.5], "pad_brightness": 0.6, "arp": True, "drums": True,
                         "gains": [0.18, 0.5, 0.55, 0.25, 0.22], "reverb": 0.18}),
    ("MusicChallenge2", {"tempo": 124, "root": 64, "progression": ["I", "V", "vi", "IV"] * 3,
                         "rhythms": DRIVING_RHYTHMS, "lead": lambda f, s, r: bell(f, s, r, 0.35),
                         "lead_low": 71, "lead_high": 88, "bass_beats": [0, 1, 2, 3], "pad_brightness": 0.6,
                         "arp": True, "drums": True, "gains": [0.18, 0.5, 0.4, 0.25, 0.22], "reverb": 0.2}),
]

# The faith panel's track: slow and open, bells over a warm pad, looping without a seam.
FAITH_MUSIC = [
    ("FaithBgm", {"tempo": 70, "root": 67, "progression": ["I", "IV", "vi", "IV", "I", "ii", "IV", "I"],
                  "rhythms": CALM_RHYTHMS, "lead": lambda f, s, r: bell(f, s, r, 0.9),
                  "lead_low": 74, "lead_high": 91, "bass_beats": [0], "pad_brightness": 0.5,
                  "gains": [0.28, 0.4, 0.35, 0.0, 0.0], "reverb": 0.4}),
]

# ---------------------------------------------------------------- finishing and checks


def finish(samples, rate, fade_in, fade_out):
    mean = sum(samples) / len(samples)
    samples = [s - mean for s in samples]
    fi, fo = int(fade_in * rate), int(fade_out * rate)
    for i in range(min(fi, len(samples))):
        samples[i] *= i / fi
    for i in range(min(fo, len(samples))):
        samples[-1 - i] *= i / fo
    peak = max(abs(s) for s in samples)
    target = 10.0 ** (PEAK_DBFS / 20.0)
    return [s * target / peak for s in samples]


def check(name, samples, rate, is_music):
    problems = []
    if any(s != s or math.isinf(s) for s in samples):
        problems.append("NaN or infinity")
        return problems, 0.0, 0.0
    peak = max(abs(s) for s in samples)
    rms = math.sqrt(sum(s * s for s in samples) / len(samples))
    dc = sum(samples) / len(samples)
    peak_db = 20 * math.log10(peak)
    rms_db = 20 * math.log10(max(rms, 1e-9))
    if peak >= 1.0:
        problems.append("clips")
    if abs(peak_db - PEAK_DBFS) > 0.5:
        problems.append("peak %.1f dBFS" % peak_db)
    if abs(dc) > 1e-3:
        problems.append("DC offset %.4f" % dc)
    if not -32.0 < rms_db < -6.0:
        problems.append("RMS %.1f dBFS" % rms_db)
    if max(abs(samples[0]), abs(samples[-1])) > 0.02:
        problems.append("click at an end")
    seconds = len(samples) / rate
    if is_music and not 15.0 <= seconds <= 35.0 or not is_music and not 0.04 <= seconds <= 2.5:
        problems.append("length %.2f s" % seconds)
    return problems, peak_db, rms_db


def write_wav(path, samples, rate):
    frames = struct.pack("<%dh" % len(samples), *(int(round(s * 32767.0)) for s in samples))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(frames)


def write_ogg(path, samples, rate, serial):
    """Music ships as Ogg Vorbis (a tenth of the WAV's size), encoded by oggenc from vorbis-tools
    with a fixed stream serial so that a run writes the same bytes."""
    wav = path[:-4] + ".tmp.wav"
    write_wav(wav, samples, rate)
    try:
        subprocess.run(["oggenc", "--quiet", "-q", "3", "-s", str(serial), "-o", path, wav], check=True)
    finally:
        os.remove(wav)


def main():
    write = "--check" not in sys.argv[1:]
    os.makedirs(OUT_DIR, exist_ok=True)
    failed = False
    total = 0
    jobs = [(name, lambda f=fn: (f(), EFFECT_RATE), False) for name, fn in EFFECTS]
    jobs += [(name, lambda t=recipe: render_track(t), True) for name, recipe in MUSIC]
    jobs += [(name, lambda f=fn: (f(), EFFECT_RATE), False) for name, fn in FAITH_EFFECTS]
    jobs += [(name, lambda t=recipe: render_track(t), True) for name, recipe in FAITH_MUSIC]
    for name, render, is_music in jobs:
        samples, rate = render()
        samples = finish(samples, rate, 0.004 if is_music else 0.002, 0.004 if is_music else 0.03)
        problems, peak_db, rms_db = check(name, samples, rate, is_music)
        size = 44 + 2 * len(samples)
        total += size
        print("%-16s %6.2f s  peak %5.1f dBFS  rms %5.1f dBFS  %7d bytes  %s" % (
            name, len(samples) / rate, peak_db, rms_db, size, "; ".join(problems) or "ok"))
        failed = failed or bool(problems)
        if write and not problems and is_music:
            write_ogg(os.path.join(OUT_DIR, name + ".ogg"), samples, rate, 1 + len(name))
        elif write and not problems:
            write_wav(os.path.join(OUT_DIR, name + ".wav"), samples, rate)
    print("total %.2f MB" % (total / 1e6))
    if total > 6_000_000:
        print("over the 6 MB budget")
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
