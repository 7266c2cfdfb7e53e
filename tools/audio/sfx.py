"""Synthesises the game's sound effects: 44.1 kHz, 16-bit mono WAV, each normalised to a
peak of -1 dBFS and faded at both ends so it never clicks.

usage: sfx.py GAME_DIR   (writes GAME_DIR/Sound Assets/<file>.wav for every entry of EFFECTS)"""

import os
import sys
import wave

import numpy as np

RATE = 44100
PEAK = 10 ** (-1 / 20)


# Building blocks -------------------------------------------------------------

def seconds(d):
    return np.arange(int(d * RATE)) / RATE


def phase(freq):
    """Running phase of a (possibly gliding) frequency array."""
    return 2 * np.pi * np.cumsum(freq) / RATE


def glide(f0, f1, d, curve=1.0):
    t = np.linspace(0, 1, int(d * RATE)) ** curve
    return f0 * (f1 / f0) ** t


def env(d, attack=0.005, decay=None, release=0.02, sustain=1.0):
    """Attack, optional exponential decay towards sustain, release at the end."""
    n = int(d * RATE)
    t = np.arange(n) / RATE
    e = np.minimum(t / max(attack, 1e-4), 1.0)
    if decay:
        e = e * (sustain + (1 - sustain) * np.exp(-np.maximum(t - attack, 0) / decay))
    r = int(release * RATE)
    if r > 0:
        e[-r:] *= np.linspace(1, 0, r) ** 2
    return e


def noise(d, seed):
    return np.random.RandomState(seed).uniform(-1, 1, int(d * RATE))


def onepole(x, cutoff):
    """One-pole low-pass; cutoff may be an array (a sweep)."""
    cutoff = np.broadcast_to(np.asarray(cutoff, dtype=np.float64), x.shape)
    a = 1 - np.exp(-2 * np.pi * cutoff / RATE)
    y = np.empty_like(x)
    s = 0.0
    for i in range(len(x)):
        s += a[i] * (x[i] - s)
        y[i] = s
    return y


def bandpass(x, centre, q):
    """State-variable band-pass; centre may sweep."""
    centre = np.broadcast_to(np.asarray(centre, dtype=np.float64), x.shape)
    f = 2 * np.sin(np.pi * np.minimum(centre, RATE / 6) / RATE)
    damp = 1.0 / q
    low = band = 0.0
    y = np.empty_like(x)
    for i in range(len(x)):
        high = x[i] - low - damp * band
        band += f[i] * high
        low += f[i] * band
        y[i] = band
    return y


def whoosh(x, centre, q):
    """Noise shaped by two band-passes in a row: a softer, breathier band than one."""
    y = bandpass(bandpass(x, centre, q), centre, q)
    return onepole(y, 4000) / max(np.max(np.abs(y)), 1e-9)


def bell(freq, d, decay=0.35, bright=1.0):
    """A soft glockenspiel-like tone: a few slightly inharmonic partials."""
    t = seconds(d)
    out = np.zeros_like(t)
    for ratio, amp, dec in ((1.0, 1.0, 1.0), (2.0, 0.45 * bright, 0.6), (3.01, 0.22 * bright, 0.4),
                            (4.17, 0.12 * bright, 0.25), (5.43, 0.06 * bright, 0.18)):
        out += amp * np.sin(2 * np.pi * freq * ratio * t) * np.exp(-t / (decay * dec))
    fade = min(int(0.03 * RATE), len(t) // 3)
    out[-fade:] *= np.linspace(1, 0, fade) ** 2
    return out * np.minimum(t / 0.002, 1)


def tone(freq, d, shape="sine", vibrato=0.0, rate=6.0):
    f = np.broadcast_to(np.asarray(freq, dtype=np.float64), (int(d * RATE),)).copy()
    if vibrato:
        f *= 1 + vibrato * np.sin(2 * np.pi * rate * seconds(d))
    p = phase(f)
    if shape == "sine":
        return np.sin(p)
    if shape == "triangle":
        return 2 / np.pi * np.arcsin(np.sin(p))
    if shape == "soft_square":
        return np.tanh(3 * np.sin(p))
    if shape == "saw":
        # band-limited enough for these short blips: a few harmonics
        return sum(np.sin(k * p) / k for k in range(1, 8)) * 0.6
    raise ValueError(shape)


def at(length, *parts):
    """Mixes (start seconds, signal) pairs into one buffer of the given length."""
    out = np.zeros(int(length * RATE))
    for start, sig in parts:
        i = int(start * RATE)
        n = min(len(sig), len(out) - i)
        out[i:i + n] += sig[:n]
    return out


def room(x, mix=0.18, seed=3):
    """A small, soft room: a handful of decaying echoes, enough to take the dryness off."""
    rng = np.random.RandomState(seed)
    tail = int(0.25 * RATE)
    out = np.concatenate([x, np.zeros(tail)])
    wet = np.zeros_like(out)
    for k in range(12):
        delay = int((0.011 + 0.017 * k + 0.004 * rng.rand()) * RATE)
        gain = 0.6 ** (k * 0.5) * (1 if k % 2 == 0 else -1)
        wet[delay:] += gain * out[:len(out) - delay]
    wet = onepole(wet, 5000)
    return out * (1 - mix) + wet * mix / 3


def finish(x):
    x = x - np.mean(x)
    fade = min(int(0.004 * RATE), len(x) // 4)
    x[:fade] *= np.linspace(0, 1, fade)
    tail = min(int(0.012 * RATE), len(x) // 4)
    x[-tail:] *= np.linspace(1, 0, tail)
    # trim silence at the end
    loud = np.nonzero(np.abs(x) > 1e-4 * np.max(np.abs(x)))[0]
    x = x[:loud[-1] + 1] if len(loud) else x
    return x / np.max(np.abs(x)) * PEAK


def note(name):
    """Frequency of a note name like 'A4' or 'C#5'."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    n = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        n, rest = n + 1, rest[1:]
    elif rest.startswith("b"):
        n, rest = n - 1, rest[1:]
    return 440.0 * 2 ** ((n + 12 * (int(rest) - 4)) / 12)


# The effects -------------------------------------------------------------------

def menu_click():
    d = 0.09
    knock = bandpass(noise(d, 11), 1800, 3) * env(d, 0.001, 0.012, 0.01, 0)
    blip = tone(glide(1400, 1900, d), d) * env(d, 0.001, 0.02, 0.01, 0)
    return room(knock * 1.4 + blip * 0.5, 0.12)


def jump():
    d = 0.24
    f = glide(290, 720, d, 0.6)
    body = tone(f, d, "soft_square") * 0.35 + tone(f * 2, d) * 0.15 + tone(f, d) * 0.5
    body = onepole(body, 3500)
    return room(body * env(d, 0.004, 0.09, 0.05, 0.1), 0.12)


def ridaz_float():
    d = 0.7
    t = seconds(d)
    flutter = 0.55 + 0.45 * np.sin(2 * np.pi * 11 * t) ** 2
    air = whoosh(noise(d, 13), glide(450, 1500, d, 0.7), 1.6) * flutter
    hum = tone(glide(520, 780, d), d, "sine", 0.01, 5) * 0.12
    return room((air * 1.6 + hum) * env(d, 0.08, None, 0.3), 0.2)


def spring(low=180, high=640, d=0.55, seed=14):
    t = seconds(d)
    f = glide(low, high, d * 0.35, 0.5)
    f = np.concatenate([f, np.full(int(d * RATE) - len(f), high)])
    f = f * (1 + 0.09 * np.sin(2 * np.pi * 16 * t) * np.exp(-t / 0.25))
    p = phase(f)
    twang = np.sin(p) + 0.35 * np.sin(2 * p + 0.5) + 0.18 * np.sin(3.02 * p)
    ring = np.sin(phase(np.full(len(t), high * 3.7))) * np.exp(-t / 0.06) * 0.2
    thump = tone(glide(140, 60, 0.08), 0.08) * env(0.08, 0.001, 0.025, 0.01, 0)
    body = twang * env(d, 0.003, 0.16, 0.08, 0.05) + ring
    return room(at(d, (0, body * 0.8), (0, thump)), 0.15)


def push():
    d = 0.36
    t = seconds(d)
    grit = onepole(noise(d, 15), 700) * (0.6 + 0.4 * np.sin(2 * np.pi * 23 * t) ** 2)
    groan = tone(glide(95, 80, d), d, "saw") * 0.12
    return room((grit * 2.2 + onepole(groan, 500)) * env(d, 0.03, None, 0.12), 0.08)


def lift():
    d = 0.3
    hup = tone(glide(260, 460, d, 0.8), d, "triangle") * env(d, 0.01, 0.08, 0.06, 0.2)
    air = whoosh(noise(d, 16), glide(600, 1800, d), 1.5) * 0.5 * env(d, 0.02, 0.1, 0.06, 0.1)
    return room(hup * 0.7 + air * 1.2, 0.12)


def throw():
    d = 0.34
    air = whoosh(noise(d, 17), glide(2400, 500, d, 0.7), 1.8) * 0.6 * env(d, 0.01, None, 0.15)
    return room(air * 1.6 + tone(glide(520, 260, d), d) * env(d, 0.005, 0.06, 0.05, 0) * 0.3, 0.15)


def coin():
    d = 0.55
    return room(at(d, (0, bell(note("B5"), 0.2, 0.12) * 0.8),
                   (0.07, bell(note("E6"), 0.48, 0.3))), 0.2)


def character_switch():
    d = 0.6
    notes = ["G5", "C6", "E6", "G6"]
    parts = [(0.05 * i, bell(note(n), 0.4, 0.18, 0.7) * (0.6 + 0.1 * i)) for i, n in enumerate(notes)]
    swish = whoosh(noise(0.3, 18), glide(800, 4000, 0.3), 2) * 0.4 * env(0.3, 0.02, None, 0.15) * 0.6
    return room(at(d, *parts, (0, swish)), 0.25)


def damage():
    d = 0.34
    f = glide(620, 240, d, 0.7)
    ouch = onepole(tone(f, d, "soft_square", 0.04, 28), 2500) * env(d, 0.003, 0.12, 0.06, 0.2)
    hit = onepole(noise(0.07, 19), 1800) * env(0.07, 0.001, 0.02, 0.01, 0) * 1.5
    return room(at(d, (0, ouch * 0.7), (0, hit)), 0.1)


def tile_drop():
    d = 0.6
    creak = bandpass(tone(glide(180, 140, 0.25), 0.25, "saw", 0.06, 31), 900, 4) \
        * env(0.25, 0.02, None, 0.08) * 2
    fall = whoosh(noise(0.35, 20), glide(1200, 300, 0.35), 1.5) * 0.5 * env(0.35, 0.05, None, 0.1)
    thud = tone(glide(110, 50, 0.25), 0.25) * env(0.25, 0.002, 0.07, 0.05, 0)
    return room(at(d, (0, creak), (0.15, fall * 0.8), (0.35, thud)), 0.1)


def win():
    d = 1.9
    melody = [("C5", 0.0), ("E5", 0.11), ("G5", 0.22), ("C6", 0.33)]
    parts = [(s, bell(note(n), 0.5, 0.25) * 0.7) for n, s in melody]
    chord = sum(tone(note(n), 1.4, "triangle", 0.005, 5) for n in ("C5", "E5", "G5", "C6"))
    chord = onepole(chord, 3000) * env(1.4, 0.02, 0.5, 0.5, 0.3) * 0.22
    sparkle = sum(bell(note(n), 0.6, 0.15, 0.5) for n in ("E7", "G7")) * 0.25
    return room(at(d, *parts, (0.45, chord), (0.47, bell(note("C6"), 1.3, 0.6)),
                   (0.6, sparkle)), 0.25)


def switch_activate():
    d = 0.7
    click = bandpass(noise(0.05, 21), 2500, 4) * env(0.05, 0.001, 0.008, 0.01, 0) * 2
    clack = bandpass(noise(0.05, 22), 1400, 4) * env(0.05, 0.001, 0.01, 0.01, 0) * 1.5
    rise = sum(at(0.6, (0.05 * i, bell(note(n), 0.45, 0.2, 0.6)))
               for i, n in enumerate(["D5", "A5", "D6"]))
    return room(at(d, (0, click), (0.05, clack), (0.09, rise * 0.6)), 0.22)


def checkpoint():
    d = 1.2
    notes = ["C5", "E5", "G5", "B5", "D6", "G6"]
    parts = [(0.06 * i, bell(note(n), 0.6, 0.25, 0.8) * 0.55) for i, n in enumerate(notes)]
    shimmer = whoosh(noise(0.8, 23), 6000, 2) * env(0.8, 0.2, None, 0.4) * 0.12
    return room(at(d, *parts, (0.1, shimmer)), 0.3)


def respawn():
    d = 0.75
    sweep = tone(glide(220, 880, 0.5, 1.4), 0.5, "sine", 0.02, 9) * env(0.5, 0.05, None, 0.15) * 0.5
    air = whoosh(noise(0.5, 24), glide(400, 3000, 0.5, 1.4), 1.8) * 0.5 * env(0.5, 0.1, None, 0.2)
    pop = bell(note("A6"), 0.3, 0.12) * 0.5
    return room(at(d, (0, sweep), (0, air), (0.45, pop)), 0.25)


def chirp(f0, f1, d):
    f = glide(f0, f1, d, 0.8)
    return tone(f, d, "sine", 0.02, 40) * env(d, 0.003, d * 0.4, 0.01, 0.2)


def squirrel_attack():
    d = 0.4
    parts = [(0.055 * i, chirp(2600 + 300 * (i % 2), 1900, 0.05)) for i in range(6)]
    growl = onepole(tone(glide(300, 240, 0.35), 0.35, "saw", 0.1, 35), 1500) \
        * env(0.35, 0.01, None, 0.1) * 0.35
    return room(at(d, *parts, (0, growl)), 0.1)


def squirrel_idle():
    d = 0.5
    return room(at(d, (0, chirp(2200, 3100, 0.07)), (0.1, chirp(2300, 3300, 0.07)),
                   (0.26, chirp(2600, 2000, 0.11))), 0.15)


def squirrel_death():
    d = 0.9
    eep = tone(glide(2400, 700, 0.35, 0.6), 0.35, "sine", 0.03, 30) * env(0.35, 0.005, None, 0.1)
    t = seconds(0.5)
    dizzy = bell(800, 0.25, 0.1, 0.4)
    wobble = tone(900 * (1 + 0.15 * np.sin(2 * np.pi * 5 * t)), 0.5, "triangle") \
        * env(0.5, 0.02, None, 0.3) * 0.25
    return room(at(d, (0, eep * 0.8), (0.3, wobble), (0.3, dizzy * 0.3)), 0.2)


def card_idle():
    d = 0.45
    parts = []
    for i in range(5):
        n = bandpass(noise(0.04, 30 + i), 3500 + 400 * i, 2) * env(0.04, 0.001, 0.012, 0.01, 0)
        parts.append((0.07 * i + 0.01 * (i % 2), n))
    return room(at(d, *parts), 0.15)


def dwarf_talk():
    """A few mumbled syllables: a voiced buzz through two moving formants."""
    rng = np.random.RandomState(40)
    syllables = []
    start = 0.0
    for i in range(5):
        d = 0.09 + 0.05 * rng.rand()
        pitch = 130 * (1.0 + 0.25 * rng.rand()) * (1.1 if i == 3 else 1.0)
        buzz = tone(glide(pitch, pitch * (0.85 + 0.3 * rng.rand()), d), d, "saw")
        f1 = glide(300 + 500 * rng.rand(), 300 + 500 * rng.rand(), d)
        f2 = glide(900 + 1200 * rng.rand(), 900 + 1200 * rng.rand(), d)
        v = bandpass(buzz, f1, 5) + 0.6 * bandpass(buzz, f2, 7)
        syllables.append((start, v * env(d, 0.015, None, 0.035)))
        start += d + 0.03 + 0.04 * rng.rand()
    return room(at(start + 0.05, *syllables), 0.12)


# name as the sound list calls it -> (file name, painter); "Rabbit_Spring" is the file the
# gamepad component loads into the sound bank by path
EFFECTS = {
    "MenuMouseclick": ("MenuMouseclick.wav", menu_click),
    "Jump": ("Jump.wav", jump),
    "Ridaz_Float": ("Ridaz_Float.wav", ridaz_float),
    "SpringUp": ("SpringUp.wav", spring),
    "Rabbit_Spring": ("Rabbit_Spring.wav", lambda: spring(150, 520, 0.5)),
    "Push": ("Push.wav", push),
    "Lift": ("Lift.wav", lift),
    "Throw": ("Throw.wav", throw),
    "Coin": ("Coin.wav", coin),
    "CharacterSwitch": ("CharacterSwitch.wav", character_switch),
    "Ridaz_Damage": ("Ridaz_Damage.wav", damage),
    "TileDrop": ("TileDrop.wav", tile_drop),
    "Win": ("Win.wav", win),
    "SwitchActivate": ("SwitchActivate.wav", switch_activate),
    "CheckPoint": ("CheckPoint.wav", checkpoint),
    "Respawn": ("Respawn.wav", respawn),
    "Squirrel_Attack": ("Squirrel_Attack.wav", squirrel_attack),
    "Squirrel_Idle1": ("Squirrel_Idle1.wav", squirrel_idle),
    "Squirrel_Death": ("Squirrel_Death.wav", squirrel_death),
    "Card_Idle": ("Card_Idle.wav", card_idle),
    "DwarfTalk": ("DwarfTalk.wav", dwarf_talk),
}


def write_wav(path, x):
    pcm = np.round(np.clip(x, -1, 1) * 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def main(game):
    out = os.path.join(game, "Sound Assets")
    os.makedirs(out, exist_ok=True)
    for name, (filename, make) in EFFECTS.items():
        write_wav(os.path.join(out, filename), finish(make()))


if __name__ == "__main__":
    main(sys.argv[1])
