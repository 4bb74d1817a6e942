"""A small tracker-like sequencer: songs are bars of chords, bass and drum
patterns and hand-written melodies, rendered note by note into stereo.

Rows are sixteenth notes. Melodies are written as "note:length" tokens
("e5:2 r:2 a5:4", lengths in rows, "r" a rest); each bar's lengths must add
up to 16. Bass patterns are 16 characters per bar: R root, O octave, 5 fifth,
3 third, 7 seventh, - hold, . rest. Drum patterns are 16 characters per bar:
x hit, X accented hit, . nothing.
"""

import math

import dsp
from dsp import RATE, TAU

TARGET_RMS = 0.19

NOTE = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}


def midi(name):
    """'c#4' -> 61 (a4 = 69)."""
    n = NOTE[name[0]]
    i = 1
    while i < len(name) and name[i] in "#b":
        n += 1 if name[i] == "#" else -1
        i += 1
    return n + 12 * (int(name[i:]) + 1)


def freq(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


CHORDS = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10), "maj7": (0, 4, 7, 11),
          "sus4": (0, 5, 7), "5": (0, 7, 12)}


def chord(name):
    """'Am' -> (root midi in octave 2, intervals); 'Bb' and 'F#m' work too."""
    root, rest = name[0].lower(), name[1:]
    if rest[:1] in ("#", "b"):
        root, rest = root + rest[0], rest[1:]
    return midi(root + "2"), CHORDS[rest]


# ---------------------------------------------------------------- voices

def _blep(t, dt):
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def _adsr(i, gate, a, d, s, r):
    if i < a:
        return i / a
    if i < a + d:
        return 1.0 - (1.0 - s) * (i - a) / d
    if i < gate:
        return s
    lvl = s if gate >= a + d else (gate / a if gate < a else 1.0 - (1.0 - s) * (gate - a) / d)
    k = (i - gate) / r
    return lvl * (1.0 - k) if k < 1.0 else 0.0


def lead_voice(f, gate, vel):
    """Pulse and saw, delayed vibrato, gentle low-pass."""
    a, d, s, r = int(0.004 * RATE), int(0.09 * RATE), 0.72, int(0.09 * RATE)
    n = gate + r
    out = [0.0] * n
    p = 0.0
    lp = 0.0
    k = 1.0 - math.exp(-TAU * 3800.0 / RATE)
    for i in range(n):
        t = i / RATE
        vib = 0.0
        if t > 0.14:
            vib = 0.006 * math.sin(TAU * 5.4 * t) * min(1.0, (t - 0.14) / 0.12)
        dt = f * (1.0 + vib) / RATE
        p += dt
        if p >= 1.0:
            p -= 1.0
        saw = 2.0 * p - 1.0 - _blep(p, dt)
        q = p + 0.7
        if q >= 1.0:
            q -= 1.0
        pulse = saw - (2.0 * q - 1.0 - _blep(q, dt))
        v = 0.55 * pulse + 0.45 * saw
        lp += k * (v - lp)
        out[i] = lp * _adsr(i, gate, a, d, s, r) * vel
    return out


def bass_voice(f, gate, vel):
    """Saw with a closing filter sweep over a sine sub."""
    r = int(0.03 * RATE)
    n = gate + r
    out = [0.0] * n
    p = 0.0
    sub = 0.0
    flt = dsp.Biquad("lp", 1800.0, 1.4)
    for i in range(n):
        if i % 32 == 0:
            flt.set(260.0 + 2200.0 * math.exp(-i / (0.07 * RATE)))
        dt = f / RATE
        p += dt
        if p >= 1.0:
            p -= 1.0
        saw = 2.0 * p - 1.0 - _blep(p, dt)
        sub += dt
        v = flt.run(saw) * 0.8 + 0.5 * math.sin(TAU * sub)
        e = 1.0 if i < gate else 1.0 - (i - gate) / r
        if i < 40:
            e *= i / 40.0
        out[i] = v * e * vel
    return out


def pad_voice(f, gate, vel):
    """Two detuned saws, slow swell, dark filter."""
    a, r = int(0.12 * RATE), int(0.35 * RATE)
    n = gate + r
    out = [0.0] * n
    p1 = 0.0
    p2 = 0.37
    flt = dsp.Biquad("lp", 1400.0, 0.7)
    d1, d2 = f * 1.0035 / RATE, f * 0.9965 / RATE
    for i in range(n):
        p1 += d1
        if p1 >= 1.0:
            p1 -= 1.0
        p2 += d2
        if p2 >= 1.0:
            p2 -= 1.0
        v = (2.0 * p1 - 1.0 - _blep(p1, d1)) + (2.0 * p2 - 1.0 - _blep(p2, d2))
        if i < a:
            e = i / a
        elif i < gate:
            e = 1.0
        else:
            e = 1.0 - (i - gate) / r
        out[i] = flt.run(v) * 0.5 * e * vel
    return out


def pluck_voice(f, gate, vel):
    """Square pluck for arpeggios."""
    n = gate + int(0.02 * RATE)
    out = [0.0] * n
    p = 0.0
    lp = 0.0
    k = 1.0 - math.exp(-TAU * 4200.0 / RATE)
    dt = f / RATE
    for i in range(n):
        p += dt
        if p >= 1.0:
            p -= 1.0
        q = p + 0.5
        if q >= 1.0:
            q -= 1.0
        v = (2.0 * p - 1.0 - _blep(p, dt)) - (2.0 * q - 1.0 - _blep(q, dt))
        lp += k * (v - lp)
        e = math.exp(-i / (0.09 * RATE))
        if i < 30:
            e *= i / 30.0
        if i >= gate:
            e *= 1.0 - (i - gate) / (n - gate)
        out[i] = lp * e * vel * 0.5
    return out


VOICES = {"lead": lead_voice, "bass": bass_voice, "pad": pad_voice, "pluck": pluck_voice}


def _drums():
    rng = dsp.Rng(0xD3C0DE)
    kit = {}
    n = dsp.samples(0.35)
    body = dsp.mul(dsp.osc(dsp.sweep(155, 42, 0.35)), dsp.env(n, 0.0008, 0.11))
    click = dsp.mul(dsp.filt(dsp.noise(0.35, rng), "bp", 3000, 1.0), dsp.env(n, 0.0002, 0.004))
    kit["kick"] = dsp.drive(dsp.mix((body, 0), (dsp.gain(click, 0.8), 0), length=n), 1.6)
    n = dsp.samples(0.25)
    tone = dsp.mul(dsp.osc(dsp.sweep(240, 170, 0.25)), dsp.env(n, 0.001, 0.04))
    sn = dsp.mul(dsp.filt(dsp.noise(0.25, rng), "bp", 2600, 0.6), dsp.env(n, 0.001, 0.06))
    kit["snare"] = dsp.drive(dsp.mix((dsp.gain(tone, 0.7), 0), (dsp.gain(sn, 1.8), 0), length=n), 1.4)
    n = dsp.samples(0.06)
    kit["hat"] = dsp.gain(dsp.mul(dsp.filt(dsp.noise(0.06, rng), "hp", 7500), dsp.env(n, 0.0005, 0.012)), 0.9)
    n = dsp.samples(0.3)
    kit["open"] = dsp.gain(dsp.mul(dsp.filt(dsp.noise(0.3, rng), "hp", 6500), dsp.env(n, 0.001, 0.09)), 0.7)
    n = dsp.samples(1.6)
    cr = dsp.filt(dsp.noise(1.6, rng), "hp", 4000)
    kit["crash"] = dsp.gain(dsp.mul(cr, dsp.env(n, 0.001, 0.5)), 0.6)
    n = dsp.samples(0.4)
    kit["tom"] = dsp.mul(dsp.osc(dsp.sweep(130, 70, 0.4)), dsp.env(n, 0.001, 0.12))
    return kit


# ---------------------------------------------------------------- songs

class Song:
    """bpm, bars (list of dicts), mix settings. Each bar holds:
    chord, and optionally lead (melody text), bass (pattern), pad (True or
    a 16-char rhythm), arp (pattern of chord-tone indices), drums
    (dict name -> 16-char pattern)."""

    def __init__(self, bpm, bars, loop=True, lead_octave=0, pan=None, extra=None):
        self.bpm = bpm
        self.bars = bars
        self.loop = loop
        self.lead_octave = lead_octave
        self.pan = pan or {}
        self.extra = extra or []  # (mono samples, start second, gain)

    @property
    def row(self):
        return 60.0 / self.bpm / 4.0 * RATE  # samples per sixteenth

    def bar_samples(self):
        r = self.row * 16
        assert abs(r - round(r)) < 1e-6, "a bar must be a whole number of samples"
        return int(round(r))


def parse_melody(text):
    out = []
    for bar in text.strip().split("|"):
        row = 0
        notes = []
        for tok in bar.split():
            name, length = tok.split(":")
            length = int(length)
            if name != "r":
                notes.append((row, length, midi(name)))
            row += length
        assert row == 16, "bar of %d rows: %s" % (row, bar)
        out.append(notes)
    return out


def _voicing(root, intervals, low=57):
    """Chord tones moved into one octave starting at or above `low`."""
    notes = []
    for iv in intervals:
        m = root + iv
        while m < low:
            m += 12
        while m >= low + 12:
            m -= 12
        notes.append(m)
    return sorted(notes)


def render(song, report=None):
    """Returns (left, right) float lists, each exactly the song's length.
    If report is a dict, it receives the RMS level of every channel."""
    bar_n = song.bar_samples()
    total = bar_n * len(song.bars)
    row = song.row
    tail = RATE * 2
    chans = {k: [0.0] * (total + tail) for k in ("lead", "bass", "pad", "arp", "kick", "snare", "hat", "perc")}
    cache = {}
    kit = _drums()

    def note(ch, voice, m, start, gate, vel):
        key = (voice, m, gate, round(vel, 3))
        if key not in cache:
            cache[key] = VOICES[voice](freq(m), gate, vel)
        buf = chans[ch]
        s = cache[key]
        for i, v in enumerate(s):
            buf[start + i] += v

    def hit(ch, name, start, vel):
        buf = chans[ch]
        for i, v in enumerate(kit[name]):
            buf[start + i] += v * vel

    for b, bar in enumerate(song.bars):
        base = b * bar_n
        root, ivs = chord(bar["chord"])
        at = lambda r: base + int(round(r * row))
        for (r0, length, m) in bar.get("lead", []):
            note("lead", "lead", m + 12 * song.lead_octave, at(r0), at(r0 + length) - at(r0) - int(0.01 * RATE),
                 0.5)
        pat = bar.get("bass")
        if pat:
            i = 0
            while i < 16:
                c = pat[i]
                if c in "RO5372":
                    j = i + 1
                    while j < 16 and pat[j] == "-":
                        j += 1
                    off = {"R": 0, "O": 12, "5": 7, "3": ivs[1], "7": 10, "2": 2}[c]
                    m = root + 12 + off
                    gate = at(j) - at(i) - int(0.012 * RATE)
                    note("bass", "bass", m, at(i), gate, 0.5 if c == "R" else 0.42)
                    i = j
                else:
                    i += 1
        pad = bar.get("pad")
        if pad:
            rhythm = pad if isinstance(pad, str) else "x" + "-" * 15
            tones = _voicing(root, ivs)
            i = 0
            while i < 16:
                if rhythm[i] == "x":
                    j = i + 1
                    while j < 16 and rhythm[j] == "-":
                        j += 1
                    for m in tones:
                        note("pad", "pad", m, at(i), at(j) - at(i), 0.16)
                    i = j
                else:
                    i += 1
        arp = bar.get("arp")
        if arp:
            tones = _voicing(root, ivs, 64)
            tones = tones + [t + 12 for t in tones]
            for i, c in enumerate(arp):
                if c.isdigit():
                    note("arp", "pluck", tones[int(c) % len(tones)], at(i), int(row * 0.9), 0.4)
        for name, pat in bar.get("drums", {}).items():
            ch = name if name in ("kick", "snare") else ("hat" if name in ("hat", "open") else "perc")
            for i, c in enumerate(pat):
                if c in "xX":
                    hit(ch, name, at(i), 1.0 if c == "X" else 0.7)

    for samples_, start, g in song.extra:
        buf = chans["perc"]
        o = int(start * RATE)
        for i, v in enumerate(samples_):
            if o + i < len(buf):
                buf[o + i] += v * g

    # a looping song folds what rings past its end back onto its start;
    # any other song keeps its last second and a half to ring out
    for buf in chans.values():
        if song.loop:
            for i in range(total, len(buf)):
                buf[i - total] += buf[i]
            del buf[total:]
        else:
            del buf[total + int(1.5 * RATE):]
    if not song.loop:
        total += int(1.5 * RATE)

    # sends: a ping-pong echo of three sixteenths on lead and arp; a looping
    # song runs it twice around so that the echoes of the end reach the start
    d = int(round(row * 3))
    send = [0.5 * a + 0.25 * l for a, l in zip(chans["arp"], chans["lead"])]
    el = [0.0] * total
    er = [0.0] * total
    line_l = [0.0] * d
    line_r = [0.0] * d
    lp_l = lp_r = 0.0
    kd = 1.0 - math.exp(-TAU * 2500.0 / RATE)
    for _ in range(2 if song.loop else 1):
        for i in range(total):
            j = i % d
            dl, dr = line_l[j], line_r[j]
            el[i], er[i] = dl, dr
            lp_l += kd * (dl - lp_l)
            lp_r += kd * (dr - lp_r)
            line_l[j] = send[i] + 0.45 * lp_r
            line_r[j] = lp_l

    mixlvl = {"lead": 0.7, "bass": 0.95, "pad": 0.9, "arp": 0.7, "kick": 1.0, "snare": 0.8, "hat": 0.5,
              "perc": 0.8}
    mixlvl.update(song.pan.get("levels", {}))
    pans = {"lead": 0.12, "bass": 0.0, "pad": 0.0, "arp": -0.3, "kick": 0.0, "snare": 0.05, "hat": 0.28,
            "perc": -0.1}
    left = [0.0] * total
    right = [0.0] * total
    if report is not None:
        for k, buf in chans.items():
            report[k] = (sum(v * v for v in buf) / total) ** 0.5 * mixlvl[k]
    for k, buf in chans.items():
        g = mixlvl[k]
        pn = pans[k]
        gl = g * math.cos((pn + 1) * math.pi / 4) * math.sqrt(2)
        gr = g * math.sin((pn + 1) * math.pi / 4) * math.sqrt(2)
        for i, v in enumerate(buf):
            left[i] += v * gl
            right[i] += v * gr
    for i in range(total):
        left[i] += 0.3 * el[i]
        right[i] += 0.3 * er[i]
    # master: gentle saturation, then a fixed loudness (leaving headroom for
    # the sound effects that play over the music) with the peak kept in bounds
    left = [math.tanh(x) for x in left]
    right = [math.tanh(x) for x in right]
    peak = max(max(abs(x) for x in left), max(abs(x) for x in right)) or 1.0
    rms = ((sum(x * x for x in left) + sum(x * x for x in right)) / (2 * total)) ** 0.5 or 1.0
    g = min(0.8 / peak, TARGET_RMS / rms)
    left = [x * g for x in left]
    right = [x * g for x in right]
    if not song.loop:
        left = dsp.fade(left, 0.0, 1.2)
        right = dsp.fade(right, 0.0, 1.2)
    return left, right
