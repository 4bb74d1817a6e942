"""Small synthesis toolkit: oscillators, envelopes, filters, WAV output.
Signals are lists of floats in [-1, 1] at RATE samples per second."""

import math
import struct

RATE = 44100
TAU = 2.0 * math.pi


class Rng:
    """xorshift32; our own so that sounds never depend on the library's."""

    def __init__(self, state):
        self.s = state & 0xFFFFFFFF or 1

    def next(self):
        s = self.s
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.s = s
        return s

    def uniform(self):
        return self.next() / 4294967296.0

    def bipolar(self):
        return self.uniform() * 2.0 - 1.0


def samples(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * samples(seconds)


def noise(seconds, rng):
    return [rng.bipolar() for _ in range(samples(seconds))]


def sweep(f0, f1, seconds, curve="exp"):
    """Frequency track from f0 to f1 over `seconds`."""
    n = samples(seconds)
    if curve == "exp":
        r = math.log(f1 / f0)
        return [f0 * math.exp(r * i / max(1, n - 1)) for i in range(n)]
    return [f0 + (f1 - f0) * i / max(1, n - 1) for i in range(n)]


def osc(freqs, shape="sine", duty=0.5, phase=0.0):
    out = []
    p = phase
    for f in freqs:
        if shape == "sine":
            v = math.sin(TAU * p)
        elif shape == "square":
            v = 1.0 if (p % 1.0) < duty else -1.0
        elif shape == "saw":
            v = 2.0 * (p % 1.0) - 1.0
        elif shape == "tri":
            q = p % 1.0
            v = 4.0 * q - 1.0 if q < 0.5 else 3.0 - 4.0 * q
        else:
            raise ValueError(shape)
        out.append(v)
        p += f / RATE
    return out


def env(n, attack, decay, hold=0.0):
    """Linear attack, optional hold, exponential decay (time constant)."""
    a = max(1, samples(attack))
    h = samples(hold)
    out = []
    for i in range(n):
        if i < a:
            out.append(i / a)
        elif i < a + h:
            out.append(1.0)
        else:
            out.append(math.exp(-(i - a - h) / (decay * RATE)))
    return out


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def gain(a, g):
    return [x * g for x in a]


def mix(*tracks, length=None):
    n = length if length is not None else max(len(t) for t, _ in tracks)
    out = [0.0] * n
    for t, offset in tracks:
        o = samples(offset)
        for i, v in enumerate(t):
            j = i + o
            if 0 <= j < n:
                out[j] += v
    return out


class Biquad:
    """RBJ cookbook filter; set() may be called while running."""

    def __init__(self, kind, freq, q=0.707):
        self.kind = kind
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0
        self.set(freq, q)

    def set(self, freq, q=None):
        if q is not None:
            self.q = q
        freq = min(freq, RATE * 0.45)
        w = TAU * freq / RATE
        cw, sw = math.cos(w), math.sin(w)
        alpha = sw / (2.0 * self.q)
        if self.kind == "lp":
            b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
        elif self.kind == "hp":
            b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
        elif self.kind == "bp":
            b0, b1, b2 = alpha, 0.0, -alpha
        else:
            raise ValueError(self.kind)
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
        self.b0, self.b1, self.b2 = b0 / a0, b1 / a0, b2 / a0
        self.a1, self.a2 = a1 / a0, a2 / a0

    def run(self, x):
        y = self.b0 * x + self.b1 * self.x1 + self.b2 * self.x2 - self.a1 * self.y1 - self.a2 * self.y2
        self.x2, self.x1 = self.x1, x
        self.y2, self.y1 = self.y1, y
        return y


def filt(sig, kind, freq, q=0.707):
    """Filter with a fixed or a time-varying cutoff (a list as long as sig)."""
    if isinstance(freq, (int, float)):
        f = Biquad(kind, freq, q)
        return [f.run(x) for x in sig]
    f = Biquad(kind, freq[0], q)
    out = []
    for i, x in enumerate(sig):
        if i % 16 == 0:
            f.set(freq[min(i, len(freq) - 1)])
        out.append(f.run(x))
    return out


def drive(sig, amount):
    k = math.tanh(amount)
    return [math.tanh(x * amount) / k for x in sig]


def crush(sig, hold):
    out = []
    v = 0.0
    for i, x in enumerate(sig):
        if i % hold == 0:
            v = x
        out.append(v)
    return out


def fade(sig, fin=0.002, fout=0.01):
    n = len(sig)
    a, b = samples(fin), samples(fout)
    out = list(sig)
    for i in range(min(a, n)):
        out[i] *= i / a
    for i in range(min(b, n)):
        out[n - 1 - i] *= i / b
    return out


def normalize(sig, peak=0.89):
    m = max(abs(x) for x in sig) or 1.0
    return [x * peak / m for x in sig]


def echo(sig, delay, feedback, taps, damp=3000.0):
    d = samples(delay)
    out = list(sig) + [0.0] * (d * taps)
    lp = Biquad("lp", damp)
    for i in range(d, len(out)):
        out[i] += feedback * lp.run(out[i - d])
    return out


def resample(sig, src_rate, ratio):
    """Reads sig (at src_rate) at `ratio` times its speed, giving RATE output
    (ratio < 1 lowers the pitch and stretches). Cubic interpolation."""
    step = src_rate / RATE * ratio
    out = []
    pos = 0.0
    n = len(sig)
    while pos < n - 2:
        i = int(pos)
        t = pos - i
        y0 = sig[i - 1] if i > 0 else sig[i]
        y1, y2 = sig[i], sig[i + 1]
        y3 = sig[i + 2]
        a = -0.5 * y0 + 1.5 * y1 - 1.5 * y2 + 0.5 * y3
        b = y0 - 2.5 * y1 + 2 * y2 - 0.5 * y3
        c = -0.5 * y0 + 0.5 * y2
        out.append(((a * t + b) * t + c) * t + y1)
        pos += step
    return out


def pcm16(sig):
    out = bytearray()
    for x in sig:
        v = int(round(max(-1.0, min(1.0, x)) * 32767))
        out += struct.pack("<h", v)
    return bytes(out)


def wav_bytes(channels, rate=RATE):
    """channels: one list per channel, equal lengths. 16-bit PCM."""
    n = len(channels[0])
    nch = len(channels)
    if nch == 1:
        data = pcm16(channels[0])
    else:
        inter = []
        for i in range(n):
            for ch in channels:
                inter.append(ch[i])
        data = pcm16(inter)
    fmt = struct.pack("<HHIIHH", 1, nch, rate, rate * nch * 2, nch * 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def read_wav(data):
    """Parse 16-bit PCM WAV bytes; returns (rate, channels as float lists)."""
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError("not a WAV file")
    pos = 12
    rate = nch = bits = None
    frames = None
    while pos + 8 <= len(data):
        kind = data[pos:pos + 4]
        (size,) = struct.unpack("<I", data[pos + 4:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        if kind == b"fmt ":
            fmtc, nch, rate, _, _, bits = struct.unpack("<HHIIHH", body[:16])
            if fmtc not in (1, 0xFFFE) or bits != 16:
                raise ValueError("not 16-bit PCM")
        elif kind == b"data":
            if size == 0xFFFFFFFF or pos + 8 + size > len(data):
                body = data[pos + 8:]
            frames = struct.unpack("<%dh" % (len(body) // 2), body[:len(body) // 2 * 2])
            break
        pos += 8 + size + (size & 1)
    chans = [[frames[i] / 32768.0 for i in range(c, len(frames), nch)] for c in range(nch)]
    return rate, chans
