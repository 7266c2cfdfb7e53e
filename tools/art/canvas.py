"""Shared painting helpers: the game's palette, cairo canvases, soft shapes and
byte-stable PNG/BMP writing. Every painter imports this module."""

import math
import os

import cairo
import numpy as np
from PIL import Image

# One palette for the whole game: a storybook forest at dusk. Swatches are laid
# out 8 x 8 in Palette.png in this order (row by row), so keep it stable.
PALETTE_ROWS = [
    # greens
    [("pine", "1e4a45"), ("forest", "2f6b4f"), ("moss", "4e8f52"), ("leaf", "74b15c"),
     ("lime", "a8d36a"), ("mint", "cdeba0"), ("teal", "2c7a7b"), ("seateal", "4fa3a0")],
    # woods and earth
    [("barkdark", "4a2f2a"), ("bark", "6b4432"), ("wood", "8e5b3a"), ("woodlight", "b77b4b"),
     ("sand", "d9a86c"), ("straw", "ebcb8b"), ("cream", "fff1d6"), ("parchment", "f4ddb0")],
    # stones and shadows
    [("slatedark", "3b3f5c"), ("slate", "565c7e"), ("stone", "7a819e"), ("stonelight", "a4aac4"),
     ("pebble", "c9cde0"), ("moon", "e8eaf5"), ("night", "22223b"), ("dusk", "3d3159")],
    # the dusk sky, top to horizon
    [("indigo", "2b2d5c"), ("violet", "5b4a8b"), ("plum", "8a5a9e"), ("rose", "d97a94"),
     ("coral", "f0907a"), ("peach", "f6b27a"), ("skygold", "f8d58b"), ("haze", "fbe6c2")],
    # warm accents and gold
    [("berry", "c8385a"), ("red", "e0524a"), ("pumpkin", "f08a4b"), ("amber", "f5a53b"),
     ("gold", "f7c948"), ("goldlight", "ffe38a"), ("golddeep", "c98a1e"), ("lantern", "ffd36e")],
    # flowers and magic
    [("magenta", "c9559b"), ("pink", "f29ac0"), ("lilac", "b89ce8"), ("periwinkle", "7f8ce0"),
     ("skyblue", "6ec3e8"), ("aqua", "7fe0d0"), ("white", "ffffff"), ("ink", "1b1a2e")],
    # fur and skin
    [("snowfur", "f7f1ea"), ("oatfur", "e6d3b8"), ("fawn", "c9a27e"), ("ginger", "d9824a"),
     ("cocoa", "7a5240"), ("greyfur", "9c98a8"), ("blush", "f4a7a0"), ("nose", "e87a8a")],
    # metal and cloth
    [("iron", "4b4f63"), ("steel", "8990a8"), ("copper", "b8683e"), ("brass", "d4a94e"),
     ("glass", "bfe8f2"), ("clothred", "b8423e"), ("clothblue", "3f6fb5"), ("clothgreen", "3c8c5a")],
]

PALETTE = {name: tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))
           for row in PALETTE_ROWS for name, h in row}

FONT_DIR = "/usr/share/fonts/truetype/comfortaa"
FONT_BOLD = os.path.join(FONT_DIR, "Comfortaa-Bold.ttf")


def rgb(name, k=1.0):
    """A palette colour, optionally lightened (k > 1) toward white or darkened (k < 1)."""
    r, g, b = PALETTE[name]
    if k >= 1.0:
        t = min(k - 1.0, 1.0)
        return (r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t)
    return (r * k, g * k, b * k)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def canvas(w, h):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    return surface, ctx


def to_image(surface):
    """cairo's premultiplied BGRA as a straight-alpha RGBA PIL image."""
    surface.flush()
    w, h = surface.get_width(), surface.get_height()
    return Image.frombuffer("RGBA", (w, h), bytes(surface.get_data()), "raw", "BGRa",
                            surface.get_stride(), 1).copy()


def bleed(img):
    """Gives fully transparent pixels the colour of the nearest painted ones, so
    filtering and mip levels do not pull dark fringes into soft edges."""
    arr = np.asarray(img.convert("RGBA")).astype(np.float64) / 255.0
    a = arr[..., 3]
    if a.min() > 0 or a.max() == 0:
        return img
    # a pyramid of premultiplied colour; empty pixels take the colour one level coarser
    levels = [(arr[..., :3] * a[..., None], a)]
    while min(levels[-1][1].shape) > 1:
        p, w = levels[-1]
        h2, w2 = (p.shape[0] + 1) // 2, (p.shape[1] + 1) // 2
        p = np.pad(p, ((0, h2 * 2 - p.shape[0]), (0, w2 * 2 - p.shape[1]), (0, 0)), mode="edge")
        w = np.pad(w, ((0, h2 * 2 - w.shape[0]), (0, w2 * 2 - w.shape[1])), mode="edge")
        levels.append((p.reshape(h2, 2, w2, 2, 3).mean((1, 3)), w.reshape(h2, 2, w2, 2).mean((1, 3))))
    colour = None
    for p, w in reversed(levels):
        c = np.where(w[..., None] > 0, p / np.maximum(w, 1e-12)[..., None], 0)
        if colour is not None:
            up = np.repeat(np.repeat(colour, 2, 0), 2, 1)[:c.shape[0], :c.shape[1]]
            c = np.where(w[..., None] > 0, c, up)
        colour = c
    out = np.dstack([np.where(a[..., None] > 0, arr[..., :3], colour), a])
    return Image.fromarray((out * 255 + 0.5).astype(np.uint8), "RGBA")


def save_png(img_or_surface, path):
    img = img_or_surface if isinstance(img_or_surface, Image.Image) else to_image(img_or_surface)
    if img.mode == "RGBA":
        img = bleed(img)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # PIL writes no time stamp or text chunks unless asked, so the bytes are stable.
    img.save(path, format="PNG", optimize=False, compress_level=9)


def save_bmp(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.convert("RGB").save(path, format="BMP")


def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def vertical_gradient(y0, y1, stops):
    """stops: list of (offset, (r, g, b) or (r, g, b, a))."""
    g = cairo.LinearGradient(0, y0, 0, y1)
    for off, c in stops:
        g.add_color_stop_rgba(off, *c) if len(c) == 4 else g.add_color_stop_rgb(off, *c)
    return g


def radial(cx, cy, r, stops):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    for off, c in stops:
        g.add_color_stop_rgba(off, *c) if len(c) == 4 else g.add_color_stop_rgb(off, *c)
    return g


def soft_blob(ctx, cx, cy, r, colour, alpha=1.0, hard=0.0):
    """A round blob that fades to nothing at radius r; hard (0..1) keeps the core solid."""
    c = colour
    ctx.set_source(radial(cx, cy, r, [(0, (*c, alpha)), (hard, (*c, alpha)),
                                      (1, (*c, 0.0))]))
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.fill()


def star_path(ctx, cx, cy, points, r_out, r_in, rot=-math.pi / 2, roundness=0.0):
    """A star outline; roundness > 0 bends the edges into soft curves."""
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    if roundness <= 0:
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        ctx.close_path()
        return
    n = len(pts)
    mids = [((pts[i][0] + pts[(i + 1) % n][0]) / 2, (pts[i][1] + pts[(i + 1) % n][1]) / 2)
            for i in range(n)]
    ctx.move_to(*mids[-1])
    for i in range(n):
        p, m0, m1 = pts[i], mids[i - 1], mids[i]
        c0 = (m0[0] + (p[0] - m0[0]) * (1 - roundness), m0[1] + (p[1] - m0[1]) * (1 - roundness))
        c1 = (m1[0] + (p[0] - m1[0]) * (1 - roundness), m1[1] + (p[1] - m1[1]) * (1 - roundness))
        ctx.line_to(*c0)
        ctx.curve_to(p[0], p[1], p[0], p[1], *c1)
        ctx.line_to(*m1)
    ctx.close_path()


def tileable_noise(size, cells, seed, octaves=4):
    """Smooth value noise that wraps at the edges, 0..1, as a float array."""
    rng = np.random.RandomState(seed)
    out = np.zeros((size, size))
    amp, total = 1.0, 0.0
    for o in range(octaves):
        n = cells * (2 ** o)
        grid = rng.rand(n, n)
        coords = np.arange(size) * n / size
        i0 = np.floor(coords).astype(int)
        f = coords - i0
        f = f * f * (3 - 2 * f)
        i1 = (i0 + 1) % n
        i0 %= n
        a = grid[np.ix_(i0, i0)]
        b = grid[np.ix_(i0, i1)]
        c = grid[np.ix_(i1, i0)]
        d = grid[np.ix_(i1, i1)]
        fy, fx = f[:, None], f[None, :]
        out += amp * ((a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy)
        total += amp
        amp *= 0.5
    return out / total


def from_array(rgb_arr, alpha=None):
    """A PIL RGBA image from float arrays (h, w, 3) in 0..1 and an optional (h, w) alpha."""
    h, w, _ = rgb_arr.shape
    a = np.ones((h, w)) if alpha is None else alpha
    arr = np.dstack([np.clip(rgb_arr, 0, 1), np.clip(a, 0, 1)[..., None]])
    return Image.fromarray((arr * 255 + 0.5).astype(np.uint8), "RGBA")


def image_to_array(img):
    return np.asarray(img.convert("RGBA")).astype(np.float64) / 255.0


def image_surface(img):
    """A PIL image as a cairo surface (premultiplied BGRA), to paint shapes over it."""
    arr = np.asarray(img.convert("RGBA")).astype(np.float64) / 255.0
    pre = np.dstack([arr[..., 2] * arr[..., 3], arr[..., 1] * arr[..., 3], arr[..., 0] * arr[..., 3], arr[..., 3]])
    data = bytearray((pre * 255 + 0.5).astype(np.uint8).tobytes())
    return cairo.ImageSurface.create_for_data(data, cairo.FORMAT_ARGB32, img.size[0], img.size[1], img.size[0] * 4)
