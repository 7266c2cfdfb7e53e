"""A small Standard MIDI File writer (format 1) and a score builder on top of it.

Times in a score are in beats (quarter notes) from the start; pitches are MIDI numbers or
note names ("C4" is middle C, 60)."""

import struct

TICKS = 480  # per quarter note

NOTE_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(p):
    if isinstance(p, int):
        return p
    n = NOTE_STEPS[p[0]]
    rest = p[1:]
    while rest and rest[0] in "#b":
        n += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return n + 12 * (int(rest) + 1)


def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


class Track:
    def __init__(self, name, channel, program, volume=100, pan=64, reverb=40):
        self.name, self.channel = name, channel
        self.events = []  # (tick, order, bytes); order puts note-offs before note-ons
        self.setup = [(0xC0 | channel, program), (0xB0 | channel, 7, volume),
                      (0xB0 | channel, 10, pan), (0xB0 | channel, 91, reverb),
                      (0xB0 | channel, 93, 0)]

    def note(self, start, length, p, velocity=80):
        on = round(start * TICKS)
        off = max(on + 1, round((start + length) * TICKS) - 8)  # a hair of air between notes
        n = pitch(p)
        v = max(1, min(127, int(velocity)))
        self.events.append((on, 1, bytes([0x90 | self.channel, n, v])))
        self.events.append((off, 0, bytes([0x80 | self.channel, n, 0])))

    def control(self, start, number, value):
        self.events.append((round(start * TICKS), 0, bytes([0xB0 | self.channel, number, value])))

    def chunk(self, repeats=1, period=0):
        data = bytearray()
        name = self.name.encode("ascii")
        data += vlq(0) + bytes([0xFF, 0x03]) + vlq(len(name)) + name
        for msg in self.setup:
            data += vlq(0) + bytes(msg)
        last = 0
        events = [(tick + k * period, order, msg) for k in range(repeats)
                  for tick, order, msg in self.events]
        for tick, _, msg in sorted(events, key=lambda e: (e[0], e[1], e[2])):
            data += vlq(tick - last) + msg
            last = tick
        data += vlq(0) + bytes([0xFF, 0x2F, 0x00])
        return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


class Song:
    def __init__(self, bpm, beats_per_bar):
        self.bpm, self.beats_per_bar = bpm, beats_per_bar
        self.tracks = []

    def track(self, *args, **kwargs):
        t = Track(*args, **kwargs)
        self.tracks.append(t)
        return t

    def bar(self, n):
        """Start of bar n (from 0) in beats."""
        return n * self.beats_per_bar

    def tempo(self):
        """Microseconds per quarter note, as the file stores it (a whole number)."""
        return round(60e6 / self.bpm)

    def seconds(self, beats):
        return beats * self.tempo() / 1e6

    def write(self, path, end_beats, repeats=1, tail_beats=0):
        """Writes the score, played `repeats` times back to back (end_beats apart), and
        keeps the file open tail_beats longer so the last notes ring out."""
        period = round(end_beats * TICKS)
        tempo = bytearray()
        tempo += vlq(0) + bytes([0xFF, 0x51, 0x03]) + struct.pack(">I", self.tempo())[1:]
        tempo += vlq(0) + bytes([0xFF, 0x58, 0x04, self.beats_per_bar, 2, 24, 8])
        # the end-of-track marker holds the file open until the last bar has fully sounded
        tempo += vlq(period * repeats + round(tail_beats * TICKS)) + bytes([0xFF, 0x2F, 0x00])
        chunks = [b"MTrk" + struct.pack(">I", len(tempo)) + bytes(tempo)]
        chunks += [t.chunk(repeats, period) for t in self.tracks]
        header = b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), TICKS)
        with open(path, "wb") as f:
            f.write(header + b"".join(chunks))
