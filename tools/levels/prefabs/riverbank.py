"""The misty riverbank's own pieces: the river, the mist lying over it and the fireflies."""

from levelkit import Obj, behaviour, renderable, transform
from prefabs import prefab

MIST = "Art Assets\\Textures\\Particles\\Mist.png"
FIREFLY = "Art Assets\\Textures\\Sprites\\Firefly.png"
FIREFLY_FRAMES = 6  # tools/art/riverbank.py
FIREFLY_FRAME = 64


@prefab("river")
def river(x, y, z, name="River"):
    """The slow river, its surface at y, 800 wide and 600 deep around (x, z); it has no collision:
    whoever falls in sinks to the characters' floor and is brought back."""
    return [Obj(name, [transform((x, y, z)), renderable("static_river.x", cast_shadow=False)])]


@prefab("mist")
def mist(x, y, z, width=600.0, height=90.0, alpha=0.8, name="Mist"):
    """A bank of mist `width` x `height` centred on (x, y), a soft picture on a quad facing the
    camera, glowing by itself and seen through."""
    return [Obj(name, [transform((x, y, z), (float(width), float(height), 1.0)),
                       renderable("Quad2D", texture=MIST, cast_shadow=False, receive_shadow=False, emissive=True,
                                  alpha=float(alpha))])]


@prefab("fireflies")
def fireflies(x, y, z, count=5, spread=60.0, size=5.0, name="Firefly"):
    """`count` fireflies twinkling in the air over about `spread` around (x, y), each at its own
    pace."""
    out = []
    for i in range(int(count)):
        # a fixed scatter, so the same line gives the same swarm
        dx = ((i * 37) % 11 / 10.0 - 0.5) * float(spread)
        dy = ((i * 23) % 7 / 6.0 - 0.5) * float(spread) * 0.45
        dz = ((i * 13) % 5 - 2) * 6.0
        out.append(Obj(name, [transform((x + dx, y + dy, z + dz), (float(size),) * 2 + (1.0,)),
                              # a touch below opaque, so they are drawn after the solid world and blend over it
                              renderable("Quad2D", texture=FIREFLY, cast_shadow=False, receive_shadow=False,
                                         emissive=True, alpha=0.99),
                              behaviour("Animated3DSprite", GridWidth=("value", FIREFLY_FRAME),
                                        GridHeight=("value", FIREFLY_FRAME),
                                        NumOfAnimFrame=("value", FIREFLY_FRAMES - 1), NumOfAnimSet=("value", 1),
                                        PlaySpeed=("value", 5.0 + (i * 7) % 5))]))
    return out
