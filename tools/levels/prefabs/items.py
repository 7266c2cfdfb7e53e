"""What the characters handle: the crate Ridaz lifts and throws, the stone block they push and
the coins they collect."""

from levelkit import Obj, behaviour, obb, renderable, rigid_body, transform
from prefabs import prefab

COIN_SPIN = 4  # degrees a frame: a turn in 1.5 s


def _movable(name, mesh, x, y, z, mass, friction, marker):
    # Held in the characters' plane and upright, as the characters are.
    body = rigid_body(mass=mass, friction=friction, freeze=("PosZ", "RotX", "RotY", "RotZ"))
    return Obj(name, [transform((x, y, z)), renderable(mesh), body, obb(), behaviour(marker)])


@prefab("crate")
def crate(x, y, z, name="Crate"):
    """A wooden crate standing on (x, y) that Ridaz can lift, carry and throw."""
    return [_movable(name, "static_crate.x", x, y, z, 1.0, 0.6, "AbleToPickUp")]


@prefab("block")
def block(x, y, z, name="StoneBlock"):
    """A stone block standing on (x, y), marked with arrows, that a running character pushes."""
    return [_movable(name, "static_stone_block.x", x, y, z, 1.0, 0.3, "Pushable")]


@prefab("coin")
def coin(x, y, z, spin=COIN_SPIN, name="Coin"):
    """A spinning gold coin centred on (x, y), collected by a character's touch. It glows by
    itself, so its gold and the glint painted on it show from every side as it turns."""
    return [Obj(name, [transform((x, y, z)), renderable("static_coin.x", cast_shadow=False, emissive=True),
                       obb(trigger=True), behaviour("Pickable", RotateYCW=("speed", int(spin)))])]


@prefab("coins")
def coins(x, y, z, count=5, spacing=16.0, spin=COIN_SPIN, name="Coin"):
    """A row of `count` coins from (x, y) to the right, `spacing` apart."""
    return [c for i in range(int(count)) for c in coin(x + i * float(spacing), y, z, spin, name)]
