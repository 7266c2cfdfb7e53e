"""The objects of a level and their XML form.

A level is a list of `Obj` (a game object: a name, components, child objects). A `Comp` is one
component: its type and its property elements, each an element name with its attributes. The
writer gives the game's own level format exactly as the game saves it (XMLLevelParser::SaveLevel),
so a committed level loaded and saved comes back byte for byte: a "Level" root, "GameObject"
elements with a "name", "Component" elements with a "type", four spaces per level of nesting,
numbers as "%g" writes a float.

The writer puts each object's components in the saver's order: camera, transform, rigid body,
renderable, then the colliders, the lights and the behaviours, each group by type name. Reading
that order works: a collision shape reads the rigid body and the renderable's mesh bounds of its
object, and both come before it. Within a component the properties are written as given, so the
functions below give them in the order, and with the defaults left out, that the component's
property table in the game writes them."""

import struct

# The saver's groups: one slot each for these, in this order...
SLOTS = ["CameraBase", "Transform", "RigidBody", "Renderable"]
# ...then these groups, each sorted by type name; every other type is a behaviour, after them.
COLLIDERS = {"AABB", "BoundingSphere", "OBB"}
LIGHTS = {"DirectLight", "PointLight", "SpotLight"}

# The rigid body's freeze elements, in the order the game writes them.
FREEZE_ORDER = ["PosX", "PosY", "PosZ", "RotX", "RotY", "RotZ"]

# The rigid body's gravity multiplier when the file gives none; the game leaves it out then.
DEFAULT_GRAVITY = 35.0


def fmt(value):
    """A property value as the game writes it (floats pass through a float first, as the game
    reads them)."""
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, int):
        return str(value)
    if isinstance(value, float):
        text = "%g" % struct.unpack("f", struct.pack("f", value))[0]
        return "0" if text == "-0" else text
    return str(value)


def quote(text):
    """An attribute value in double quotes, escaped as the game's XML library escapes it."""
    for raw, entity in (("&", "&amp;"), ("<", "&lt;"), (">", "&gt;"), ('"', "&quot;"), ("'", "&apos;")):
        text = text.replace(raw, entity)
    return '"%s"' % text


class Comp:
    def __init__(self, type_, props=()):
        self.type = type_
        self.props = [(name, dict(attrs)) for name, attrs in props]

    def prop(self, element, /, **attrs):
        self.props.append((element, attrs))
        return self


def _saver_place(type_):
    if type_ in SLOTS:
        return (0, SLOTS.index(type_), "")
    group = 1 if type_ in COLLIDERS else 2 if type_ in LIGHTS else 3
    return (group, 0, type_)


class Obj:
    def __init__(self, name, components=(), children=()):
        self.name = name
        self.components = list(components)
        self.children = list(children)

    def add(self, *components):
        self.components.extend(components)
        return self

    def child(self, *objects):
        self.children.extend(objects)
        return self

    def ordered(self):
        """The components in the order the game saves them; an object holds one of each type."""
        types = [c.type for c in self.components]
        repeated = sorted(set(t for t in types if types.count(t) > 1))
        if repeated:
            raise ValueError("%s has more than one %s" % (self.name, ", ".join(repeated)))
        return sorted(self.components, key=lambda c: _saver_place(c.type))

    def get(self, type_):
        for c in self.components:
            if c.type == type_:
                return c
        return None

    def walk(self):
        yield self
        for c in self.children:
            yield from c.walk()


# --- components -----------------------------------------------------------------------------

def vec(x, y, z):
    return {"x": x, "y": y, "z": z}


def transform(pos, scale=(1.0, 1.0, 1.0), rotate=(0.0, 0.0, 0.0)):
    return Comp("Transform", [("Position", vec(*pos)), ("Scale", vec(*scale)), ("Rotate", vec(*rotate))])


def renderable(mesh, texture=None, layer="World", cast_shadow=True, receive_shadow=True,
               emissive=False, cell_shade=False, alpha=None):
    c = Comp("Renderable").prop("Mesh", name=mesh)
    if texture:
        c.prop("Texture", name=texture)
    c.prop("DrawLayer", drawLayer=layer)
    c.prop("MeshCastShadowFlag", meshCastShadowFlag=1 if cast_shadow else 0)
    c.prop("MeshReceiveShadowFlag", meshReceiveShadowFlag=1 if receive_shadow else 0)
    if cell_shade:
        c.prop("CellShadeFlag", value=1)
    if emissive:
        c.prop("EmissiveFlag", value=1)
    if alpha is not None and float(alpha) != 1.0:
        c.prop("RenderAlpha", value=float(alpha))
    return c


def rigid_body(mass, restitution=0.0, friction=0.8, kinematic=False, drag=(0.0, 0.0), can_sleep=True,
               gravity=35.0, affected_by_gravity=True, character=False, freeze=()):
    c = Comp("RigidBody")
    c.prop("Mass", value=float(mass))
    c.prop("Restitution", value=float(restitution))
    c.prop("FrictionCoeff", value=float(friction))
    c.prop("KinematicControl", flag=1 if kinematic else 0)
    c.prop("DragCoeffY", value=float(drag[1]))
    c.prop("DragCoeffX", value=float(drag[0]))
    if float(gravity) != DEFAULT_GRAVITY:
        c.prop("GravityMultiplier", value=float(gravity))
    c.prop("CanSleep", value=1 if can_sleep else 0)
    c.prop("AffectedByGravityFlag", flag=1 if affected_by_gravity else 0)
    c.prop("CharacterController", flag=1 if character else 0)
    unknown = sorted(set(freeze) - set(FREEZE_ORDER))
    if unknown:
        raise ValueError("no freeze axis %s" % ", ".join(unknown))
    for axis in FREEZE_ORDER:  # "PosZ", "RotX", ...
        if axis in freeze:
            c.prop("FreezeInfo", **{axis: 1})
    return c


def obb(trigger=False, collidable=True, scale=(1.0, 1.0, 1.0)):
    return (Comp("OBB").prop("IsTrigger", value=trigger).prop("InGameCollidable", flag=1 if collidable else 0)
            .prop("OBBScale", **vec(*scale)))


def sphere(trigger=False, collidable=True, radius_add=0.0, radius_scale=1.0):
    return (Comp("BoundingSphere").prop("IsTrigger", value=trigger)
            .prop("InGameCollidable", flag=1 if collidable else 0)
            .prop("RadiusAdd", value=float(radius_add)).prop("RadiusScale", value=float(radius_scale)))


def camera(fov=30.0, near=2.0, far=4000.0, perspective=True):
    return (Comp("CameraBase").prop("Camera", type=3).prop("CameraProjection", type=1 if perspective else 0)
            .prop("FOV", value=float(fov)).prop("NearPlane", value=float(near)).prop("FarPlane", value=float(far)))


def camera_movement(zoom, elevate, pan_vertical=0.0, pan_horizontal=0.0, track=(60.0, 60.0, 0.0),
                    key_pan=30.0, offset_x=0.0, bounds=(-1000.0, 1000.0)):
    c = Comp("CameraMovement")
    c.prop("BoundaryLimit", left=float(bounds[0]), right=float(bounds[1]))
    c.prop("PanHorizontal", value=float(pan_horizontal))
    c.prop("PanVertical", value=float(pan_vertical))
    c.prop("Zoom", value=float(zoom))
    c.prop("ElevateY", value=float(elevate))
    c.prop("TrackSpeedX", value=float(track[0]))
    c.prop("TrackSpeedY", value=float(track[1]))
    if track[2]:
        c.prop("TrackSpeedZ", value=float(track[2]))
    c.prop("KeyPan", value=float(key_pan))
    if offset_x:
        c.prop("OffSetX", value=float(offset_x))
    return c


def colour(r, g, b, a=1.0):
    return {"r": float(r), "g": float(g), "b": float(b), "a": float(a)}


def attenuation(c1=1.0, c2=0.0, c3=0.0):
    return {"c1": float(c1), "c2": float(c2), "c3": float(c3)}


def direct_light(direction, rgb):
    return (Comp("DirectLight").prop("Direction", **vec(*direction)).prop("Color", **colour(*rgb))
            .prop("Attenuation", **attenuation()))


def point_light(rgb, atten=(1.0, 0.0, 0.0)):
    return Comp("PointLight").prop("Color", **colour(*rgb)).prop("Attenuation", **attenuation(*atten))


def spot_light(direction, rgb, inner, outer, falloff=1.0, atten=(1.0, 0.0, 0.0)):
    return (Comp("SpotLight").prop("Direction", **vec(*direction)).prop("Color", **colour(*rgb))
            .prop("Attenuation", **attenuation(*atten))
            .prop("Angle", innerAngle=float(inner), outerAngle=float(outer), spotFallOff=float(falloff)))


def behaviour(type_, **props):
    """A component whose properties each carry one attribute: name=(attribute, value)."""
    c = Comp(type_)
    for name, (attr, value) in props.items():
        c.prop(name, **{attr: value})
    return c


# --- writing --------------------------------------------------------------------------------

def _write_obj(out, obj, depth):
    pad = "    " * depth
    out.append("%s<GameObject name=%s>" % (pad, quote(obj.name)))
    for comp in obj.ordered():
        if not comp.props:
            out.append("%s    <Component type=%s/>" % (pad, quote(comp.type)))
            continue
        out.append("%s    <Component type=%s>" % (pad, quote(comp.type)))
        for name, attrs in comp.props:
            text = "".join(" %s=%s" % (k, quote(fmt(v))) for k, v in attrs.items())
            out.append("%s        <%s%s/>" % (pad, name, text))
        out.append("%s    </Component>" % pad)
    for child in obj.children:
        _write_obj(out, child, depth + 1)
    out.append("%s</GameObject>" % pad)


def level_xml(objects):
    """The level as the game saves it."""
    out = ["<Level>"]
    for obj in objects:
        _write_obj(out, obj, 1)
    out.append("</Level>")
    return "\n".join(out) + "\n"


def settings_xml(levels):
    """The level list: levels are dicts with name, order, ambient, music, volume."""
    out = ["<!-- Made by tools/levels/build_levels.py from the level sources beside it. -->", "<Levels>"]
    for lv in sorted(levels, key=lambda lv: lv["order"]):
        out.append("  <Level name=%s order=%s globalAmbient=%s bgMusic=%s bgMusicVol=%s/>" % (
            quote(lv["name"]), quote(str(lv["order"])), quote(fmt(float(lv["ambient"]))),
            quote(lv["music"]), quote(fmt(float(lv["volume"])))))
    out.append("</Levels>")
    return "\n".join(out) + "\n"
