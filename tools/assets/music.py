"""The three pieces of music, composed for the sequencer, and their MP3
encoding with lame."""

import os
import shutil
import subprocess
import tempfile

import dsp
import sequencer as seq

# bass rhythms
PUMP = "R.R.R.R.R.R.R.R."
DRIVE = "R.RR.RR.R.RR.RO."
BOUNCE = "R.O.R.O.R.O.R.O."
GALLOP = "R.RRR.RRR.RRR.RR"
HOLD = "R-------R-------"
WALK = "R.R.R.R.O.5.3.R."
ROOTS = "R---------R-R---"

# drum kits per bar
FOUR = {"kick": "x...x...x...x...", "hat": "..x...x...x...x."}
BEAT = {"kick": "x...x...x...x...", "snare": "....x.......x...", "hat": "x.x.x.x.x.x.x.x."}
ROCK = {"kick": "x.....x.x.x.....", "snare": "....X.......X...", "hat": "XxxxXxxxXxxxXxxx"}
DISCO = {"kick": "x...x...x...x...", "snare": "....X.......X...", "hat": "x.x.x.x.x.x.x.x.",
         "open": "..x...x...x...x."}
HALF = {"kick": "x.......x.......", "snare": "........X.......", "hat": "x...x...x...x..."}
FILL = {"kick": "x...x...x...x...", "snare": "....x...x.xxXXXX", "hat": "x.x.x.x........."}
MARCH = {"kick": "x.....x.x.......", "snare": "....X.......X..x", "tom": "..............x.", "hat": "x.x.x.x.x.x.x.x."}

UP = "0123454321012345"
ROLL = "0120312031203120"
RISE = "0011223344554433"


def with_crash(drums):
    d = dict(drums)
    d["crash"] = "x..............."
    return d


def section(chords, lead=None, bass=None, drums=None, pad=None, arp=None, crash=True):
    """Bars for a run of chords (one per bar). lead is melody text with one
    "|"-separated bar per chord, or None."""
    notes = seq.parse_melody(lead) if lead else [[] for _ in chords]
    assert len(notes) == len(chords), (len(notes), len(chords))
    bars = []
    for i, c in enumerate(chords):
        bar = {"chord": c, "lead": notes[i]}
        if bass:
            bar["bass"] = bass[i] if isinstance(bass, list) else bass
        if drums:
            d = drums[i] if isinstance(drums, list) else drums
            bar["drums"] = with_crash(d) if (crash and i == 0) else d
        if pad:
            bar["pad"] = pad
        if arp:
            bar["arp"] = arp[i] if isinstance(arp, list) else arp
        bars.append(bar)
    return bars


def music3():
    """The background loop: A minor, 140 bpm, 24 bars, about 41 s."""
    intro = section(["Am", "Am", "F", "G"], bass=PUMP, drums=[FOUR, FOUR, FOUR, FILL], arp=[None, UP, UP, RISE],
                    crash=False)
    a = section(["Am", "F", "G", "Em", "Am", "F", "G", "Am"], lead="""
        e5:2 a5:2 e5:2 c5:2 d5:2 e5:2 c5:2 a4:2 |
        f5:3 e5:1 d5:2 c5:2 a4:4 r:2 c5:2 |
        d5:2 g5:2 d5:2 b4:2 c5:2 d5:2 b4:2 g4:2 |
        e5:6 d5:2 b4:4 g4:2 b4:2 |
        e5:2 a5:2 e5:2 c5:2 d5:2 e5:2 g5:2 a5:2 |
        c6:3 a5:1 f5:2 a5:2 g5:4 f5:2 e5:2 |
        d5:2 e5:2 f5:2 d5:2 b4:2 g4:2 b4:2 d5:2 |
        a4:8 r:4 e4:2 a4:2""", bass=DRIVE, drums=ROCK, pad=True)
    b = section(["F", "G", "Am", "Am", "F", "G", "E", "E"], lead="""
        a5:4 g5:2 f5:2 g5:4 a5:2 c6:2 |
        b5:4 a5:2 g5:2 d5:4 g5:2 b5:2 |
        c6:6 b5:2 a5:4 e5:4 |
        a5:2 g5:2 e5:2 c5:2 e5:8 |
        f5:2 a5:2 c6:2 a5:2 f5:2 a5:2 c6:2 d6:2 |
        d6:4 c6:2 b5:2 g5:4 b5:2 d6:2 |
        e6:4 d6:2 b5:2 g#5:4 e5:4 |
        b5:2 g#5:2 e5:2 g#5:2 b5:4 r:4""", bass=BOUNCE, drums=DISCO, pad=True, arp=ROLL)
    brk = section(["Dm", "Am", "Dm", "E"], lead="""
        r:16 |
        r:16 |
        d5:4 f5:4 a5:4 d6:4 |
        e6:4 d6:2 b5:2 g#5:2 e5:2 b4:2 g#4:2""", bass=[HOLD, HOLD, HOLD, WALK], drums=[HALF, HALF, HALF, FILL],
                  pad=True, arp=[UP, UP, RISE, RISE])
    return seq.Song(140, intro + a + b + brk)


def music1():
    """A second, quicker piece: D minor, 150 bpm, 24 bars, about 38 s."""
    intro = section(["Dm", "Dm", "Bb", "C"], bass=BOUNCE, drums=[HALF, HALF, BEAT, FILL], arp=ROLL, crash=False)
    a = section(["Dm", "Bb", "C", "A", "Dm", "Bb", "Gm", "A"], lead="""
        d5:2 r:1 d5:1 f5:2 a5:2 g5:2 f5:2 e5:2 f5:2 |
        d5:4 bb4:2 d5:2 f5:4 d5:4 |
        e5:2 r:1 e5:1 g5:2 c6:2 bb5:2 a5:2 g5:2 e5:2 |
        a5:6 g5:1 f5:1 e5:4 c#5:4 |
        d5:2 r:1 d5:1 f5:2 a5:2 d6:2 c6:2 a5:2 f5:2 |
        bb5:4 a5:2 f5:2 d5:4 f5:4 |
        g5:2 a5:2 bb5:2 a5:2 g5:2 f5:2 e5:2 d5:2 |
        c#5:4 e5:4 a5:8""", bass=GALLOP, drums=BEAT, pad="x-------x-------", arp=None)
    b = section(["Gm", "Dm", "Bb", "A", "Gm", "Dm", "Bb", "A"], lead="""
        bb5:4 a5:4 g5:4 d5:4 |
        f5:6 e5:2 d5:4 a4:4 |
        d5:2 f5:2 bb5:2 d6:2 c6:4 bb5:4 |
        a5:8 c#6:4 e6:4 |
        d6:4 c6:2 bb5:2 a5:4 g5:4 |
        a5:2 f5:2 d5:2 f5:2 a5:4 d6:4 |
        d6:2 c6:2 bb5:2 a5:2 bb5:2 c6:2 d6:2 f6:2 |
        e6:8 r:4 a5:2 c#6:2""", bass=DRIVE, drums=DISCO, pad=True, arp=UP)
    out = section(["Dm", "Bb", "C", "A"], bass=[ROOTS, ROOTS, ROOTS, WALK], drums=[HALF, HALF, HALF, FILL],
                  pad=True, arp=[UP, UP, RISE, RISE])
    return seq.Song(150, intro + a + b + out)


def theme(cue):
    """The title theme: E minor, 100 bpm, the voiced title over its first
    bar, 12 bars and a ringing last chord, about 30 s."""
    intro = section(["Em", "Em"], bass=[HOLD, HOLD], drums=[{"tom": "x.......x...x.x."},
                                                          {"tom": "x.......x.xxxxxx"}], pad=True, crash=False)
    a = section(["Em", "C", "D", "B7", "Em", "C", "Am", "B7"], lead="""
        e5:6 g5:2 b5:4 a5:2 g5:2 |
        e5:8 g5:4 c6:4 |
        d6:6 c6:2 b5:2 a5:2 f#5:4 |
        d#5:8 f#5:4 b5:4 |
        e6:6 d6:2 b5:4 g5:4 |
        c6:4 b5:2 g5:2 e5:8 |
        a5:4 c6:4 e6:4 d6:2 c6:2 |
        b5:8 d#6:4 f#6:4""", bass=ROOTS, drums=MARCH, pad=True, arp=ROLL)
    end = section(["Em", "Em"], lead="e6:16 | e5:16", bass=[HOLD, "R---------------"],
                  drums=[MARCH, {"kick": "x...............", "crash": "x..............."}], pad="x---------------",
                  crash=True)
    end[1]["arp"] = None
    song = seq.Song(100, intro + a + end, loop=False, extra=[(cue, 0.0, 1.3)])
    return song


def songs():
    """(asset path, function making the Song) for every piece."""
    import sfx
    return [
        ("sfx/music3.mp3", music3),
        ("sfx/music1.mp3", music1),
        ("sfx/drel_zantrovel.mp3", lambda: theme(sfx.voice_cue())),
    ]


def encode_mp3(left, right):
    """MP3 at 128 kbit/s with lame: constant bit rate, no tags other than
    lame's own header (which carries the encoder delay and padding so that
    players can loop without a gap)."""
    exe = shutil.which("lame")
    if not exe:
        raise SystemExit("lame is needed to encode the music (apt-get install lame)")
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.wav")
        dst = os.path.join(tmp, "out.mp3")
        with open(src, "wb") as f:
            f.write(dsp.wav_bytes([left, right]))
        subprocess.run([exe, "--quiet", "-b", "128", "--cbr", "-q", "2", "-m", "j", "--noreplaygain", src, dst],
                       check=True)
        with open(dst, "rb") as f:
            return f.read()
