#!/usr/bin/python3
"""Short stand-in sounds for every name in game/Sound Assets/SoundList.xml, and the sound bank's
spring, until the real synthesiser and music renderer replace them.

    /usr/bin/python3 tools/placeholder_sounds.py [game folder]

Effects are 22050 Hz mono 16-bit WAV files; the two music tracks are OGG Vorbis (oggenc with a
fixed serial), 8-second phrases whose notes die away before the loop point. Same bytes every run.
"""

import math
import os
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050

# name: list of (start Hz, end Hz, seconds, wave shape); segments play one after another.
EFFECTS = {
    "MenuMouseclick": [(1800, 1400, 0.03, "sine")],
    "Jump": [(320, 780, 0.16, "square")],
    "Ridaz_Float": [(600, 660, 0.12, "sine"), (660, 600, 0.12, "sine"), (600, 660, 0.12, "sine")],
    "SpringUp": [(200, 1200, 0.22, "triangle")],
    "Push": [(90, 70, 0.35, "noise")],
    "Lift": [(300, 520, 0.18, "triangle")],
    "Throw": [(900, 250, 0.2, "noise")],
    "Coin": [(988, 988, 0.07, "square"), (1319, 1319, 0.2, "square")],
    "CharacterSwitch": [(523, 523, 0.08, "sine"), (784, 784, 0.08, "sine"), (1047, 1047, 0.14, "sine")],
    "Ridaz_Damage": [(400, 150, 0.3, "square")],
    "TileDrop": [(160, 60, 0.4, "noise")],
    "Win": [(523, 523, 0.15, "triangle"), (659, 659, 0.15, "triangle"), (784, 784, 0.15, "triangle"),
            (1047, 1047, 0.5, "triangle")],
    "SwitchActivate": [(700, 700, 0.05, "square"), (1100, 1100, 0.12, "square")],
    "CheckPoint": [(659, 659, 0.12, "sine"), (880, 880, 0.12, "sine"), (1319, 1319, 0.3, "sine")],
    "Respawn": [(200, 900, 0.45, "sine")],
    "Squirrel_Attack": [(1500, 700, 0.15, "square")],
    "Squirrel_Idle1": [(2200, 2600, 0.05, "sine"), (2600, 2200, 0.05, "sine"), (2200, 2600, 0.05, "sine")],
    "Squirrel_Death": [(800, 120, 0.5, "triangle")],
    "Card_Idle": [(440, 460, 0.3, "triangle")],
    "DwarfTalk": [(180, 240, 0.06, "square"), (240, 160, 0.06, "square")],
    "Rabbit_Spring": [(250, 1000, 0.2, "triangle")],
}

# name: (beats per minute, bass notes per bar, melody notes as MIDI numbers, one per eighth note).
MUSIC = {
    "BGM": (120, [48, 45, 41, 43], [72, 76, 79, 76, 74, 77, 81, 77, 69, 72, 76, 72, 71, 74, 79, 74]),
    "Level1BGM": (132, [50, 47, 43, 45], [74, 78, 81, 78, 83, 81, 78, 76, 71, 74, 78, 74, 76, 79, 81, 79]),
}


class Noise:
    """A fixed linear congruential generator, so noise is the same on every run."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


def shape(kind, phase, noise):
    if kind == "sine":
        return math.sin(2 * math.pi * phase)
    if kind == "square":
        return 0.6 if (phase % 1.0) < 0.5 else -0.6
    if kind == "triangle":
        return 4 * abs((phase % 1.0) - 0.5) - 1
    return noise.next()


def effect(segments, seed):
    noise = Noise(seed)
    out = []
    phase = 0.0
    for start, end, seconds, kind in segments:
        count = int(seconds * RATE)
        for i in range(count):
            t = i / count
            phase += (start + (end - start) * t) / RATE
            envelope = min(1.0, i / (0.005 * RATE)) * (1 - t) ** 1.5
            out.append(0.7 * envelope * shape(kind, phase, noise))
    return out


def note_hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def music(bpm, bass, melody):
    eighth = 60.0 / bpm / 2
    bar = eighth * 8
    length = int(round(bar * len(bass) * RATE))
    out = [0.0] * length

    def pluck(at, midi, seconds, level):
        begin = int(at * RATE)
        count = min(int(seconds * RATE), length - begin)
        hz = note_hz(midi)
        for i in range(count):
            t = i / RATE
            decay = math.exp(-4.0 * t / seconds) * (1 - i / count)
            value = math.sin(2 * math.pi * hz * t) + 0.3 * math.sin(4 * math.pi * hz * t)
            out[begin + i] += level * decay * min(1.0, i / 60) * value

    for index, midi in enumerate(bass):
        pluck(index * bar, midi, bar * 0.95, 0.3)
    steps = int(round(len(bass) * 8))
    for step in range(steps):
        pluck(step * eighth, melody[step % len(melody)], eighth * 1.8, 0.22)
    return out


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "game")
    folder = os.path.join(root, "Sound Assets")
    os.makedirs(folder, exist_ok=True)
    for seed, (name, segments) in enumerate(sorted(EFFECTS.items()), start=1):
        write_wav(os.path.join(folder, name + ".wav"), effect(segments, seed))
    with tempfile.TemporaryDirectory() as scratch:
        for serial, (name, (bpm, bass, melody)) in enumerate(sorted(MUSIC.items()), start=1):
            source = os.path.join(scratch, name + ".wav")
            write_wav(source, music(bpm, bass, melody))
            subprocess.run(["oggenc", "--quiet", "-q", "3", "-s", str(serial), "-o",
                            os.path.join(folder, name + ".ogg"), source], check=True)


if __name__ == "__main__":
    main()
