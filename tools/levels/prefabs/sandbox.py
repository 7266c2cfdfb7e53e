"""Loose bodies for the physics sandbox: boxes and balls that only fall, roll and tumble."""

from levelkit import Obj, obb, renderable, rigid_body, sphere, transform
from prefabs import prefab
from prefabs.world import _scale3


@prefab("body_box")
def body_box(x, y, z, mesh="static_crate.x", scale=1.0, mass=1.0, friction=0.6, turn=0.0, name="Box"):
    """A box of `mesh` standing on (x, y) that falls, slides and tips over in the characters'
    plane; `turn` tilts it about z by that many degrees."""
    body = rigid_body(mass=float(mass), friction=float(friction), freeze=("PosZ", "RotX", "RotY"))
    return [Obj(name, [transform((x, y, z), _scale3(scale), (0.0, 0.0, float(turn))), renderable(mesh), body,
                       obb()])]


@prefab("ball")
def ball(x, y, z, scale=1.0, mass=1.0, restitution=0.4, name="Ball"):
    """A round stone (the small rock, `scale` times its size) centred on (x, y) that rolls and
    bounces in the characters' plane: its collision shape is the sphere around the model."""
    body = rigid_body(mass=float(mass), restitution=float(restitution), friction=0.4,
                      freeze=("PosZ", "RotX", "RotY"))
    return [Obj(name, [transform((x, y, z), _scale3(scale)), renderable("static_rock_small.x"), body, sphere()])]


@prefab("slope")
def slope(x, y, z, size="large", angle=20.0, name="Slope"):
    """A ground piece of `size` tilted by `angle` degrees about z, its centre on (x, y): a ramp."""
    return [Obj(name, [transform((x, y, z), rotate=(0.0, 0.0, float(angle))),
                       renderable("static_ground_%s.x" % size), obb()])]
