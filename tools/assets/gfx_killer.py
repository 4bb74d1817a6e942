"""The player: a hooded, masked brute with a cleaver. 16 cells of 40 x 32:
0-7 face left, 8-15 are the same frames facing right."""

from pixelart import Canvas, hexcolor, sheet

OUTLINE = hexcolor("1c1820")
P = {
    "R": hexcolor("b2222c"), "r": hexcolor("e04a42"), "D": hexcolor("6e1424"),
    "W": hexcolor("ece8dc"), "w": hexcolor("a8a298"), "E": hexcolor("0a0a0e"),
    "S": hexcolor("d6966e"), "s": hexcolor("a0644c"),
    "V": hexcolor("383440"), "v": hexcolor("585464"),
    "B": hexcolor("6e4628"), "b": hexcolor("e6be46"),
    "P": hexcolor("2c2c3c"), "p": hexcolor("46465c"),
    "O": hexcolor("1e1a1e"), "o": hexcolor("564a48"),
    "M": hexcolor("d8e0ea"), "m": hexcolor("8a94a8"), "H": hexcolor("78482a"), "h": hexcolor("a8683a"),
    "K": OUTLINE,
}
# The swing trail is painted after the outline, half transparent.
TRAIL = {"Z": hexcolor("ffffff", 230), "z": hexcolor("d0ecff", 150), "y": hexcolor("a0d0ff", 80)}

# Head, torso and the far arm; drawn at (13, 2).
UPPER = """
.....DRRRD.....
...DRRrrRRD....
..DRrrRRRRRD...
..RRWWWWWRRRD..
..RWWWWWWWRRD..
.WWEEWWWEWRRRD.
.WWEEWWWEWRRRD.
.WWWWWWWWWRRRD.
..WwWwWwWRRRD..
..WWWWWWRRRDD..
...DRRRRRDDSS..
...VVVVvvVVSSS.
...VVVVVvVVsSS.
...VVVVVVVVsSS.
...VVVVVVVVsSs.
...VVVVVVVVsSs.
...VVVVVVVVsSs.
...BBBbbBBBSSs.
"""

# Legs, drawn at (12, 21).
LEGS = {
    "stand": """
...PPPPPPPPPP...
...PPPPPPPPPP...
...PPPPppPPPP...
...PPPp..pPPP...
...PPPp..pPPP...
...PPPp..pPPP...
...PPP....PPP...
...PPP....PPP...
..OOOO...OOOO...
.OOOOo..OOOOo...
""",
    "strideA": """
...PPPPPPPPPP...
..PPPPPPPPPPP...
..PPPPp..pPPPP..
.PPPp.....pPPP..
.PPP.......PPP..
PPP........PPP..
PPP.........PPP.
OOOO........OOOO
OOOOo........OOo
""",
    "pass": """
...PPPPPPPPPP...
...PPPPPPPPPP...
...PPPPPpPPPP...
....PPPPpPPP....
....PPPPPPP.....
....PPPPPPOO....
....PPP..OOo....
...OOOO.........
..OOOOo.........
""",
    "strideB": """
...PPPPPPPPPP...
...PPPPPPPPPPP..
..PPPPp..pPPPP..
..PPP.....pPPP..
.PPP.......PPP..
.PPP........PPP.
PPP.........PPP.
OOOO.......OOOO.
OOOOo......OOOOo
""",
    "lunge": """
..PPPPPPPPPP....
.PPPPPPPPPPP....
.PPPPp..pPPPP...
PPPp......PPPP..
PPP........PPPP.
PP..........PPP.
PP...........PPP
OOO..........OOO
OOOo..........OO
""",
}

# The near arm with the cleaver: (anchor, map).
ARMS = {
    "down": ((9, 13), """
...SS
..SSS
..SSs
..SSs
..SSs
.hHSs
.mHH.
.mMh.
.mM..
.mM..
.mM..
.mM..
.mM..
..M..
"""),
    "fwd": ((7, 13), """
.....SS
....SSS
....SSs
...SSs.
..SSs..
.hHSs..
mHH....
mMh....
mM.....
mM.....
mM.....
.M.....
"""),
    "back": ((10, 13), """
..SS.
.SSS.
.SSs.
.SSs.
..SSs
..hHH
..mHh
..mM.
..mM.
..mM.
..mM.
..mM.
...M.
"""),
    "raise": ((8, 1), """
.mm....
mMMm...
mMMm...
mMMm...
mMMm...
mMMm...
mMm....
.hH....
.HH....
.SSS...
.SSSS..
..SSss.
...SSSs
....SSS
.....SS
"""),
    "windup": ((12, 12), """
..SS................
.SSS................
.SSs................
.SSSs...............
..SSSSs.............
...sSSSSs.........mm
.....sSSSSHHmmmmmMMm
.......SShHhMMMMMMm.
..........hmmmmmm...
"""),
    "strike": ((1, 13), """
............SS
...........SSS
..........SSSs
.........SSSs.
........SSSs..
......hHSSs...
.mmmmmMHHs....
MMMMMMMMhH....
mMMMMMMMH.....
.mmmmmm.......
"""),
}

STRIKE_TRAIL = ((0, 13), """
...yzz...
.yzZZ....
yzZZ.....
zZZ......
zZ.......
Z........
.........
.........
.........
Z........
zZ.......
zZZ......
yzZZ.....
.yzZZ....
...yzz...
""")


def _frame(legs, arm, bob=0, lean=0, trail=False):
    body = Canvas(40, 32)
    body.draw(UPPER, P, 13 + lean, 2 + bob)
    body.draw(LEGS[legs], P, 12, 21)
    (ax, ay), amap = ARMS[arm]
    body.draw(amap, P, ax + lean, ay + bob)
    body = body.outlined(OUTLINE)
    cell = Canvas(40, 32)
    cell.ellipse(20, 30.2, 9, 1.8, (0, 0, 0, 80))
    cell.blit(body)
    if trail:
        (tx, ty), tmap = STRIKE_TRAIL
        cell.draw(tmap, TRAIL, tx, ty)
    return cell


def killer_cells():
    left = [
        _frame("stand", "down"),              # 0 stand / walk
        _frame("stand", "down", bob=1),       # 1 stand, breathing
        _frame("strideA", "fwd", bob=1),      # 2 walk
        _frame("pass", "down"),               # 3 walk
        _frame("strideB", "back", bob=1),     # 4 walk
        _frame("stand", "raise"),             # 5 spare: cleaver raised
        _frame("lunge", "windup", lean=1),    # 6 strike, wind-up
        _frame("lunge", "strike", lean=-1, trail=True),  # 7 strike, reach
    ]
    return left + [c.mirrored() for c in left]


def killer_png():
    return sheet(killer_cells(), 40, 32)
