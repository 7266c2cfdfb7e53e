"""The game's tunes, composed in code.

"BGM" ("Lanterns at Dusk"): the menu's gentle waltz in F major, music box, harp and strings.
"Level1BGM" ("Through the Dusky Wood"): the first level's bouncy tune in G major, flute,
clarinet, marimba, bass and light percussion.
"RiverBGM" ("Mist on the Water"): the riverbank levels' slow, flowing tune in D major, oboe and
flute over running harp, strings, nylon guitar and celesta.
"PeaksBGM" ("Starlight on the Peaks"): the snowy night of levels 7 to 9 in D minor, celesta,
glockenspiel and harp over a pizzicato bass and a choir's long chords.

Melodies are written bar by bar in eighth notes: "D5:2 G5 A5" is a quarter D, then two eighth
notes; "r" is a rest. Each bar must add up to the bar's length, which build() checks."""

import numpy as np

from midi import Song, pitch

GM = {"music_box": 10, "celesta": 8, "glockenspiel": 9, "xylophone": 13, "marimba": 12,
      "nylon": 24, "acoustic_bass": 32, "pizzicato": 45, "harp": 46, "strings": 48,
      "slow_strings": 49, "choir": 52, "oboe": 68, "clarinet": 71, "flute": 73}
DRUMS = 9
KICK, STICK, SHAKER, TAMBOURINE, TRIANGLE, WOODBLOCK_HI, WOODBLOCK_LO = 36, 37, 70, 54, 81, 76, 77

QUALITIES = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
             "maj7": (0, 4, 7, 11), "sus4": (0, 5, 7), "add9": (0, 4, 7, 14)}


def chord(symbol):
    """(bass pitch class, chord pitch classes) of a symbol like "Am", "D7" or "G/B"."""
    main, _, bass = symbol.partition("/")
    root = main[:2] if len(main) > 1 and main[1] in "#b" else main[:1]
    quality = main[len(root):]
    r = pitch(root + "0") % 12
    tones = [(r + i) % 12 for i in QUALITIES[quality]]
    b = pitch(bass + "0") % 12 if bass else r
    return b, tones


def voice(tones, low, high):
    """The chord's tones placed between two pitches, closest to the bottom first."""
    out = []
    for pc in tones:
        p = pitch(low)
        while p % 12 != pc:
            p += 1
        out.append(p)
    return sorted(p for p in out if p <= pitch(high))


def place(pc, low):
    p = pitch(low)
    while p % 12 != pc:
        p += 1
    return p


def melody(track, song, first_bar, text, velocity=84, octave=0, seed=0, swing=0.0):
    """Writes a melody line; returns the number of bars it took."""
    rng = np.random.RandomState(seed)
    bars = [b.split() for b in text.split("|") if b.strip()]
    unit = 0.5  # beats per eighth
    for i, bar in enumerate(bars):
        t = song.bar(first_bar + i)
        used = 0
        for tok in bar:
            name, _, dur = tok.partition(":")
            d = float(dur) if dur else 1.0
            if name != "r":
                accent = 8 if used % 4 == 0 else 0
                off = swing if used % 2 == 1 and d == 1 else 0.0
                track.note(t + used * unit + off, d * unit - off, pitch(name) + 12 * octave,
                           velocity + accent + rng.randint(-5, 6))
            used += d
        if abs(used * unit - song.beats_per_bar) > 1e-9:
            raise ValueError("bar %d of %s holds %g beats" % (first_bar + i, track.name, used * unit))
    return len(bars)


def per_bar(progression):
    """'G | Em | Am D' -> [['G'], ['Em'], ['Am', 'D']]"""
    return [b.split() for b in progression.split("|") if b.strip()]


def each_chord(song, first_bar, progression):
    """Yields (start beat, length in beats, symbol) for every chord of a progression."""
    for i, bar in enumerate(per_bar(progression)):
        step = song.beats_per_bar / len(bar)
        for k, sym in enumerate(bar):
            yield song.bar(first_bar + i) + k * step, step, sym


# Lanterns at Dusk: the menu ---------------------------------------------------

def lanterns():
    song = Song(90, 3)
    box = song.track("music box", 0, GM["music_box"], volume=96, pan=58, reverb=70)
    celesta = song.track("celesta", 1, GM["celesta"], volume=84, pan=70, reverb=70)
    flute = song.track("flute", 2, GM["flute"], volume=82, pan=52, reverb=60)
    harp = song.track("harp", 3, GM["harp"], volume=88, pan=76, reverb=60)
    bass = song.track("bass", 4, GM["pizzicato"], volume=92, pan=60, reverb=40)
    strings = song.track("strings", 5, GM["slow_strings"], volume=62, pan=64, reverb=80)
    clarinet = song.track("clarinet", 6, GM["clarinet"], volume=72, pan=44, reverb=60)
    glock = song.track("glockenspiel", 7, GM["glockenspiel"], volume=60, pan=84, reverb=80)

    a = "F | Am | Bb | C | F | Dm | Gm C | F"
    a2 = "F | C | Bb | F | Dm | F | Gm C7 | F"
    b = "Bb | F | Am | Dm | Gm | C | Bb | C7"
    a3 = "F | Am | Bb | C | F | Dm | C7 | F"
    progression = " | ".join([a, a2, b, a3])

    mel_a = ("C5:2 F5:2 A5:2 | A5:3 G5 E5:2 | F5:2 D5:2 Bb4:2 | C5:6 |"
             " C5:2 F5:2 A5:2 | C6:3 A5 F5:2 | G5:2 A5 G5 E5:2 | F5:6")
    mel_a2 = ("A5:2 C6:2 A5:2 | G5:3 E5 C5:2 | D5:2 F5:2 Bb5:2 | A5:4 G5:2 |"
              " F5:2 A5:2 D6:2 | C6:3 Bb5 A5:2 | G5:2 Bb5:2 E5:2 | F5:6")
    mel_b = ("D6:3 C6 Bb5:2 | C6:3 Bb5 A5:2 | A5:2 G5:2 E5:2 | F5:4 A5:2 |"
             " Bb5:3 A5 G5:2 | E5:2 G5:2 C6:2 | D6:2 C6:2 Bb5:2 | Bb5:2 G5:2 E5:2")
    mel_a3 = ("C5:2 F5:2 A5:2 | A5:3 G5 E5:2 | F5:2 D5:2 Bb4:2 | C5:4 E5:2 |"
              " F5:2 A5:2 C6:2 | D6:3 C6 A5:2 | G5:2 E5:2 C5:2 | F5:6")
    melody(box, song, 0, mel_a, 88, seed=1)
    melody(celesta, song, 8, mel_a2, 84, seed=2)
    melody(flute, song, 8, mel_a2, 62, octave=-1, seed=3)
    melody(flute, song, 16, mel_b, 78, seed=4)
    melody(box, song, 24, mel_a3, 88, seed=5)
    melody(flute, song, 24, mel_a3, 58, octave=-1, seed=6)
    # a long-note counter line for the middle
    melody(clarinet, song, 16, "F4:6 | E4:6 | C4:6 | D4:6 | D4:6 | E4:6 | F4:6 | E4:4 G4:2", 66, seed=7)

    rng = np.random.RandomState(8)
    for start, length, sym in each_chord(song, 0, progression):
        bass_pc, tones = chord(sym)
        bar_no = int(start // 3)
        bass.note(start, min(length, 1.5), place(bass_pc, "F2"), 84 + rng.randint(-4, 5))
        if length >= 3:
            # oom-pah-pah: the harp takes beats two and three
            for beat in (1, 2):
                for p in voice(tones, "A3", "F4"):
                    harp.note(start + beat, 0.9, p, 58 + rng.randint(-4, 5))
            if 16 <= bar_no < 24:
                # the middle section gets a rising harp arpeggio over the bar
                arp = voice(tones, "F4", "F5") + voice(tones, "F5", "C6")[:1]
                for k, p in enumerate(arp[:6]):
                    harp.note(start + k * 0.5, 0.5, p, 50 + 3 * k)
        else:
            harp.note(start + 1, 0.45, voice(tones, "A3", "F4")[0], 56)
            for p in voice(tones, "A3", "F4")[1:]:
                harp.note(start + 1, 0.45, p, 52)
        if bar_no >= 8:
            for p in voice(tones, "C4", "C5"):
                strings.note(start, length, p, 46 if bar_no < 16 else 52)
    # a little glint at the end of each phrase
    for bar_no in (7, 15, 23, 31):
        for k, p in enumerate(("C7", "A6", "F6")):
            glock.note(song.bar(bar_no) + 1 + k * 0.5, 1.5, p, 46 - 6 * k)
    return song, song.bar(32)


# Through the Dusky Wood: the first level ---------------------------------------------

def dusky_wood():
    song = Song(120, 4)
    flute = song.track("flute", 0, GM["flute"], volume=96, pan=56, reverb=50)
    clarinet = song.track("clarinet", 1, GM["clarinet"], volume=90, pan=50, reverb=50)
    glock = song.track("glockenspiel", 2, GM["glockenspiel"], volume=62, pan=80, reverb=60)
    marimba = song.track("marimba", 3, GM["marimba"], volume=86, pan=74, reverb=40)
    bass = song.track("bass", 4, GM["acoustic_bass"], volume=104, pan=62, reverb=25)
    strings = song.track("strings", 5, GM["strings"], volume=60, pan=64, reverb=70)
    harp = song.track("harp", 6, GM["harp"], volume=80, pan=40, reverb=55)
    xylo = song.track("xylophone", 7, GM["xylophone"], volume=84, pan=88, reverb=45)
    drums = song.track("drums", DRUMS, 0, volume=88, pan=64, reverb=30)

    intro = "G | D"
    a = "G | Em | C | D | G | Em | Am D | G"
    a2 = "G | D/F# | C | D | Em | C | A7 | D"
    b = "C | D | Bm | Em | Am | D | G/B C | D"
    a3 = "G | Em | C | D | G | Em | C D | G"
    interlude = "C | D | Bm Em | Am D"
    turn = "C | D7"
    progression = " | ".join([intro, a, a2, b, a3, interlude, turn])

    mel_a = ("D5:2 G5 A5 B5:2 G5:2 | G5:2 E5 D5 E5:4 | E5:2 G5 A5 C6:2 B5 A5 | A5:4 F#5:2 D5:2 |"
             " D5:2 G5 A5 B5:2 D6:2 | E6:2 D6 B5 G5:2 E5:2 | A5:2 C6:2 B5 A5 F#5:2 | G5:6 r:2")
    mel_a2 = ("B5:2 D6 B5 G5:2 B5:2 | A5:2 F#5 D5 F#5:4 | G5:2 A5 B5 C6:2 E6:2 | D6:4 C6:2 A5:2 |"
              " B5:2 G5 B5 E6:2 D6:2 | C6:2 B5 A5 G5:2 E5:2 | C#6:2 A5:2 E5:2 G5:2 | F#5:4 A5:2 r:2")
    mel_b = ("E5:3 G5 C6:4 | D6:3 C6 A5:4 | B5:3 A5 F#5:2 D5:2 | E5:2 G5:2 B5:4 |"
             " C6:3 B5 A5:2 E5:2 | F#5:2 A5:2 D6:4 | B5:2 D6:2 C6:2 E6:2 | D6:4 r:2 A5 C6")
    mel_a3 = ("D5:2 G5 A5 B5:2 G5:2 | G5:2 E5 D5 E5:4 | E5:2 G5 A5 C6:2 B5 A5 | A5:4 F#5:2 D5:2 |"
              " D5:2 G5 A5 B5:2 D6:2 | E6:2 D6 B5 G5:2 E5:2 | E6:2 C6:2 D6:2 A5:2 | G5:6 r:2")
    melody(flute, song, 2, mel_a, 90, seed=11)
    melody(flute, song, 10, mel_a2, 90, seed=12)
    melody(clarinet, song, 18, mel_b, 88, seed=13)
    melody(flute, song, 18, mel_b, 50, octave=1, seed=14)
    melody(flute, song, 26, mel_a3, 92, seed=15)
    melody(glock, song, 26, mel_a3, 58, octave=1, seed=16)
    # the interlude: a xylophone hook answered by the marimba
    hook = ("G5 E5 C5 E5 G5:2 C6:2 | A5 F#5 D5 F#5 A5:2 D6:2 | B5 F#5 D5 F#5 B5 G5 E5 G5 |"
            " C6 A5 E5 A5 D6 A5 F#5 A5")
    melody(xylo, song, 34, hook, 86, seed=17)
    melody(clarinet, song, 38, "E5:4 G5:4 | F#5:4 A5:2 r:2", 74, seed=18)

    rng = np.random.RandomState(19)
    for start, length, sym in each_chord(song, 0, progression):
        bass_pc, tones = chord(sym)
        bar_no = int(start // 4)
        root = place(bass_pc, "E2")
        # the chord's fifth (not the bass note's, which differs under a slash chord)
        fifth = place(tones[2], "C#2")
        while fifth <= root:
            fifth += 12
        if fifth > pitch("D3"):
            fifth -= 12
        if length >= 4:
            line = [(0, root, 1), (1, fifth, 1), (2, root, 1), (3, root + 12 if bar_no % 2 else fifth, 1)]
        else:
            line = [(0, root, 1), (1, fifth, 1)]
        for beat, p, d in line:
            bass.note(start + beat, d * 0.9, p, 92 + (8 if beat == 0 else 0) + rng.randint(-4, 5))
        # marimba off-beat stabs
        stab = voice(tones, "G4", "F#5")
        for k in range(int(length)):
            for p in stab:
                marimba.note(start + k + 0.5, 0.4, p, 60 + rng.randint(-5, 6))
        if 18 <= bar_no < 26 or 26 <= bar_no < 34:
            for p in voice(tones, "D4", "D5"):
                strings.note(start, length, p, 48 if bar_no < 26 else 54)
        if 18 <= bar_no < 26:
            arp = voice(tones, "G3", "G4") + voice(tones, "G4", "D5")
            for k in range(int(length * 2)):
                harp.note(start + k * 0.5, 0.5, arp[k % len(arp)], 56 + rng.randint(-4, 5))

    # drums: kick and side stick, shaker eighths, a tambourine in the last verse
    for bar_no in range(40):
        t = song.bar(bar_no)
        full = bar_no >= 2
        for beat in (0, 2):
            drums.note(t + beat, 0.25, KICK, 78 if beat == 0 else 68)
        if full:
            for beat in (1, 3):
                drums.note(t + beat, 0.25, STICK, 64 + rng.randint(-4, 5))
        for k in range(8):
            drums.note(t + k * 0.5, 0.2, SHAKER, (46 if k % 2 else 58) + rng.randint(-4, 5))
        if 26 <= bar_no < 34:
            for beat in (1, 3):
                drums.note(t + beat, 0.25, TAMBOURINE, 50)
        if bar_no in (2, 10, 18, 26, 34):
            drums.note(t, 1, TRIANGLE, 56)
        if bar_no < 2 or bar_no >= 38:
            for beat, p in ((2.5, WOODBLOCK_HI), (3.0, WOODBLOCK_LO), (3.5, WOODBLOCK_HI)):
                drums.note(t + beat, 0.25, p, 62)
    return song, song.bar(40)


# Mist on the Water: the riverbank ---------------------------------------------------

def mist_on_the_water():
    """Slow and flowing in D: the harp's running eighths are the water, an oboe sings over a
    pad of strings, the nylon guitar and celesta answer it, a soft bass walks underneath."""
    song = Song(88, 4)
    oboe = song.track("oboe", 0, GM["oboe"], volume=88, pan=52, reverb=70)
    harp = song.track("harp", 1, GM["harp"], volume=86, pan=74, reverb=65)
    guitar = song.track("nylon", 2, GM["nylon"], volume=80, pan=40, reverb=55)
    celesta = song.track("celesta", 3, GM["celesta"], volume=70, pan=86, reverb=80)
    bass = song.track("bass", 4, GM["acoustic_bass"], volume=92, pan=60, reverb=35)
    strings = song.track("strings", 5, GM["slow_strings"], volume=64, pan=64, reverb=85)
    flute = song.track("flute", 6, GM["flute"], volume=76, pan=58, reverb=70)
    drums = song.track("drums", DRUMS, 0, volume=70, pan=64, reverb=40)

    intro = "Dmaj7 | G"
    a = "D | Bm | G | A | D | F#m | G | A"
    b = "Em | Bm | G | D | Em | F#m | G | A7"
    a2 = "D | Bm | G | A | Bm | G | A7 | D"
    progression = " | ".join([intro, a, b, a2])

    mel_a = ("F#5:4 E5:2 D5:2 | B4:6 D5:2 | E5:3 F#5 G5:2 E5:2 | A5:6 r:2 |"
             " F#5:4 A5:2 D6:2 | C#6:4 A5:2 F#5:2 | G5:3 A5 B5:2 D6:2 | A5:6 r:2")
    mel_b = ("G5:4 B5:2 E6:2 | D6:4 B5:2 F#5:2 | G5:3 A5 B5:2 G5:2 | F#5:6 A5:2 |"
             " B5:4 G5:2 E5:2 | C#6:4 A5:2 F#5:2 | D6:3 C#6 B5:2 G5:2 | A5:6 r:2")
    mel_a2 = ("F#5:4 E5:2 D5:2 | B4:6 D5:2 | E5:3 F#5 G5:2 B5:2 | A5:6 F#5:2 |"
              " D6:4 B5:2 F#5:2 | G5:4 B5:2 D6:2 | E6:3 D6 C#6:2 E5:2 | D5:8")
    melody(oboe, song, 2, mel_a, 84, seed=21)
    melody(flute, song, 10, mel_b, 80, seed=22)
    melody(oboe, song, 18, mel_a2, 86, seed=23)
    melody(celesta, song, 18, mel_a2, 44, octave=1, seed=24)

    rng = np.random.RandomState(25)
    for start, length, sym in each_chord(song, 0, progression):
        bass_pc, tones = chord(sym)
        bar_no = int(start // 4)
        root = place(bass_pc, "D2")
        bass.note(start, 1.8, root, 84 + rng.randint(-4, 5))
        bass.note(start + 2.5, 1.2, root + 7 if root + 7 <= pitch("D3") else root - 5, 70 + rng.randint(-4, 5))
        # the water: a rising and falling harp line in eighths over the whole bar
        arp = voice(tones, "D3", "D4") + voice(tones, "D4", "A4")
        wave = arp + arp[-2:0:-1]
        for k in range(int(length * 2)):
            harp.note(start + k * 0.5, 0.55, wave[k % len(wave)], 52 + (8 if k % 4 == 0 else 0) + rng.randint(-4, 5))
        for p in voice(tones, "A3", "A4"):
            strings.note(start, length, p, 40 if bar_no < 10 else 48)
        if 10 <= bar_no < 18:
            # the guitar answers the flute: a chord on beat two and a pluck on the and of three
            for p in voice(tones, "D4", "D5"):
                guitar.note(start + 1, 0.9, p, 54 + rng.randint(-4, 5))
            guitar.note(start + 2.5, 0.5, voice(tones, "D5", "A5")[0], 50)
    # soft shaker and a low tom-like kick on the one from the first verse on, glints at phrase ends
    for bar_no in range(26):
        t = song.bar(bar_no)
        if bar_no >= 2:
            drums.note(t, 0.3, KICK, 50)
            for k in range(8):
                drums.note(t + k * 0.5, 0.2, SHAKER, (30 if k % 2 else 40) + rng.randint(-3, 4))
        if bar_no in (9, 17, 25):
            for k, p in enumerate(("A6", "F#6", "D6", "A5")):
                celesta.note(t + 2 + k * 0.5, 1.5, pitch(p), 50 - 5 * k)
    return song, song.bar(26)


# Starlight on the Peaks: the snowy night of levels 7 to 9 ------------------------------

def starlight_peaks():
    """A cold, glittering tune in D minor at a steady walk: celesta and glockenspiel carry the
    melody over a harp's running arpeggios, a pizzicato bass and a choir's long chords; a flute
    answers in the middle; a triangle and sleigh-like shaker keep the time."""
    song = Song(104, 4)
    celesta = song.track("celesta", 0, GM["celesta"], volume=98, pan=56, reverb=85)
    glock = song.track("glockenspiel", 1, GM["glockenspiel"], volume=64, pan=84, reverb=90)
    flute = song.track("flute", 2, GM["flute"], volume=86, pan=48, reverb=75)
    harp = song.track("harp", 3, GM["harp"], volume=84, pan=72, reverb=70)
    bass = song.track("bass", 4, GM["pizzicato"], volume=100, pan=60, reverb=45)
    choir = song.track("choir", 5, GM["choir"], volume=58, pan=64, reverb=100)
    strings = song.track("strings", 6, GM["slow_strings"], volume=56, pan=40, reverb=90)
    drums = song.track("drums", DRUMS, 0, volume=70, pan=64, reverb=50)

    intro = "Dm | Bb"
    a = "Dm | Bb | F | C | Dm | Gm | Bb A7 | Dm"
    a2 = "Dm | F/C | Bb | F | Gm | Dm/F | E7 | A7"
    b = "Bb | C | Am | Dm | Gm | C | F | A7"
    a3 = "Dm | Bb | F | C | Dm | Gm | A7 | Dm"
    progression = " | ".join([intro, a, a2, b, a3])

    mel_a = ("A5:2 D6:2 F6:2 E6 D6 | D6:4 F5:2 Bb5:2 | C6:3 A5 F5:2 A5:2 | G5:6 E5:2 |"
             " F5:2 A5:2 D6:2 F6:2 | G6:3 F6 D6:2 Bb5:2 | D6:2 C6:2 C#6:2 E6:2 | D6:6 r:2")
    mel_a2 = ("F6:2 E6 D6 A5:2 D6:2 | C6:4 E5:2 A5:2 | Bb5:2 D6 C6 Bb5:2 F5:2 | A5:6 C6:2 |"
              " Bb5:2 G5:2 D6:2 G6:2 | F6:3 E6 D6:2 A5:2 | G#5:2 B5:2 D6:2 E6:2 | C#6:6 r:2")
    mel_b = ("D6:3 C6 Bb5:2 F5:2 | E5:3 G5 C6:4 | C6:3 B5 A5:2 E5:2 | F5:2 A5:2 D6:4 |"
             " D6:3 C6 Bb5:2 G5:2 | E5:2 G5:2 C6:2 E6:2 | F6:3 E6 C6:2 A5:2 | C#6:4 E6:2 r:2")
    mel_a3 = ("A5:2 D6:2 F6:2 E6 D6 | D6:4 F5:2 Bb5:2 | C6:3 A5 F5:2 A5:2 | G5:6 E5:2 |"
              " F5:2 A5:2 D6:2 F6:2 | G6:3 F6 D6:2 Bb5:2 | A5:2 C#6:2 E6:2 G6:2 | F6:2 E6:2 D6:4")
    melody(celesta, song, 2, mel_a, 88, seed=31)
    melody(glock, song, 2, mel_a, 46, octave=1, seed=32)
    melody(celesta, song, 10, mel_a2, 86, seed=33)
    melody(flute, song, 18, mel_b, 84, octave=-1, seed=34)
    melody(celesta, song, 18, mel_b, 52, seed=35)
    melody(celesta, song, 26, mel_a3, 90, seed=36)
    melody(glock, song, 26, mel_a3, 52, octave=1, seed=37)
    melody(flute, song, 26, mel_a3, 48, octave=-1, seed=38)

    rng = np.random.RandomState(39)
    for start, length, sym in each_chord(song, 0, progression):
        bass_pc, tones = chord(sym)
        bar_no = int(start // 4)
        root = place(bass_pc, "D2")
        fifth = place(tones[2], "A1")
        while fifth <= root:
            fifth += 12
        if fifth > pitch("D3"):
            fifth -= 12
        beats = [(0, root), (2, fifth)] if length >= 4 else [(0, root)]
        if length >= 4 and bar_no % 2:
            beats.append((3.5, root))
        for beat, p in beats:
            bass.note(start + beat, 0.8, p, 88 + (8 if beat == 0 else 0) + rng.randint(-4, 5))
        # the harp runs up and down the chord in eighths, like snow glittering
        arp = voice(tones, "D4", "D5") + voice(tones, "D5", "A5")
        run = arp + arp[-2:0:-1]
        for k in range(int(length * 2)):
            harp.note(start + k * 0.5, 0.6, run[k % len(run)], 52 + (6 if k % 4 == 0 else 0) + rng.randint(-4, 5))
        if bar_no >= 2:
            for p in voice(tones, "D4", "C5"):
                choir.note(start, length, p, 44 if bar_no < 18 else 52)
        if 18 <= bar_no < 26:
            for p in voice(tones, "F3", "F4"):
                strings.note(start, length, p, 48)

    # a triangle on each phrase, shaker eighths with a sleigh-like lilt, a soft kick
    for bar_no in range(34):
        t = song.bar(bar_no)
        if bar_no >= 2:
            drums.note(t, 0.25, KICK, 56)
            drums.note(t + 2, 0.25, KICK, 48)
        for k in range(8):
            if bar_no >= 2 or k >= 4:
                drums.note(t + k * 0.5, 0.2, SHAKER, (40 if k % 2 else 54) + rng.randint(-4, 5))
        if bar_no % 4 == 2:
            drums.note(t, 1.5, TRIANGLE, 54)
        if 26 <= bar_no < 34:
            drums.note(t + 1, 0.25, TAMBOURINE, 36)
            drums.note(t + 3, 0.25, TAMBOURINE, 40)
    # glints at the ends of the phrases
    for bar_no in (9, 17, 25, 33):
        for k, p in enumerate(("A6", "F6", "D6", "A5")):
            glock.note(song.bar(bar_no) + 2 + k * 0.5, 1.5, p, 44 - 5 * k)
    return song, song.bar(34)


# name as the sound list plays it -> (file name, score)
TRACKS = {
    "BGM": ("BGM.ogg", lanterns, 0x51570001),
    "Level1BGM": ("Level1BGM.ogg", dusky_wood, 0x51570002),
    "RiverBGM": ("RiverBGM.ogg", mist_on_the_water, 0x51570003),
    "PeaksBGM": ("PeaksBGM.ogg", starlight_peaks, 0x51570004),
}
