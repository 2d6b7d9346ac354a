#!/usr/bin/env python3
"""Synthesises the game's sound effects and its music loop and writes them as WAV files.

Makes, under data/sounds/ (16-bit PCM, mono):
  coin.wav      22050 Hz  a soft two-note coin: a customer paid
  banknote.wav  22050 Hz  a richer three-note bell with a paper rustle: a VIP paid
  click.wav     22050 Hz  a short wooden tick: any button
  level.wav     22050 Hz  a rising three-note chime: a level bought
  step.wav      22050 Hz  a brighter, quicker four-note chime with a sparkle: a new decor step
  room.wav      22050 Hz  a small brass fanfare over a chord: a cinema room opens
  popup.wav     22050 Hz  a soft swept-noise whoosh: a popup or panel opens
  prestige.wav  22050 Hz  a rising whoosh into a full bell-and-brass chord: a prestige
  music.wav     16000 Hz  a calm eight-bar loop (90 BPM): pads, a bass and a slow bell melody

The WAVs are committed, so building or running the game never needs Python; run this script again
(python3 scripts/sound/make_sounds.py, from the repository root) only after changing a sound here.
It uses the standard library alone and its output is the same on every run: the only noise comes
from generators with fixed seeds.

Loudness: every effect is scaled so that its loudest 50 ms has the same RMS level (TARGET_RMS_DB),
unless that would push its peak above PEAK_LIMIT_DB; the scene's volumes then set the mix. Every
sound starts and ends with a short fade, so none clicks at full volume; attacks are a few
milliseconds, not instant, and the brightest partials stay below 8 kHz.

Index:
  Building blocks   envelopes, bell and brass tones, filtered noise
  Effects           one function per sound
  Music             chords, bass and melody rendered into a loop that wraps seamlessly
  Output            loudness matching, fades and the WAV writer
"""

import math
import os
import random
import struct
import wave

EFFECT_RATE = 22050
MUSIC_RATE = 16000
TARGET_RMS_DB = -17.0
PEAK_LIMIT_DB = -3.0
MUSIC_PEAK_DB = -4.0
TAU = 2.0 * math.pi

# --- Building blocks ---


def note_hz(name):
    """'A4' -> 440.0; sharps as 'C#5'."""
    names = {'C': -9, 'C#': -8, 'D': -7, 'D#': -6, 'E': -5, 'F': -4, 'F#': -3, 'G': -2, 'G#': -1, 'A': 0,
             'A#': 1, 'B': 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2.0 ** ((names[pitch] + 12 * (octave - 4)) / 12.0)


def silence(seconds, rate=EFFECT_RATE):
    return [0.0] * int(round(seconds * rate))


def envelope(t, attack, decay):
    """A soft attack (half a sine) into an exponential decay with time constant `decay`."""
    if t < 0.0:
        return 0.0
    if t < attack:
        return math.sin(0.5 * math.pi * t / attack)
    return math.exp(-(t - attack) / decay)


def add_bell(buffer, start, freq, amplitude, decay, rate=EFFECT_RATE, partials=((1.0, 1.0), (2.0, 0.25),
                                                                                   (3.0, 0.08)), attack=0.003):
    """A struck tone: sine partials (ratio, level), the higher ones dying faster."""
    first = int(start * rate)
    length = int(decay * 7.0 * rate)
    for i in range(length):
        at = first + i
        if at >= len(buffer):
            break
        t = i / rate
        value = 0.0
        for ratio, level in partials:
            f = freq * ratio
            if f > 8000.0:
                continue
            value += level * envelope(t, attack, decay / ratio ** 0.7) * math.sin(TAU * f * t)
        buffer[at] += amplitude * value


def add_brass(buffer, start, freq, amplitude, length, rate=EFFECT_RATE, vibrato=0.0):
    """A soft brass note: harmonics 1/n that open up over the attack, a gentle vibrato, a release."""
    first = int(start * rate)
    count = int(length * rate)
    release = 0.12
    for i in range(int((length + release) * rate)):
        at = first + i
        if at >= len(buffer):
            break
        t = i / rate
        level = min(1.0, t / 0.04)
        if i > count:
            level *= math.exp(-(t - length) / (release / 3.0))
        brightness = min(1.0, t / 0.08)
        wobble = 1.0 + vibrato * math.sin(TAU * 5.0 * t) * min(1.0, max(0.0, (t - 0.25) / 0.3))
        value = 0.0
        for n in range(1, 8):
            f = freq * n * wobble
            if f > 7000.0:
                break
            value += (brightness ** (n - 1)) / n * math.sin(TAU * f * t)
        buffer[at] += amplitude * level * value


def band_noise(seconds, seed, centre_hz, q, rate=EFFECT_RATE):
    """White noise through a state-variable band-pass whose centre follows centre_hz(t)."""
    generator = random.Random(seed)
    low = band = 0.0
    out = []
    for i in range(int(seconds * rate)):
        t = i / rate
        f = 2.0 * math.sin(math.pi * min(centre_hz(t), rate / 6.0) / rate)
        x = generator.uniform(-1.0, 1.0)
        low += f * band
        high = x - low - band / q
        band += f * high
        out.append(band)
    return out


def mix_into(buffer, sound, start, amplitude=1.0, rate=EFFECT_RATE):
    first = int(start * rate)
    for i, value in enumerate(sound):
        if first + i < len(buffer):
            buffer[first + i] += amplitude * value


# --- Effects ---


def coin():
    buffer = silence(0.32)
    add_bell(buffer, 0.0, note_hz('B5'), 0.5, 0.035)
    add_bell(buffer, 0.055, note_hz('E6'), 0.8, 0.07)
    return buffer


def banknote():
    buffer = silence(0.6)
    for k, name in enumerate(('C6', 'E6', 'G6')):
        add_bell(buffer, 0.045 * k, note_hz(name), 0.7, 0.11,
                 partials=((1.0, 1.0), (2.0, 0.3), (3.0, 0.12), (4.0, 0.05)))
    rustle = band_noise(0.14, 7, lambda t: 2600.0, 1.2)
    for i in range(len(rustle)):
        rustle[i] *= envelope(i / EFFECT_RATE, 0.01, 0.03)
    mix_into(buffer, rustle, 0.0, 0.5)
    return buffer


def click():
    buffer = silence(0.06)
    for i in range(len(buffer)):
        t = i / EFFECT_RATE
        buffer[i] = (0.8 * envelope(t, 0.0008, 0.006) * math.sin(TAU * 1150.0 * t) +
                     0.25 * envelope(t, 0.0005, 0.003) * math.sin(TAU * 2300.0 * t) +
                     0.3 * envelope(t, 0.0015, 0.012) * math.sin(TAU * 320.0 * t))
    return buffer


def level():
    buffer = silence(0.9)
    for k, name in enumerate(('C5', 'E5', 'G5')):
        add_bell(buffer, 0.075 * k, note_hz(name), 0.7, 0.16)
    return buffer


def step():
    buffer = silence(1.2)
    for k, name in enumerate(('G5', 'C6', 'E6', 'G6')):
        add_bell(buffer, 0.06 * k, note_hz(name), 0.65, 0.18,
                 partials=((1.0, 1.0), (2.0, 0.35), (3.0, 0.15), (4.0, 0.07)))
        # A slightly detuned twin makes the chime shimmer.
        add_bell(buffer, 0.06 * k + 0.004, note_hz(name) * 1.004, 0.25, 0.18)
    add_bell(buffer, 0.26, note_hz('C7'), 0.2, 0.25)
    return buffer


def room():
    buffer = silence(2.0)
    for k, name in enumerate(('G4', 'C5', 'E5')):
        add_brass(buffer, 0.17 * k, note_hz(name), 0.5, 0.13)
    add_brass(buffer, 0.51, note_hz('G5'), 0.55, 1.0, vibrato=0.004)
    for name in ('C4', 'E4', 'G4'):
        add_brass(buffer, 0.51, note_hz(name), 0.28, 1.0)
    add_bell(buffer, 0.51, note_hz('C6'), 0.3, 0.3)
    return buffer


def popup():
    seconds = 0.42
    sweep = band_noise(seconds, 11, lambda t: 350.0 + 2600.0 * math.sin(math.pi * min(1.0, t / seconds)) ** 2,
                       1.6)
    for i in range(len(sweep)):
        t = i / EFFECT_RATE
        sweep[i] *= math.sin(math.pi * min(1.0, t / 0.14) / 2.0) * (1.0 - max(0.0, t - 0.14) / (seconds - 0.14))
    return sweep


def prestige():
    buffer = silence(3.0)
    rise = band_noise(0.7, 23, lambda t: 300.0 + 3200.0 * (t / 0.7) ** 2, 2.0)
    for i in range(len(rise)):
        t = i / EFFECT_RATE
        rise[i] *= (t / 0.7) ** 1.5
    mix_into(buffer, rise, 0.0, 0.7)
    for name in ('C4', 'G4', 'C5', 'E5', 'G5'):
        add_brass(buffer, 0.7, note_hz(name), 0.22, 1.4, vibrato=0.003)
    for k, name in enumerate(('C6', 'E6', 'G6', 'C7')):
        add_bell(buffer, 0.7 + 0.08 * k, note_hz(name), 0.35, 0.4)
    return buffer


# --- Music ---

BPM = 90.0
BEAT = 60.0 / BPM
BAR = 4 * BEAT
CHORDS = [
    ('C3', ('E4', 'G4', 'B4', 'C5')),   # Cmaj7
    ('A2', ('E4', 'G4', 'A4', 'C5')),   # Am7
    ('F2', ('E4', 'F4', 'A4', 'C5')),   # Fmaj7
    ('G2', ('D4', 'G4', 'B4', 'E5')),   # G6
    ('C3', ('E4', 'G4', 'B4', 'D5')),   # Cmaj9
    ('E2', ('D4', 'G4', 'B4', 'E5')),   # Em7
    ('F2', ('C4', 'F4', 'A4', 'E5')),   # Fmaj7
    ('G2', ('D4', 'F4', 'G4', 'C5')),   # Gsus4 back to C
]
# (bar, beat, note, beats): a slow pentatonic line, sparse enough to sit under the coins.
MELODY = [
    (0, 0.0, 'G5', 1.5), (0, 2.0, 'E5', 1.0), (0, 3.0, 'D5', 1.0),
    (1, 0.0, 'C5', 2.0), (1, 2.5, 'E5', 1.5),
    (2, 0.0, 'A5', 1.5), (2, 2.0, 'G5', 2.0),
    (3, 0.0, 'D5', 1.0), (3, 1.0, 'E5', 1.0), (3, 2.0, 'G5', 2.0),
    (4, 0.0, 'E5', 1.5), (4, 2.0, 'G5', 1.0), (4, 3.0, 'A5', 1.0),
    (5, 0.0, 'G5', 2.0), (5, 2.5, 'E5', 1.5),
    (6, 0.0, 'C5', 1.5), (6, 2.0, 'D5', 1.0), (6, 3.0, 'E5', 1.0),
    (7, 0.0, 'D5', 3.0),
]


def add_wrapped(buffer, start, length, value_at):
    """Adds value_at(t) for t in [0, length) from `start` seconds on, wrapping past the loop's end."""
    first = int(start * MUSIC_RATE)
    for i in range(int(length * MUSIC_RATE)):
        buffer[(first + i) % len(buffer)] += value_at(i / MUSIC_RATE)


def pad_voice(freq, length):
    attack, release = 0.7, 0.9

    def value_at(t):
        level = min(1.0, t / attack) if t < length else max(0.0, 1.0 - (t - length) / release)
        level = level * level * (3.0 - 2.0 * level)
        breath = 1.0 + 0.06 * math.sin(TAU * 0.25 * t + freq)
        return level * breath * (math.sin(TAU * freq * t) + 0.18 * math.sin(TAU * 2.0 * freq * t + 0.3))

    return value_at, length + release


def bass_voice(freq):
    def value_at(t):
        return envelope(t, 0.01, 0.45) * (math.sin(TAU * freq * t) + 0.25 * math.sin(TAU * 2.0 * freq * t))

    return value_at, 2.2


def bell_voice(freq, beats):
    decay = 0.25 + 0.25 * beats

    def value_at(t):
        return envelope(t, 0.006, decay) * (math.sin(TAU * freq * t) + 0.2 * math.sin(TAU * 2.0 * freq * t) +
                                            0.05 * math.sin(TAU * 3.0 * freq * t))

    return value_at, decay * 6.0


def music():
    buffer = [0.0] * int(round(len(CHORDS) * BAR * MUSIC_RATE))
    for bar, (root, notes) in enumerate(CHORDS):
        for name in notes:
            value_at, length = pad_voice(note_hz(name), BAR)
            add_wrapped(buffer, bar * BAR, length, lambda t, v=value_at: 0.09 * v(t))
        for beat in (0, 2):
            value_at, length = bass_voice(note_hz(root))
            add_wrapped(buffer, bar * BAR + beat * BEAT, length, lambda t, v=value_at: 0.32 * v(t))
    for bar, beat, name, beats in MELODY:
        value_at, length = bell_voice(note_hz(name), beats)
        add_wrapped(buffer, bar * BAR + beat * BEAT, length, lambda t, v=value_at: 0.22 * v(t))
    return buffer


# --- Output ---


def db(value):
    return 20.0 * math.log10(max(value, 1e-12))


def loudest_window_rms(samples, rate):
    window = max(1, int(0.05 * rate))
    squares = [s * s for s in samples]
    best = running = sum(squares[:window])
    for i in range(window, len(squares)):
        running += squares[i] - squares[i - window]
        best = max(best, running)
    return math.sqrt(max(best, 0.0) / window)


def fade_edges(samples, rate, fade_in=0.002, fade_out=0.012):
    n_in, n_out = int(fade_in * rate), int(fade_out * rate)
    for i in range(min(n_in, len(samples))):
        samples[i] *= i / n_in
    for i in range(min(n_out, len(samples))):
        samples[-1 - i] *= i / n_out
    return samples


def match_loudness(samples, rate):
    rms = loudest_window_rms(samples, rate)
    peak = max(abs(s) for s in samples)
    gain = min(10.0 ** (TARGET_RMS_DB / 20.0) / rms, 10.0 ** (PEAK_LIMIT_DB / 20.0) / peak)
    return [s * gain for s in samples]


def write_wav(path, samples, rate):
    frames = b''.join(struct.pack('<h', max(-32767, min(32767, int(round(s * 32767.0))))) for s in samples)
    with wave.open(path, 'wb') as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(frames)


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'data', 'sounds')
    os.makedirs(folder, exist_ok=True)
    effects = [('coin', coin), ('banknote', banknote), ('click', click), ('level', level), ('step', step),
               ('room', room), ('popup', popup), ('prestige', prestige)]
    for name, make in effects:
        samples = fade_edges(match_loudness(make(), EFFECT_RATE), EFFECT_RATE)
        write_wav(os.path.join(folder, name + '.wav'), samples, EFFECT_RATE)
        print('%-9s %5.2f s  loudest 50 ms %6.1f dBFS RMS  peak %5.1f dBFS' %
              (name, len(samples) / EFFECT_RATE, db(loudest_window_rms(samples, EFFECT_RATE)),
               db(max(abs(s) for s in samples))))
    loop = music()
    peak = max(abs(s) for s in loop)
    loop = [s * 10.0 ** (MUSIC_PEAK_DB / 20.0) / peak for s in loop]
    write_wav(os.path.join(folder, 'music.wav'), loop, MUSIC_RATE)
    rms = math.sqrt(sum(s * s for s in loop) / len(loop))
    print('%-9s %5.2f s  average %6.1f dBFS RMS  peak %5.1f dBFS (a seamless loop)' %
          ('music', len(loop) / MUSIC_RATE, db(rms), MUSIC_PEAK_DB))


if __name__ == '__main__':
    main()
