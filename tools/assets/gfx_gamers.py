"""Five enemies ("gamers") walking down the screen towards the player, seen
from the front: 4-cell walk cycles of 32 x 32."""

from pixelart import Canvas, hexcolor, sheet

OUTLINE = hexcolor("1c1820")
BASE = {"E": hexcolor("141018"), "W": hexcolor("f4f4ec")}


def _pal(**kw):
    p = dict(BASE)
    for k, v in kw.items():
        p[k] = hexcolor(v)
    return p


# Legs, drawn at (11, legs_y); "a" has the left foot forward, mirrored for the right.
LEGS = {
    "n": """
PPPPPPPPPP
PPPPPPPPPP
PPPPppPPPP
PPPp..pPPP
PPPp..pPPP
PPP....PPP
PPP....PPP
OOO....OOO
OOOo..oOOO
""",
    "a": """
PPPPPPPPPP
PPPPPPPPPP
PPPPppPPPP
PPPp..pPPP
PPPp..pPPP
PPP....PPP
PPP....OOO
OOO....OoO
OOOo......
""",
}

ARM = """
TT
TT
Tt
Tt
Tt
SS
Ss
"""

GAMERS = [
    dict(  # hoodie kid with headphones and a gamepad
        pal=_pal(G="2e7d46", g="4cb060", X="d23c3c", x="8a1e28", S="f0c8a0", s="c89470", P="34405c",
                 p="4a5878", O="e8e8e0", o="a0a0a8", C="3a3a44", c="9a9aa8", r="ff4848", y="ffd040"),
        upper="""
.....KKKKKK.....
....KGGGGGGK....
...XGGggggGGX...
..XXGgGGGGgGXX..
..XXGSSSSSSGXX..
..XXSSSSSSSSXX..
..XxSESSSSESxX..
..XxSESSSSESxX..
...xSSSssSSSx...
....GSSSSSSG....
...GGGGGGGGGG...
..GGGGgggGGGGG..
..GGGGGGgGGGGG..
.gGGGGGGGGGGGGg.
.gGgGGGGGGGGgGg.
.gGgGGGGGGGGgGg.
.gGGgGGGGGGgGGg.
..SSCCCCCCCCSS..
...CcCCCCCrCC...
...CCCCCCCCyC...
""",
        arms=None, legs_y=22),
    dict(  # big guy with a cap turned back, beard and a loud t-shirt
        pal=_pal(R="c8283a", r="f05050", S="a86a44", s="7c4a30", B="4a2e1e", T="f08c28", t="b8601a",
                 u="ffe070", P="3c5a9a", p="5a7cc0", O="5a3a28", o="8a5a3a", K="1c1820"),
        upper="""
................
.....RRRRRR.....
....RRrrRRRR....
...RRRRRRRRRR...
...RKKKKKKKKR...
...SSSSSSSSSS...
...SESSSSSSES...
...SESSSSSSES...
...BSSSssSSSB...
...BBSBBBBSBB...
....BBBBBBBB....
..TTTTBBBBTTTT..
..TTTTTTTTTTTT..
..TTTuuTTuuTTT..
..TTTuuuuuuTTT..
..TTTTuuuuTTTT..
..TTTTTuuTTTTT..
..tTTTTTTTTTTt..
...tTTTTTTTTt...
""",
        arms=(1, 14), legs_y=21),
    dict(  # streamer with pink hair and a cat-ear headset
        pal=_pal(H="e85aa8", h="ff9ad0", A="3ae0e0", a="a8ffff", S="f8d8c0", s="d8a890", T="6a3aa8",
                 t="4a2878", u="a878e0", P="242030", p="3c3650", O="f4f4ec", o="b0b0b8", L="ff6a9a"),
        upper="""
...A........A...
..AaA......AaA..
..AAHHHHHHHHAA..
...HHhhhhhHHH...
..HHhHHHHHHhHH..
..HHSSSSSSSSHH..
..HHSESSSSESHH..
..HHSESSSSESHH..
..HHSSSLLSSSHH..
..HH.SSSSSS.HH..
..HH.TTTTTT.HH..
..HTTTTuuTTTTH..
...TTTTuuTTTT...
...TTTTuuTTTT...
...TTTTuuTTTT...
...tTTTuuTTTt...
...tTTTTTTTTt...
....tTTTTTTt....
""",
        arms=(2, 13), legs_y=21),
    dict(  # VR headset, arms stretched out in front
        pal=_pal(H="5a3a22", V="e8e8f0", v="a0a0b8", Q="3070ff", q="90d0ff", S="e0b090", s="b08060",
                 T="8a8a94", t="62626c", u="c8c8d0", P="a89060", p="c8b080", O="3a3a40", o="6a6a70"),
        upper="""
................
.....HHHHHH.....
....HHHHHHHH....
...HHHHHHHHHH...
...VVVVVVVVVV...
..vVQQQqQQQQVv..
..vVQqQQQQqQVv..
...VVVVVVVVVV...
...SSSSSSSSSS...
....SSSEESSS....
.....SSSSSS.....
...TTTTTTTTTT...
..TTTTTTTTTTTT..
..TTTTTTTTTTTT..
..TTTuTTTTuTTT..
..TTTTTTTTTTTT..
..tTTTTTTTTTTt..
..tTTTTTTTTTTt..
...tTTTTTTTTt...
""",
        arms=None, front=((0, 14), """
SS............SS
TS............ST
TT............TT
"""), legs_y=21),
    dict(  # pro gamer: spiky hair, team jersey, headset with a microphone
        pal=_pal(H="2a5ad8", h="6aa0ff", S="f0c090", s="c89068", M="222228", m="ff3030", T="ffd030",
                 t="c89a10", u="1c1820", P="242428", p="3a3a44", O="ff3a3a", o="a01e28"),
        upper="""
...H..H..H..H...
...HH.HH.HHHH...
..HHhHHhHHhHH...
..HHHHHHHHHHHH..
..HHSSSSSSSSHH..
.MMHSSSSSSSSHMM.
.MMSESSSSSSESMM.
..MSESSSSSSESM..
...mSSSssSSSS...
....MSSSSSSS....
......SSSS......
...TTTTTTTTTT...
..TTuuTTTTuuTT..
..TTTTTuuTTTTT..
..TTTTTuTTTTTT..
..TTTTTuTTTTTT..
..TTTTuuuTTTTT..
..tTTTTTTTTTTt..
...tTTTTTTTTt...
""",
        arms=(1, 13), legs_y=21),
]


def gamer_cells(g):
    cells = []
    for i in range(4):
        legs = "a" if i % 2 == 0 else "n"
        bob = 0 if i % 2 == 0 else -1
        body = Canvas(32, 32)
        body.draw(LEGS[legs], g["pal"], 11, g["legs_y"], mirror=(i == 2))
        if g["arms"]:
            ax, ay = g["arms"]
            swing = (1, 0, -1, 0)[i]
            body.draw(ARM, g["pal"], 6 + ax, 2 + ay + bob + max(0, swing))
            body.draw(ARM, g["pal"], 24 - ax, 2 + ay + bob + max(0, -swing), mirror=True)
        body.draw(g["upper"], g["pal"], 8, 2 + bob)
        if g.get("front"):
            (fx, fy), m = g["front"]
            body.draw(m, g["pal"], 8 + fx, 2 + fy + bob + (0, 0, 1, 0)[i])
        body = body.outlined(OUTLINE)
        cell = Canvas(32, 32)
        cell.ellipse(16, 30.2, 8, 1.6, (0, 0, 0, 80))
        cell.blit(body)
        cells.append(cell)
    return cells


def gamer_png(index):
    return sheet(gamer_cells(GAMERS[index]), 32, 32)
