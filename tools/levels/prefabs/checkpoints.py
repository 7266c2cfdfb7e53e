"""Checkpoints and what sends the characters back to them: the lantern checkpoint, the thorn bush
and the lantern ferry that shuttles once its switch is on. How far down a pit is deep enough is
the characters' `fall=` (their group's height)."""

from levelkit import Comp, Obj, behaviour, obb, renderable, rigid_body, transform
from prefabs import prefab
from prefabs.world import switch

# The checkpoint's trigger: a tall gate across the path, so a jump or a float over it still
# counts. The spawn is its foot, a little above the ground, where the characters come back.
CHECKPOINT_BOX = (20.0, 40.0, 90.0)  # width, depth, height
SPAWN_ABOVE = 2.0
LANTERN_Z = 14.0  # the post stands just behind the path
LANTERN_SCALE = 1.4


@prefab("checkpoint")
def checkpoint(x, y, z, name="CheckPoint"):
    """A lantern on a post beside the path at (x, y): the first character to pass it moves the
    pair's spawn here; its lantern lights up with a spiral of glitter and a chime."""
    w, d, h = CHECKPOINT_BOX
    size = (LANTERN_SCALE,) * 3
    lit = Obj(name + "LanternLit", [transform((x, y, z + LANTERN_Z), size),
                                    renderable("static_checkpoint_lantern_lit.x", cast_shadow=False, emissive=True),
                                    behaviour("CheckpointLantern")])
    post = Obj(name + "Lantern", [transform((x, y, z + LANTERN_Z), size), renderable("static_checkpoint_lantern.x")], [lit])
    return [Obj(name, [transform((x, y + SPAWN_ABOVE, z)), obb(trigger=True, scale=(w, d, h)),
                       behaviour("CheckPoints")], [post])]


@prefab("thorns")
def thorns(x, y, z, name="ThornBush"):
    """A thorn bush standing on (x, y): running into it costs a hit point and sends both
    characters back to the last checkpoint."""
    return [Obj(name, [transform((x, y, z)), renderable("static_thorn_bush.x"), obb(scale=(0.85, 1.0, 1.0)),
                       behaviour("RespawnCharacters")])]


FERRY_MASS = 4.0
FERRY_PUSH = 90.0  # the force along its way: about 22 units/s² for its mass


@prefab("ferry")
def ferry(x, y, z, to, switch_x=None, on=False, name="Ferry"):
    """A raft with two lanterns whose deck is at (x, y), shuttling along x to `to` and back while
    its switch is on; the switch (a mushroom) stands on the ground at `switch_x` (default: just
    left of the raft) and starts on with on=true. Riders travel with it."""
    to = float(to)
    # It turns where it crosses the line from the world's origin through the point it heads for:
    # on the line y = 0 every point is on that line, and it would turn every frame.
    if abs(y) < 1.0:
        raise TypeError("a ferry's deck needs a height other than 0 (the mover's turns need it)")
    push = FERRY_PUSH if to > x else -FERRY_PUSH
    # Held at its height and in the path's plane: only the push moves it, and a rider standing on
    # it does not sink it. Gravity stays at 1, so the mover's own lift would cancel it exactly.
    body = rigid_body(mass=FERRY_MASS, friction=0.9, can_sleep=False, gravity=1.0,
                      freeze=("PosY", "PosZ", "RotX", "RotY", "RotZ"))
    mover = Comp("CheckpointMovement").prop("EndPos", x=to, y=y, z=z).prop("MovementForce", x=push, y=0.0, z=0.0)
    mover.prop("GravityONorOFF", bool=0)
    raft = Obj(name, [transform((x, y, z)), renderable("static_platform_ferry.x"), body, obb(), mover,
                      behaviour("PlatformPhysics")])
    sx = float(switch_x) if switch_x is not None else x - 50.0
    lever = switch(sx, y, z, on=on, name=name + "Switch")
    lever[0].child(raft)
    return lever
