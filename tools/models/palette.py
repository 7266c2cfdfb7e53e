"""The one colour palette every model samples.

Models carry no colours of their own: each vertex's texture coordinate points into a cell of
one atlas image. A plain cell is a vertical gradient (top colour to bottom colour), so a part
mapped along its height gets the soft storybook shading of the art direction; a few larger
painted tiles hold details (crate planks, door planks, coin face, eyes)."""

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

SIZE = 1024
CELL = 64
GRID = SIZE // CELL
MARGIN = 10  # pixels kept clear of the cell edge so mip levels do not bleed neighbours in

# Texture name as the models write it: relative to "Art Assets\Models\".
TEXTURE_NAME = "..\\Textures\\Models\\Palette_Forest.png"
TEXTURE_PATH = "Art Assets/Textures/Models/Palette_Forest.png"


def hexrgb(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


# name: (top colour, bottom colour). Order fixes the cell, so add new names at the end.
SWATCHES = [
    ("white", "#FFFFFF", "#FFFFFF"),
    ("grass", "#B8E55C", "#62AD3E"),
    ("grass_dark", "#86C84C", "#3F8A36"),
    ("earth", "#C2834F", "#7E4B31"),
    ("earth_dark", "#8E5A3B", "#4F2F25"),
    ("stone", "#C4BCDA", "#7F7899"),
    ("stone_dark", "#A49DBD", "#5F5980"),
    ("moss", "#93CF62", "#5E9E45"),
    ("bark", "#946044", "#5A372A"),
    ("leaf", "#74D070", "#2E8659"),
    ("leaf_light", "#B2E870", "#5DB35C"),
    ("leaf_autumn", "#FFC65C", "#E97A35"),
    ("leaf_pink", "#FFC8DD", "#E98AB3"),
    ("pine", "#55AD78", "#22624E"),
    ("mushroom_red", "#FF7060", "#C7343F"),
    ("mushroom_stem", "#FFF6E2", "#E6D0AA"),
    ("mushroom_blue", "#86DAFF", "#3E8BD6"),
    ("hill_far", "#A394D6", "#7264AC"),
    ("hill_mid", "#78AE9E", "#4A7C86"),
    ("hill_near", "#86C46E", "#4C9258"),
    ("flower_yellow", "#FFEA70", "#FFC23D"),
    ("flower_white", "#FFFFFF", "#EAE2FF"),
    ("wood", "#E6B276", "#B97A45"),
    ("wood_dark", "#AD6C40", "#72432A"),
    ("gold", "#FFE680", "#E3A122"),
    ("gold_dark", "#D9A02E", "#9E6A1A"),
    ("iron", "#77738F", "#48445E"),
    ("rope", "#EED09A", "#C29E62"),
    ("glow", "#FFF6C4", "#FFCF5E"),
    ("ridaz_fur", "#7686F4", "#4250B6"),
    ("ridaz_fur_dark", "#5561CE", "#2F378A"),
    ("cream", "#FFF3DA", "#F0D5AC"),
    ("pink", "#FFBDD0", "#EE7FA2"),
    ("cape", "#FFA04C", "#E55E2C"),
    ("cape_lining", "#FFD86E", "#F2A53A"),
    ("eye_white", "#FFFFFF", "#E4E8FF"),
    ("eye_dark", "#2E2644", "#1A1430"),
    ("blush", "#FF9CB3", "#FF86A2"),
    ("rabbit_fur", "#FFF8F0", "#E2D4C8"),
    ("rabbit_patch", "#EDB680", "#C98955"),
    ("vest", "#45C4A4", "#23877A"),
    ("vest_trim", "#FFD66E", "#F0AE3E"),
    ("boot", "#9A5B3A", "#5E3524"),
    ("red", "#FF5D5D", "#D23A3A"),
    ("green", "#6BE07A", "#2FA84A"),
    ("blue", "#6AA8FF", "#3A66D8"),
    ("earth_band", None, None),  # painted: earth with soft strata, for ground sides
    ("shadow", "#3A2E4A", "#2A2038"),
    ("lantern", "#FFE9A8", "#FFB84A"),
    ("teeth", "#FFFFFF", "#F4F0EA"),
    ("grass_tip", "#D8F27A", "#9BD452"),
    ("stone_warm", "#E3CDB8", "#A88D7E"),
    ("bark_light", "#B07A55", "#7C5238"),
    ("berry", "#C05BE0", "#7D35B0"),
    ("dwarf_skin", "#FFD9BC", "#EBA886"),
    ("dwarf_nose", "#FFB29C", "#E9806F"),
    ("beard", "#FFFFFF", "#D9D3E8"),
    ("crystal", "#A8E6FF", "#4F86E6"),
    ("crystal_glint", "#FFFFFF", "#CDEFFF"),
    ("ice", "#CDEFFF", "#74B2E6"),
    ("thorn", "#8C5A48", "#4A2A2E"),
    ("bramble_leaf", "#7FBF5A", "#3C7A44"),
    ("squirrel_fur", "#F0874A", "#B5482A"),
    ("squirrel_dark", "#A0472A", "#6A2A1C"),
    # the snowy peaks
    ("snow", "#FFFFFF", "#D2DEF5"),
    ("snow_shade", "#E4ECFF", "#9FB2DC"),
    ("peak_rock", "#8A88B0", "#45466E"),
    ("peak_far", "#6272A8", "#34406E"),
    ("pine_night", "#3F8C7C", "#1A4A4E"),
]

# Painted tiles: name -> (x, y, width, height) in pixels, in the bottom rows and above them.
TILES = {
    "crate_face": (0, 768, 256, 256),
    "door_planks": (256, 768, 256, 256),
    "coin_face": (512, 768, 128, 128),
    "eye": (640, 768, 128, 128),
    "eye_rabbit": (768, 768, 128, 128),
    "door_glow": (896, 768, 128, 128),
    "leaf_tile": (512, 896, 128, 128),
    "bark_tile": (640, 896, 128, 128),
    "stone_tile": (768, 896, 128, 128),
    "sign": (896, 896, 128, 128),
    "block_face": (0, 640, 128, 128),
    "card_face": (0, 384, 128, 192),
}

_INDEX = {name: i for i, (name, _, _) in enumerate(SWATCHES)}


class Swatch:
    """Texture coordinates inside one gradient cell: t = 0 is the top colour, 1 the bottom."""

    def __init__(self, name):
        if name not in _INDEX:
            raise KeyError("no palette swatch named " + name)
        i = _INDEX[name]
        self.name = name
        self.col, self.row = i % GRID, i // GRID

    def uv(self, t, s=0.5):
        t = np.clip(np.asarray(t, dtype=np.float64), 0.0, 1.0)
        s = np.clip(np.asarray(s, dtype=np.float64), 0.0, 1.0)
        x0 = self.col * CELL + MARGIN
        y0 = self.row * CELL + MARGIN
        span = CELL - 2 * MARGIN
        u = (x0 + s * span) / SIZE
        v = (y0 + t * span) / SIZE
        return np.stack(np.broadcast_arrays(u, v), axis=-1)


class Tile:
    """Texture coordinates inside a painted tile: (s, t) in 0..1, t = 0 at the tile's top."""

    def __init__(self, name):
        self.name = name
        self.x, self.y, self.w, self.h = TILES[name]

    def uv(self, t, s=0.5):
        t = np.clip(np.asarray(t, dtype=np.float64), 0.0, 1.0)
        s = np.clip(np.asarray(s, dtype=np.float64), 0.0, 1.0)
        inset = 4
        u = (self.x + inset + s * (self.w - 2 * inset)) / SIZE
        v = (self.y + inset + t * (self.h - 2 * inset)) / SIZE
        return np.stack(np.broadcast_arrays(u, v), axis=-1)


def colour(name, t=0.0):
    """The swatch colour at gradient position t, as floats 0..1 (for previews and docs)."""
    _, top, bottom = SWATCHES[_INDEX[name]]
    a, b = np.array(hexrgb(top), float), np.array(hexrgb(bottom), float)
    return (a + (b - a) * t) / 255.0


def _gradient(top, bottom, h):
    t = np.linspace(0.0, 1.0, h)[:, None]
    # a gentle ease keeps the middle of the cell close to the average colour
    t = t * t * (3 - 2 * t) * 0.5 + t * 0.5
    return np.array(top, float)[None, :] * (1 - t) + np.array(bottom, float)[None, :] * t


def _paint_earth_band(img, x, y, rng):
    h = CELL
    t = np.linspace(0, 1, h)
    base = _gradient(hexrgb("#C98A55"), hexrgb("#6E4029"), h)
    bands = 0.06 * np.sin(t * np.pi * 7.0) + 0.04 * np.sin(t * np.pi * 13.0 + 1.0)
    lip = 1.0 - 0.35 * np.exp(-t / 0.06)  # shade under the grass lip
    col = base * ((1.0 + bands) * lip)[:, None]
    img[y:y + h, x:x + CELL, :3] = np.clip(col, 0, 255)[:, None, :]


def _noise(rng, h, w, scale):
    """Smooth value noise (bilinear upsampled random grid)."""
    gh, gw = max(2, h // scale + 2), max(2, w // scale + 2)
    grid = rng.random_sample((gh, gw))
    yy = np.linspace(0, gh - 1.001, h)
    xx = np.linspace(0, gw - 1.001, w)
    y0, x0 = yy.astype(int), xx.astype(int)
    fy, fx = (yy - y0)[:, None], (xx - x0)[None, :]
    fy, fx = fy * fy * (3 - 2 * fy), fx * fx * (3 - 2 * fx)
    a = grid[y0][:, x0]
    b = grid[y0][:, x0 + 1]
    c = grid[y0 + 1][:, x0]
    d = grid[y0 + 1][:, x0 + 1]
    return a * (1 - fx) * (1 - fy) + b * fx * (1 - fy) + c * (1 - fx) * fy + d * fx * fy


def _planks(w, h, count, light, dark, rng, vertical=True):
    """Wooden planks with grain, gaps and a darker edge on each board."""
    if not vertical:
        return _planks(h, w, count, light, dark, rng, True).transpose(1, 0, 2)
    n = _noise(rng, h, w, 24) * 0.6 + _noise(rng, h, w, 6) * 0.4
    across = np.arange(w)
    board = across * count // w
    frac = (across * count % w) / float(w)
    edge = np.minimum(frac, 1 - frac) * 2.0  # 0 at a gap, 1 mid-board
    shade = np.clip(edge * 5.0, 0.0, 1.0) ** 0.6
    tint = 0.9 + 0.2 * ((board * 7919) % 5) / 4.0
    along = np.arange(h)[:, None]
    grain = 0.88 + 0.14 * np.sin(along * 0.19 + across[None, :] * 0.05 + n * 10.0)
    mix = np.clip(shade[None, :] * tint[None, :] * grain, 0, 1.1)
    lo, hi = np.array(dark, float), np.array(light, float)
    return np.clip(lo + (hi - lo) * mix[:, :, None], 0, 255)


def _paint_tiles(img, rng):
    # crate: board face inside a frame with a diagonal brace and corner nails
    x, y, w, h = TILES["crate_face"]
    face = _planks(w, h, 4, hexrgb("#E8B77C"), hexrgb("#8E5632"), rng, vertical=False)
    pil = Image.fromarray(face.astype(np.uint8))
    d = ImageDraw.Draw(pil)
    frame, fc, fd = 30, hexrgb("#B87744"), hexrgb("#6B3E24")
    d.rectangle([0, 0, w - 1, frame], fill=fc)
    d.rectangle([0, h - 1 - frame, w - 1, h - 1], fill=fc)
    d.rectangle([0, 0, frame, h - 1], fill=fc)
    d.rectangle([w - 1 - frame, 0, w - 1, h - 1], fill=fc)
    for k in range(3):
        d.rectangle([k, k, w - 1 - k, h - 1 - k], outline=fd)
        d.rectangle([frame - k, frame - k, w - 1 - frame + k, h - 1 - frame + k], outline=fd)
    d.line([frame, h - frame, w - frame, frame], fill=fd, width=34)
    d.line([frame, h - frame, w - frame, frame], fill=fc, width=26)
    for cx, cy in ((15, 15), (w - 16, 15), (15, h - 16), (w - 16, h - 16)):
        d.ellipse([cx - 6, cy - 6, cx + 6, cy + 6], fill=hexrgb("#5E5A74"))
        d.ellipse([cx - 3, cy - 4, cx + 1, cy], fill=hexrgb("#B8B4CC"))
    img[y:y + h, x:x + w, :3] = np.asarray(pil, float)

    # door: vertical planks, slightly warmer
    x, y, w, h = TILES["door_planks"]
    img[y:y + h, x:x + w, :3] = _planks(w, h, 5, hexrgb("#D9925A"), hexrgb("#6E3C22"), rng)

    # coin face: gold disc with a raised star and a rim
    x, y, w, h = TILES["coin_face"]
    big = Image.new("RGB", (w * 4, h * 4), hexrgb("#F2B632"))
    d = ImageDraw.Draw(big)
    W = w * 4
    d.ellipse([0, 0, W - 1, W - 1], fill=hexrgb("#E09A1E"))
    d.ellipse([W * 0.08, W * 0.08, W * 0.92, W * 0.92], fill=hexrgb("#FFD456"))
    d.ellipse([W * 0.14, W * 0.14, W * 0.86, W * 0.86], fill=hexrgb("#F5B735"))
    pts = []
    for k in range(10):
        ang = -np.pi / 2 + k * np.pi / 5
        r = W * (0.30 if k % 2 == 0 else 0.13)
        pts.append((W / 2 + r * np.cos(ang), W / 2 + r * np.sin(ang)))
    d.polygon([(px + W * 0.015, py + W * 0.02) for px, py in pts], fill=hexrgb("#C9811A"))
    d.polygon(pts, fill=hexrgb("#FFF0A0"))
    d.ellipse([W * 0.22, W * 0.18, W * 0.36, W * 0.30], fill=hexrgb("#FFF6CC"))
    img[y:y + h, x:x + w, :3] = np.asarray(big.resize((w, h), Image.LANCZOS), float)

    # eyes: dark iris with a coloured ring and two highlights, on white
    for name, iris in (("eye", "#3B3FA8"), ("eye_rabbit", "#9A5A2E")):
        x, y, w, h = TILES[name]
        big = Image.new("RGB", (w * 4, h * 4), hexrgb("#FFFFFF"))
        d = ImageDraw.Draw(big)
        W = w * 4
        d.ellipse([W * 0.12, W * 0.10, W * 0.88, W * 0.90], fill=hexrgb(iris))
        d.ellipse([W * 0.24, W * 0.22, W * 0.76, W * 0.80], fill=hexrgb("#1E1830"))
        d.ellipse([W * 0.30, W * 0.22, W * 0.56, W * 0.46], fill=hexrgb("#FFFFFF"))
        d.ellipse([W * 0.58, W * 0.58, W * 0.68, W * 0.68], fill=hexrgb("#FFFFFF"))
        img[y:y + h, x:x + w, :3] = np.asarray(big.resize((w, h), Image.LANCZOS), float)

    # the door's inside: a warm glow, brightest in the middle
    x, y, w, h = TILES["door_glow"]
    yy, xx = np.mgrid[0:h, 0:w]
    r = np.sqrt(((xx - w / 2) / (w / 2)) ** 2 + ((yy - h * 0.6) / (h * 0.7)) ** 2)
    g = np.clip(1 - r, 0, 1)[:, :, None]
    img[y:y + h, x:x + w, :3] = np.array(hexrgb("#FFB347"), float) * (1 - g) + np.array(hexrgb("#FFF8D0"), float) * g

    # leaves, bark and stone: soft mottled versions of their swatches
    for name, a, b, scale in (("leaf_tile", "#7ED672", "#2E8659", 10),
                              ("bark_tile", "#A06A4A", "#55342A", 6),
                              ("stone_tile", "#D6D0E6", "#8A84A6", 14)):
        x, y, w, h = TILES[name]
        n = _noise(rng, h, w, scale) * 0.7 + _noise(rng, h, w, scale // 3 + 1) * 0.3
        t = np.linspace(0, 1, h)[:, None]
        mix = np.clip(0.25 + 0.55 * t + (n - 0.5) * 0.5, 0, 1)[:, :, None]
        img[y:y + h, x:x + w, :3] = np.array(hexrgb(a), float) * (1 - mix) + np.array(hexrgb(b), float) * mix

    # signboard: planks with a painted arrow
    x, y, w, h = TILES["sign"]
    face = _planks(w, h, 3, hexrgb("#E8B77C"), hexrgb("#8E5632"), rng, vertical=False)
    pil = Image.fromarray(face.astype(np.uint8))
    d = ImageDraw.Draw(pil)
    d.polygon([(22, 52), (78, 52), (78, 34), (108, 64), (78, 94), (78, 76), (22, 76)], fill=hexrgb("#FFF3DA"))
    img[y:y + h, x:x + w, :3] = np.asarray(pil, float)

    _paint_block_face(img, rng)
    _paint_card_face(img)


def _paint_block_face(img, rng):
    """The pushable block: a dressed stone face with a bevelled rim and a carved two-headed arrow,
    so a player sees at once that it slides sideways."""
    x, y, w, h = TILES["block_face"]
    n = _noise(rng, h, w, 16) * 0.6 + _noise(rng, h, w, 4) * 0.4
    t = np.linspace(0, 1, h)[:, None]
    mix = np.clip(0.2 + 0.45 * t + (n - 0.5) * 0.45, 0, 1)[:, :, None]
    face = np.array(hexrgb("#D2CAE4"), float) * (1 - mix) + np.array(hexrgb("#8D86AA"), float) * mix
    pil = Image.fromarray(np.clip(face, 0, 255).astype(np.uint8))
    d = ImageDraw.Draw(pil)
    rim = 12
    # the rim: lit along the top and left, in shade along the bottom and right
    d.polygon([(0, 0), (w, 0), (w - rim, rim), (rim, rim), (rim, h - rim), (0, h)], fill=hexrgb("#E4DDF2"))
    d.polygon([(w, 0), (w, h), (0, h), (rim, h - rim), (w - rim, h - rim), (w - rim, rim)], fill=hexrgb("#6E6890"))
    d.rectangle([rim, rim, w - 1 - rim, h - 1 - rim], outline=hexrgb("#5F5980"))
    # the carved arrow: a dark groove with a light lip below it
    cy, half, head, shaft = h // 2, 40, 18, 7

    def arrow(dx, dy):
        return [(w / 2 - half + dx, cy + dy), (w / 2 - half + head + dx, cy - head + dy),
                (w / 2 - half + head + dx, cy - shaft + dy), (w / 2 + half - head + dx, cy - shaft + dy),
                (w / 2 + half - head + dx, cy - head + dy), (w / 2 + half + dx, cy + dy),
                (w / 2 + half - head + dx, cy + head + dy), (w / 2 + half - head + dx, cy + shaft + dy),
                (w / 2 - half + head + dx, cy + shaft + dy), (w / 2 - half + head + dx, cy + head + dy)]
    d.polygon(arrow(0, 2), fill=hexrgb("#EEE8FA"))
    d.polygon(arrow(0, 0), fill=hexrgb("#544E74"))
    d.polygon([(px, py + 1) for px, py in arrow(0, 0)][:6], outline=hexrgb("#47415F"))
    img[y:y + h, x:x + w, :3] = np.asarray(pil.filter(ImageFilter.SMOOTH), float)


def _paint_card_face(img):
    """The card turret's face: the ace of hearts, a big heart in the middle and the A and a small
    heart in two corners, on a cream card with a thin red border."""
    x, y, w, h = TILES["card_face"]
    W, H = w * 4, h * 4
    big = Image.new("RGB", (W, H), hexrgb("#FFF8EC"))
    d = ImageDraw.Draw(big)
    d.rounded_rectangle([W * 0.05, H * 0.035, W * 0.95, H * 0.965], radius=W * 0.08, outline=hexrgb("#E0484F"),
                        width=int(W * 0.025))

    def heart(cx, cy, s, colour):
        d.ellipse([cx - s, cy - s * 0.75, cx, cy + s * 0.25], fill=colour)
        d.ellipse([cx, cy - s * 0.75, cx + s, cy + s * 0.25], fill=colour)
        d.polygon([(cx - s * 0.97, cy - s * 0.1), (cx + s * 0.97, cy - s * 0.1), (cx, cy + s * 1.15)], fill=colour)

    heart(W / 2 + W * 0.012, H / 2 + H * 0.012, W * 0.26, hexrgb("#A8283A"))
    heart(W / 2, H / 2, W * 0.26, hexrgb("#E0484F"))
    d.ellipse([W / 2 - W * 0.18, H / 2 - H * 0.07, W / 2 - W * 0.09, H / 2 - H * 0.02], fill=hexrgb("#FF9AA0"))
    for flip in (False, True):
        corner = Image.new("RGBA", (W // 3, H // 4), (0, 0, 0, 0))
        c = ImageDraw.Draw(corner)
        cw, ch = corner.size
        # the A: two legs and a bar, drawn as strokes
        stroke = int(cw * 0.09)
        c.line([(cw * 0.18, ch * 0.56), (cw * 0.42, ch * 0.08), (cw * 0.66, ch * 0.56)], fill=hexrgb("#D23A3A"),
               width=stroke, joint="curve")
        c.line([(cw * 0.28, ch * 0.38), (cw * 0.56, ch * 0.38)], fill=hexrgb("#D23A3A"), width=stroke)
        s = cw * 0.14
        hx, hy = cw * 0.42, ch * 0.75
        c.ellipse([hx - s, hy - s * 0.75, hx, hy + s * 0.25], fill=hexrgb("#E0484F"))
        c.ellipse([hx, hy - s * 0.75, hx + s, hy + s * 0.25], fill=hexrgb("#E0484F"))
        c.polygon([(hx - s * 0.97, hy - s * 0.1), (hx + s * 0.97, hy - s * 0.1), (hx, hy + s * 1.15)],
                  fill=hexrgb("#E0484F"))
        if flip:
            corner = corner.rotate(180)
            big.paste(corner, (W - cw - int(W * 0.06), H - ch - int(H * 0.05)), corner)
        else:
            big.paste(corner, (int(W * 0.06), int(H * 0.05)), corner)
    img[y:y + h, x:x + w, :3] = np.asarray(big.resize((w, h), Image.LANCZOS), float)


def build_image():
    rng = np.random.RandomState(1407)
    img = np.zeros((SIZE, SIZE, 4))
    img[:, :, 3] = 255
    img[:, :, :3] = hexrgb("#9C8FB5")  # unused cells: a neutral dusk lilac, harmless if mips blend it in
    for i, (name, top, bottom) in enumerate(SWATCHES):
        x, y = (i % GRID) * CELL, (i // GRID) * CELL
        if name == "earth_band":
            _paint_earth_band(img, x, y, rng)
            continue
        g = _gradient(hexrgb(top), hexrgb(bottom), CELL)
        img[y:y + CELL, x:x + CELL, :3] = g[:, None, :]
    _paint_tiles(img, rng)
    return Image.fromarray(np.clip(np.rint(img), 0, 255).astype(np.uint8), "RGBA").convert("RGB")


def write(path):
    build_image().save(path, format="PNG", optimize=False, compress_level=9)
