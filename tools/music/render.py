"""Renders the scores of scores.py to looping OGG Vorbis files.

usage: render.py GAME_DIR   (writes GAME_DIR/Sound Assets/<file>.ogg for every entry of TRACKS)

Each score is played once through FluidSynth with the General MIDI sound font and left to
ring out for a few seconds past its end. The ring-out is then laid over the start of the
loop, which is what a listener hears when the game plays the track round again: the notes of
the new pass over the last notes of the old one. So the join is seamless. FluidSynth renders
in float (no dither) and oggenc gets a fixed stream serial, so the bytes are the same on
every rebuild."""

import os
import struct
import subprocess
import sys
import tempfile
import wave

import numpy as np

from scores import TRACKS

RATE = 44100
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
PEAK = 10 ** (-1 / 20)
QUALITY = "5"
TAIL_SECONDS = 6.0  # ring-out rendered past the end of the score


def read_float_wav(path):
    """FluidSynth's 32-bit float WAV as an (n, channels) array."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError(path + ": not a WAV file")
    pos, channels, samples = 12, 0, None
    while pos + 8 <= len(data):
        cid, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + size]
        if cid == b"fmt ":
            fmt, channels, rate, _, _, bits = struct.unpack("<HHIIHH", body[:16])
            if fmt != 3 or bits != 32 or rate != RATE:
                raise ValueError(path + ": expected 32-bit float at %d Hz" % RATE)
        elif cid == b"data":
            samples = np.frombuffer(body, dtype="<f4")
        pos += 8 + size + (size & 1)
    return samples.reshape(-1, channels).astype(np.float64)


def write_pcm16(path, x):
    pcm = np.round(np.clip(x, -1, 1) * 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(x.shape[1])
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def render(name, filename, score, serial, out_dir, work):
    song, end_beats = score()
    loop = round(song.seconds(end_beats) * RATE)
    mid = os.path.join(work, name + ".mid")
    raw = os.path.join(work, name + ".wav")
    tail_beats = round(TAIL_SECONDS / song.seconds(1))
    song.write(mid, end_beats, tail_beats=tail_beats)
    subprocess.run(["fluidsynth", "-ni", "-q", "-C", "0", "-R", "1", "-g", "0.6",
                    "-r", str(RATE), "-O", "float", "-T", "wav", "-F", raw, SOUND_FONT, mid],
                   check=True, stdout=subprocess.DEVNULL)
    x = read_float_wav(raw)
    if len(x) <= loop:
        raise ValueError("%s: rendering is %d samples, shorter than the loop" % (name, len(x)))
    tail = x[loop:].copy()
    fade = min(len(tail), RATE // 2)
    tail[-fade:] *= np.linspace(1, 0, fade)[:, None] ** 2
    looped = x[:loop].copy()
    looped[:len(tail)] += tail
    # the step across the join must look like any other step in the music
    join = np.max(np.abs(looped[0] - looped[-1]))
    if join > np.max(np.abs(np.diff(looped, axis=0))):
        raise ValueError("%s: the loop's join jumps by %.4f" % (name, join))
    looped *= PEAK / np.max(np.abs(looped))
    pcm = os.path.join(work, name + "_loop.wav")
    write_pcm16(pcm, looped)
    subprocess.run(["oggenc", "-Q", "-q", QUALITY, "-s", str(serial), "-o",
                    os.path.join(out_dir, filename), pcm], check=True)


def main(game):
    out_dir = os.path.join(game, "Sound Assets")
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for name, (filename, score, serial) in TRACKS.items():
            render(name, filename, score, serial, out_dir, work)


if __name__ == "__main__":
    main(sys.argv[1])
