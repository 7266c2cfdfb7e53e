#!/usr/bin/env python3
"""The application icon for the desktop: Ridaz's HUD badge (the dusk sky, the hill, the ears
over the rim) in the hicolor theme's sizes, as
packaging/icons/hicolor/NxN/apps/org.quillwick.Quillwick.png under the folder given (the
repository's root)."""
import os
import sys

from PIL import Image

from canvas import mix, rgb, save_png
from portraits import portrait, ridaz

APP_ID = "org.quillwick.Quillwick"
SIZES = (16, 24, 32, 48, 64, 128, 256)


def main(root):
    badge = portrait(ridaz, rgb("violet"), rgb("rose"), mix(rgb("moss"), rgb("dusk"), 0.2), True)
    for size in SIZES:
        img = badge if size == badge.width else \
            badge.convert("RGBa").resize((size, size), Image.LANCZOS).convert("RGBA")
        save_png(img, os.path.join(root, "packaging", "icons", "hicolor", f"{size}x{size}", "apps",
                                   APP_ID + ".png"))


if __name__ == "__main__":
    main(sys.argv[1])
