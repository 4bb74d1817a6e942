"""Sound effects: short synthesized hits, a splat, a jump, and the
round-start cue voiced by espeak-ng."""

import math
import shutil
import subprocess

import dsp
from dsp import RATE, samples


def hit1():
    """A heavy punch: falling low thump, a slap of band-passed noise."""
    rng = dsp.Rng(0x1A2B3C4D)
    n = samples(0.28)
    thump = dsp.mul(dsp.osc(dsp.sweep(170, 42, 0.28)), dsp.env(n, 0.001, 0.075))
    slap = dsp.mul(dsp.filt(dsp.noise(0.28, rng), "bp", 1800, 0.9), dsp.env(n, 0.0005, 0.02))
    click = dsp.mul(dsp.filt(dsp.noise(0.28, rng), "hp", 4000), dsp.env(n, 0.0002, 0.003))
    s = dsp.mix((thump, 0), (dsp.gain(slap, 2.2), 0), (dsp.gain(click, 0.6), 0), length=n)
    return dsp.fade(dsp.normalize(dsp.drive(s, 1.8), 0.9))


def hit2():
    """A cleaver swipe that bites: swept noise swish and a metal ring."""
    rng = dsp.Rng(0x5EED0002)
    n = samples(0.36)
    sw = dsp.filt(dsp.noise(0.36, rng), "bp", dsp.sweep(6500, 1200, 0.36), 1.4)
    swish = dsp.mul(sw, dsp.env(n, 0.012, 0.05))
    ring = [0.0] * n
    for f, a, d in ((1327, 0.5, 0.11), (2241, 0.35, 0.08), (3173, 0.25, 0.06), (4419, 0.18, 0.04)):
        partial = dsp.mul(dsp.osc([f] * n), dsp.env(n, 0.001, d))
        ring = [r + a * p for r, p in zip(ring, partial)]
    thump = dsp.mul(dsp.osc(dsp.sweep(140, 50, 0.36)), dsp.env(n, 0.001, 0.05))
    s = dsp.mix((dsp.gain(swish, 2.5), 0), (dsp.gain(ring, 0.5), 0.02), (dsp.gain(thump, 0.7), 0.015), length=n)
    return dsp.fade(dsp.normalize(dsp.drive(s, 1.3), 0.88))


def hit3():
    """A crunchy chiptune hit: falling square, crushed noise."""
    rng = dsp.Rng(0x00C0FFEE)
    n = samples(0.3)
    sq = dsp.mul(dsp.osc(dsp.sweep(260, 55, 0.3), "square", 0.4), dsp.env(n, 0.001, 0.07))
    sq = dsp.filt(sq, "lp", 2600)
    cr = dsp.mul(dsp.filt(dsp.crush(dsp.noise(0.3, rng), 7), "lp", 3500), dsp.env(n, 0.001, 0.04))
    s = dsp.mix((dsp.gain(sq, 0.8), 0), (dsp.gain(cr, 0.9), 0), length=n)
    return dsp.fade(dsp.normalize(dsp.drive(s, 2.2), 0.88))


def splat():
    """A wet splat and a few drops falling after it."""
    rng = dsp.Rng(0x0B100D00)
    n = samples(0.55)
    body = dsp.filt(dsp.noise(0.55, rng), "lp", dsp.sweep(1400, 250, 0.55), 2.5)
    body = dsp.mul(body, dsp.env(n, 0.002, 0.1, hold=0.02))
    low = dsp.mul(dsp.osc(dsp.sweep(120, 60, 0.55)), dsp.env(n, 0.001, 0.06))
    parts = [(dsp.gain(body, 1.6), 0), (dsp.gain(low, 0.6), 0)]
    for t, f, a in ((0.13, 1150, 0.45), (0.2, 900, 0.35), (0.26, 1300, 0.3), (0.33, 780, 0.25), (0.41, 1050, 0.18)):
        m = samples(0.03)
        drop = dsp.mul(dsp.osc(dsp.sweep(f, f * 0.55, 0.03)), dsp.env(m, 0.001, 0.008))
        parts.append((dsp.gain(drop, a), t))
    s = dsp.mix(*parts, length=n)
    return dsp.fade(dsp.normalize(dsp.drive(dsp.normalize(s), 2.5), 0.88))


def jump():
    """A rising arcade jump."""
    n = samples(0.26)
    fr = dsp.sweep(190, 760, 0.22) + [760.0] * (n - samples(0.22))
    fr = [f * (1.0 + 0.01 * math.sin(dsp.TAU * 30 * i / RATE)) for i, f in enumerate(fr)]
    s = dsp.osc(fr, "square", 0.25)
    s = dsp.mul(s, dsp.env(n, 0.003, 0.09, hold=0.06))
    s = dsp.filt(s, "lp", 5000)
    return dsp.fade(dsp.normalize(s, 0.6), 0.002, 0.03)


def espeak(text, voice="en-us", speed=130, pitch=30):
    """espeak-ng's rendering of text, as (rate, samples)."""
    exe = shutil.which("espeak-ng")
    if not exe:
        raise SystemExit("espeak-ng is needed to voice the cue (apt-get install espeak-ng)")
    data = subprocess.run([exe, "-v", voice, "-s", str(speed), "-p", str(pitch), "--stdout", text],
                          check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    rate, chans = dsp.read_wav(data)
    return rate, chans[0]


def voice_cue():
    """The title called out in a deep, doubled, echoing voice over a boom."""
    rate, v = espeak("Qel Zantrovel!", speed=120, pitch=35)
    # trim espeak's leading and trailing silence
    first = next(i for i, x in enumerate(v) if abs(x) > 0.01)
    last = len(v) - next(i for i, x in enumerate(reversed(v)) if abs(x) > 0.01)
    v = v[max(0, first - 100):last + 100]
    deep = dsp.resample(v, rate, 0.8)
    lower = dsp.resample(v, rate, 0.8 * 2 ** (-7 / 12.0))  # a fifth below
    n = max(len(deep), len(lower))
    voice = dsp.mix((deep, 0), (dsp.gain(lower, 0.45), 0), length=n)
    voice = dsp.drive(dsp.filt(voice, "hp", 90), 2.0)
    voice = dsp.echo(voice, 0.16, 0.36, 4, 2200)
    m = len(voice) + samples(0.25)
    boom = dsp.mul(dsp.osc(dsp.sweep(72, 28, m / RATE)), dsp.env(m, 0.005, 0.45))
    rng = dsp.Rng(0x7A4712)
    crash = dsp.mul(dsp.filt(dsp.noise(m / RATE, rng), "hp", 3000), dsp.env(m, 0.002, 0.35))
    s = dsp.mix((dsp.gain(voice, 1.0), 0.05), (dsp.gain(boom, 0.9), 0), (dsp.gain(crash, 0.12), 0), length=m)
    return dsp.fade(dsp.normalize(s, 0.9), 0.002, 0.2)


SOUNDS = {
    "sfx/hit1.wav": hit1,
    "sfx/hit2.wav": hit2,
    "sfx/hit3.wav": hit3,
    "sfx/splat.wav": splat,
    "sfx/jump.wav": jump,
    "sfx/drel_zantrovel.wav": voice_cue,
}
