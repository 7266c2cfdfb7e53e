"""The snowy peaks of levels 7 to 9: snow-capped ground and the snow that falls over them."""

from levelkit import Obj, behaviour, obb, renderable, rigid_body, transform
from prefabs import prefab
from prefabs.platforms import ICE_FRICTION
from prefabs.world import GROUND_SIZES, _solid


@prefab("snowground")
def snowground(x, y, z, size="large", name="Ground"):
    """A block of the mountain under a cap of snow, 200 (large), 100 (medium) or 50 (small)
    wide; y is its top."""
    if size not in GROUND_SIZES:
        raise TypeError("snowground size is one of %s" % ", ".join(GROUND_SIZES))
    return [_solid(name, "static_ground_snow_%s.x" % size, x, y, z)]


@prefab("snowfall")
def snowfall(x, y, z, rate=40.0, width=420.0, above=150.0, near=-120.0, far=260.0, name="Snowfall"):
    """Snow falling over the whole level wherever the camera looks: `rate` flakes a second
    across `width` either side of the camera, starting `above` it, from z `near` to `far`.
    Where it is placed does not matter."""
    return [Obj(name, [transform((x, y, z)),
                       behaviour("Snowfall", Rate=("value", float(rate)), Width=("value", float(width)),
                                 Above=("value", float(above)), NearZ=("value", float(near)),
                                 FarZ=("value", float(far)))])]


@prefab("snowice")
def snowice(x, y, z, name="IcyFloor"):
    """The ice of the peaks: a block of the mountain's rock 200 wide frozen over, slippery as
    `ice`; y is its top."""
    body = rigid_body(mass=0.0, friction=ICE_FRICTION)
    return [Obj(name, [transform((x, y, z)), renderable("static_floor_ice_rock.x"), body, obb(),
                       behaviour("SlipperyFloor")])]
