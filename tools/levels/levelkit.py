"""The objects of a level and their XML form.

A level is a list of `Obj` (a game object: a name, components, child objects). A `Comp` is one
component: its type and its property elements, each an element name with its attributes. The
writer gives the game's own level format: a "Level" root, "GameObject" elements with a "name",
"Component" elements with a "type", numbers written as "%g" writes them.

Order matters to the game: a collision shape reads the rigid body and the renderable's mesh
bounds of its object, so `Obj` keeps components in the order Transform, Renderable, RigidBody,
shapes, then the rest (lights, camera, behaviours) as added."""

from xml.sax.saxutils import quoteattr

# Component types that must come first, in this order; every other type keeps its place.
LEADING = ["Transform", "Renderable", "RigidBody", "OBB", "AABB", "BoundingSphere"]


def fmt(value):
    """A property value as the game writes it."""
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, int):
        return str(value)
    if isinstance(value, float):
        text = "%g" % value
        return "0" if text == "-0" else text
    return str(value)


class Comp:
    def __init__(self, type_, props=()):
        self.type = type_
        self.props = [(name, dict(attrs)) for name, attrs in props]

    def prop(self, element, /, **attrs):
        self.props.append((element, attrs))
        return self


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
        lead = {t: i for i, t in enumerate(LEADING)}
        indexed = list(enumerate(self.components))
        indexed.sort(key=lambda ic: (lead.get(ic[1].type, len(LEADING)), ic[0]))
        return [c for _, c in indexed]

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
    if alpha is not None:
        c.prop("RenderAlpha", value=float(alpha))
    return c


def rigid_body(mass, restitution=0.0, friction=0.8, kinematic=False, drag=(0.0, 0.0), can_sleep=True,
               gravity=35.0, affected_by_gravity=True, character=False, freeze=()):
    c = Comp("RigidBody")
    c.prop("Mass", value=float(mass))
    c.prop("Restitution", value=float(restitution))
    c.prop("FrictionCoeff", value=float(friction))
    c.prop("KinematicControl", flag=1 if kinematic else 0)
    c.prop("DragCoeffX", value=float(drag[0]))
    c.prop("DragCoeffY", value=float(drag[1]))
    c.prop("CanSleep", value=1 if can_sleep else 0)
    c.prop("GravityMultiplier", value=float(gravity))
    c.prop("AffectedByGravityFlag", flag=1 if affected_by_gravity else 0)
    c.prop("CharacterController", flag=1 if character else 0)
    for axis in freeze:  # "PosZ", "RotX", ...
        c.prop("FreezeInfo", **{axis: 1})
    return c


def obb(trigger=False, collidable=True, scale=None):
    c = Comp("OBB").prop("IsTrigger", value=trigger).prop("InGameCollidable", flag=1 if collidable else 0)
    if scale is not None:
        c.prop("OBBScale", **vec(*scale))
    return c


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
    pad = "  " * depth
    out.append("%s<GameObject name=%s>" % (pad, quoteattr(obj.name)))
    for comp in obj.ordered():
        out.append("%s  <Component type=%s>" % (pad, quoteattr(comp.type)))
        for name, attrs in comp.props:
            text = " ".join("%s=%s" % (k, quoteattr(fmt(v))) for k, v in attrs.items())
            out.append("%s    <%s %s/>" % (pad, name, text) if text else "%s    <%s/>" % (pad, name))
        out.append("%s  </Component>" % pad)
    for child in obj.children:
        _write_obj(out, child, depth + 1)
    out.append("%s</GameObject>" % pad)


def level_xml(objects, title=None):
    out = []
    if title:
        out.append("<!-- %s -->" % title)
    out.append("<Level>")
    for obj in objects:
        _write_obj(out, obj, 1)
    out.append("</Level>")
    return "\n".join(out) + "\n"


def settings_xml(levels):
    """The level list: levels are dicts with name, order, ambient, music, volume."""
    out = ["<!-- Made by tools/levels/build_levels.py from the level sources beside it. -->", "<Levels>"]
    for lv in sorted(levels, key=lambda lv: lv["order"]):
        out.append("  <Level name=%s order=%s globalAmbient=%s bgMusic=%s bgMusicVol=%s/>" % (
            quoteattr(lv["name"]), quoteattr(str(lv["order"])), quoteattr(fmt(float(lv["ambient"]))),
            quoteattr(lv["music"]), quoteattr(fmt(float(lv["volume"])))))
    out.append("</Levels>")
    return "\n".join(out) + "\n"
