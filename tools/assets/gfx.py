"""Every image of the game, by asset path."""

import gfx_arena
import gfx_blood
import gfx_gamers
import gfx_killer
import gfx_screens

IMAGES = {
    "gfx/blood.png": gfx_blood.blood_png,
    "gfx/blood01.png": gfx_blood.blood01_png,
    "gfx/gamer.png": gfx_screens.lone_gamer,
    "gfx/gamer01.png": lambda: gfx_gamers.gamer_png(0),
    "gfx/gamer02.png": lambda: gfx_gamers.gamer_png(1),
    "gfx/gamer03.png": lambda: gfx_gamers.gamer_png(2),
    "gfx/gamer04.png": lambda: gfx_gamers.gamer_png(3),
    "gfx/gamer05.png": lambda: gfx_gamers.gamer_png(4),
    "gfx/intro.png": gfx_screens.intro,
    "gfx/killer.png": gfx_killer.killer_png,
    "gfx/panel.png": gfx_screens.panel,
    "gfx/recinto.png": gfx_arena.recinto,
    "gfx/text.png": gfx_screens.text_banner,
}

# Sizes the game relies on (sheet cells, full-screen images).
SIZES = {
    "gfx/blood.png": (192, 32),
    "gfx/gamer01.png": (128, 32),
    "gfx/gamer02.png": (128, 32),
    "gfx/gamer03.png": (128, 32),
    "gfx/gamer04.png": (128, 32),
    "gfx/gamer05.png": (128, 32),
    "gfx/intro.png": (400, 300),
    "gfx/killer.png": (640, 32),
    "gfx/recinto.png": (400, 300),
}
