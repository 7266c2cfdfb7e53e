"""Platforms that move, circle, fade and drop, and the floors that do something: ice that keeps a
character sliding and brambles that hurt. Every platform's top is at the y it is placed at."""

from levelkit import Comp, Obj, behaviour, obb, renderable, rigid_body, transform
from prefabs import modifier, prefab


# Moved by the platforms themselves, never by what bumps into them or by gravity.
def _carrier_body():
    return rigid_body(mass=1.0, kinematic=True, affected_by_gravity=False, can_sleep=False,
                      freeze=("PosZ", "RotX", "RotY", "RotZ"))


def _vector(element, x, y, z):
    return Comp("", [(element, {"x": float(x), "y": float(y), "z": float(z)})]).props[0]


@prefab("raft")
def raft(x, y, z, distance=60.0, speed=30.0, name="Raft"):
    """The mossy raft: travels along x at `speed` (negative: first to the left) and turns back
    `distance` either side of (x, y); what stands on it travels with it."""
    moving = Comp("MovingPlatform", [_vector("MovementForce", speed, 0.0, 0.0)])
    moving.prop("MoveByDistance", value=1)
    moving.props.append(_vector("Distance", distance, 0.0, 0.0))
    return [Obj(name, [transform((x, y, z)), renderable("static_platform_raft.x"), _carrier_body(), obb(),
                       moving, behaviour("PlatformPhysics")])]


@prefab("disc")
def disc(x, y, z, centre=(0.0, 60.0), speed=40.0, name="Disc"):
    """The stone disc: starts at (x, y) and circles the point `centre` from there (given relative
    to x, y) at `speed` units a second, clockwise, or anticlockwise when speed is negative; it
    stays level and carries what stands on it."""
    cx, cy = float(centre[0]) + x, float(centre[1]) + y
    rotating = Comp("RotatingPlatform", [_vector("Center", cx, cy, z)]).prop("Velocity", speed=float(speed))
    return [Obj(name, [transform((x, y, z)), renderable("static_platform_disc.x"), _carrier_body(), obb(),
                       rotating])]


@prefab("crystal")
def crystal(x, y, z, fade=2.0, away=1.5, there=2.5, name="CrystalSlab"):
    """The crystal slab, glowing by itself: fades in (at `fade` alpha a second), stays solid for `there` seconds,
    fades out and stays away for `away` seconds, over and over; it starts away."""
    vanishing = behaviour("VanishingPlatform", VanishingSpeed=("speed", float(fade)), Alpha=("value", 0.0),
                          VanishedTimeInSeconds=("value", float(away)),
                          AppearTimeInSeconds=("value", float(there)))
    return [Obj(name, [transform((x, y, z)), renderable("static_platform_crystal.x", emissive=True), obb(), vanishing])]


# The cracked slab's box is 50 wide; stepping into the space just over it sets it falling.
CRACKED_TRIGGER = (46.0, 40.0, 12.0)


@prefab("cracked")
def cracked(x, y, z, speed=40.0, name="CrackedSlab"):
    """The cracked slab: holds until a character steps onto it, then falls at `speed` until it
    lands on something, where it stays. The space over it is a switch (a trigger) whose child
    the slab is."""
    w, d, h = CRACKED_TRIGGER
    slab = Obj(name, [transform((x, y, z)), renderable("static_platform_cracked.x"), _carrier_body(), obb(),
                      behaviour("DroppingPlatform", DroppingSpeed=("Speed", float(speed)))])
    return [Obj(name + "Switch", [transform((x, y + h / 2, z)), obb(trigger=True, scale=(w, d, h)),
                                  behaviour("Switch", IsActivated=("value", "false"))], [slab])]


# Ice has a friction below nothing: with a character's 0.8 the contact's mean is 0.25, and the
# floor's rule pushes a character on by (1 - (-0.3 + 0.8)) x 1.3 = 0.65 units a second every
# frame, so a character that lets go at full speed glides about four of its lengths.
ICE_FRICTION = -0.3


@prefab("ice")
def ice(x, y, z, name="IcyFloor"):
    """A block of the world 200 wide frozen over; y is its top. A character on it slides on in
    the direction it last ran."""
    body = rigid_body(mass=0.0, friction=ICE_FRICTION)
    return [Obj(name, [transform((x, y, z)), renderable("static_floor_ice.x"), body, obb(),
                       behaviour("SlipperyFloor")])]


@prefab("brambles")
def brambles(x, y, z, damage=1, name="Brambles"):
    """A bramble patch 50 wide; y is its top. It takes `damage` hit points in every frame a
    character stands in it."""
    return [Obj(name, [transform((x, y, z)), renderable("static_tile_bramble.x"), obb(),
                       behaviour("TileDamage", Damage=("DamageValue", int(damage)))])]


@modifier("under")
def under(objects, name):
    """The object placed last goes under the object called `name` in the transform hierarchy: a
    platform under a switch waits for the switch to come on."""
    if len(objects) < 2:
        raise TypeError("under needs an object placed after the one it goes under")
    parents = [o for root in objects[:-1] for o in root.walk() if o.name == name]
    if not parents:
        raise TypeError("under: no object named %r placed before" % name)
    parents[0].child(objects.pop())
