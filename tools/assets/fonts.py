"""Our two pixel fonts as TrueType files."""

import glyphs
import ttf

NOTICE = "Made for Qel Zantrovel! by its own developers."

FONTS = {
    "fonts/visitor1.ttf": lambda: ttf.build(glyphs.VISITOR1, "Visitor1", copyright_=NOTICE, weight=500),
    "fonts/volter.ttf": lambda: ttf.build(glyphs.VOLTER, "Volter", copyright_=NOTICE),
}
