"""The level's world: ground and platforms to stand on, scenery, the camera and the lights."""

import math

from levelkit import (Obj, behaviour, camera as camera_component, camera_movement, direct_light, obb, point_light,
                      renderable, spot_light, transform)
from prefabs import modifier, prefab


def _scale3(scale):
    return tuple(scale) if isinstance(scale, tuple) else (float(scale),) * 3


def _solid(name, mesh, x, y, z, scale=1.0, rotate=(0.0, 0.0, 0.0)):
    """A piece that the characters stand on: its collision box is its mesh's bounds."""
    return Obj(name, [transform((x, y, z), _scale3(scale), rotate), renderable(mesh), obb()])


GROUND_SIZES = {"large": 200, "medium": 100, "small": 50}
PLATFORM_MESHES = {"small": "static_platform_small.x", "medium": "static_platform_medium.x",
                   "wood": "static_platform_wood.x", "stone": "static_platform_stone.x"}


GROUND_HEIGHT = 60.5  # from the grass on top to the bottom of the earth
# A footing's top hides under the grass of the piece it carries (the cracks between two pieces
# show only grass there), and its face, rocks and all, stands behind that piece's face (which
# leans back 1 towards its foot, while the rocks in it stand out 2.7).
FOOTING_TOP = 3.0
FOOTING_SETBACK = 5.0


@prefab("ground")
def ground(x, y, z, size="large", down=None, name="Ground"):
    """A grassy block of earth, 200 (large), 100 (medium) or 50 (small) wide; y is its top.
    down=Y stands it on a footing of the same size (no collision, no shadow) whose earth reaches
    down to Y: a raised piece then stands on ground as deep as its neighbours', in one wall of
    earth without a second grass edge."""
    if size not in GROUND_SIZES:
        raise TypeError("ground size is one of %s" % ", ".join(GROUND_SIZES))
    mesh = "static_ground_%s.x" % size
    pieces = [_solid(name, mesh, x, y, z)]
    if down is not None and float(y) - GROUND_HEIGHT > float(down) + 0.01:
        top = float(y) - FOOTING_TOP
        stretch = (top - float(down)) / GROUND_HEIGHT
        pieces.append(Obj("Footing", [transform((x, top, z + FOOTING_SETBACK), (1.0, stretch, 1.0)),
                                      renderable(mesh, cast_shadow=False)]))
    return pieces


@prefab("platform")
def platform(x, y, z, size="small", name="Platform"):
    """A floating island (small 40, medium 80 wide), planks (wood, 60) or a slab (stone, 40); y is its top."""
    if size not in PLATFORM_MESHES:
        raise TypeError("platform size is one of %s" % ", ".join(PLATFORM_MESHES))
    return [_solid(name, PLATFORM_MESHES[size], x, y, z)]


@prefab("prop")
def prop(x, y, z, mesh, scale=1.0, turn=0.0, name=None, shadow=True, receive=True, solid=False):
    """Any model, for scenery: turned by `turn` degrees about y; solid gives it a collision box;
    shadow and receive say whether it casts and catches shadows (far scenery needs neither, and
    skipping them makes the frame lighter)."""
    base = name or mesh.replace("static_", "").replace(".x", "").title().replace("_", "")
    obj = Obj(base, [transform((x, y, z), _scale3(scale), (0.0, float(turn), 0.0)),
                     renderable(mesh, cast_shadow=shadow, receive_shadow=receive)])
    if solid:
        obj.add(obb())
    return [obj]


@prefab("backdrop")
def backdrop(x, y, z, texture, width, height, name="Sky"):
    """A picture (a path under "Art Assets/Textures/") on a flat quad facing the camera, glowing
    by itself (not lit): the sky."""
    path = "Art Assets\\Textures\\" + texture.replace("/", "\\")
    return [Obj(name, [transform((x, y, z), (float(width), float(height), 1.0)),
                       renderable("Quad2D", texture=path, cast_shadow=False, receive_shadow=False,
                                  emissive=True)])]


@prefab("camera")
def camera(x, y, z, fov=30.0, near=2.0, far=4000.0, pitch=0.0):
    """The level's camera at its start position, looking down by `pitch` degrees; the controlled
    character's tracking moves it."""
    # The camera reads its transform's angles as radians, and reading a transform doubles the
    # angles it stores, so the file holds half the pitch.
    return [Obj("Camera", [transform((x, y, z), rotate=(math.radians(pitch) / 2.0, 0.0, 0.0)),
                           camera_component(fov, near, far)])]


@prefab("sun")
def sun(x, y, z, direction=(0.5, -0.8, 0.4), colour=(1.0, 0.8, 0.6), name="Sun"):
    """A directional light casting shadows; its place follows the camera target."""
    return [Obj(name, [transform((x, y, z)), direct_light(direction, colour)])]


@prefab("lamp")
def lamp(x, y, z, colour=(1.0, 0.8, 0.45), atten=(0.6, 0.004, 0.00012), name="Lamp"):
    """A point light, a warm glow around (x, y, z)."""
    return [Obj(name, [transform((x, y, z)), point_light(colour, atten)])]


@prefab("spot")
def spot(x, y, z, direction=(0.0, -1.0, 0.0), colour=(1.0, 0.9, 0.7), inner=20.0, outer=35.0, falloff=1.0,
         atten=(1.0, 0.0, 0.0), name="Spot"):
    """A spot light at (x, y, z) shining along direction; casts shadows within 100 units."""
    return [Obj(name, [transform((x, y, z)), spot_light(direction, colour, inner, outer, falloff, atten)])]


# The door model's box covers only the middle of its opening, so the characters walk up to the
# doors themselves and not against the pillars; the trigger reaches well to either side, where
# the characters wait for each other.
DOOR_BOX_WIDTH = 0.2     # of the model's width
DOOR_TRIGGER = (150.0, 70.0)
INDICATOR_SHEET = "Art Assets\\Textures\\Sprites\\DoorIndicator.png"


@prefab("door")
def door(x, y, z, name="ExitDoor"):
    """The exit door standing on (x, y): the model and its box, a child with the door's trigger,
    its behaviour and the camera's close-up for the finish, and that child's child the picture
    that tells who waits when only one character has arrived."""
    width, height = DOOR_TRIGGER
    indicator = Obj("ExitIndicator", [
        transform((x, y + height, z - 6.0)),
        renderable("Quad2D", texture=INDICATOR_SHEET, layer="UIWorld", cast_shadow=False, receive_shadow=False,
                   emissive=True),
        behaviour("Animated3DSprite", GridWidth=("value", 256), GridHeight=("value", 256),
                  NumOfAnimFrame=("value", 2), NumOfAnimSet=("value", 2), PlaySpeed=("value", 3.0)),
    ])
    trigger = Obj(name + "Trigger", [
        transform((x, y + height / 2, z)),
        obb(trigger=True, scale=(width, 40.0, height)),
        behaviour("Door"),
        camera_movement(zoom=230.0, elevate=30.0, track=(120.0, 120.0, 0.0), bounds=(-100000.0, 100000.0)),
    ], [indicator])
    model = Obj(name, [transform((x, y, z)), renderable("skin_exit_door.x"), obb(scale=(DOOR_BOX_WIDTH, 1.0, 1.0))],
                [trigger])
    return [model]


# The switch's box: a trigger around the stump and its mushroom, or a solid block to stand on.
SWITCH_BOX = (16.0, 16.0, 15.0)


@prefab("switch")
def switch(x, y, z, solid=False, on=False, name="Switch"):
    """A mushroom switch on a stump standing on (x, y): a character's touch turns it on (a
    trigger with sparkles and a chime; solid=true makes it a block that a character lands on and
    turns on silently); on=true starts it on. Its model plays switch_Activate, then the lit
    model takes its place. Platforms that wait for it are its children."""
    w, d, h = SWITCH_BOX
    lit = Obj(name + "On", [transform((x, y, z)), renderable("static_switch_mushroom_on.x"),
                            behaviour("ChildSwitchEffects")])
    look = renderable("skin_switch_mushroom.x").prop("InitialAnimation", name="switch_Idle", time=0.0, speed=1.0)
    model = Obj(name + "Model", [transform((x, y, z)), look], [lit])
    return [Obj(name, [transform((x, y + h / 2, z)), obb(trigger=not solid, scale=(w, d, h)),
                       behaviour("Switch", IsActivated=("value", "true" if on else "false"))], [model])]


@prefab("vine_gate")
def vine_gate(x, y, z, name="VineGate"):
    """A gate overgrown with vines standing on (x, y) that blocks the path until the dialogue of
    its parent object has been shown to its end; then the camera looks at it while it fades away.
    It belongs under the object that carries that dialogue."""
    return [Obj(name, [transform((x, y, z)), renderable("static_vine_gate.x"), obb(),
                       camera_movement(zoom=260.0, elevate=30.0, track=(120.0, 120.0, 0.0),
                                       bounds=(-100000.0, 100000.0)),
                       behaviour("UnlockableDoor")])]


@modifier("follow")
def follow(objects, zoom=300.0, elevate=60.0, track=(90.0, 80.0, 0.0), key_pan=30.0, offset=0.0):
    """The camera follows whichever character is controlled: every character placed so far (an
    object with a PlayerIdentifier) gets the camera's tracking behaviour, `zoom` behind it and
    `elevate` above it, chasing it at `track` units per second along x and y."""
    characters = [o for root in objects for o in root.walk() if o.get("PlayerIdentifier")]
    if not characters:
        raise TypeError("follow needs the characters placed before it")
    for character in characters:
        if not character.get("CameraMovement"):
            character.add(camera_movement(zoom=zoom, elevate=elevate, track=tuple(track), key_pan=key_pan,
                                          offset_x=offset))


CAMERA_ZOOM_BOX = (20.0, 40.0, 120.0)  # width, depth, height: a gate across the path, as a lantern's


@prefab("camera_zoom")
def camera_zoom(x, y, z, amount=-60.0, speed=60.0, name="CameraZoom"):
    """An unseen gate across the path at (x, y): the first time the controlled character passes
    it the follow camera draws back by -`amount` (a negative amount; a positive one brings it back
    in) at `speed` units a second, so what waits ahead is on screen before it is near."""
    w, d, h = CAMERA_ZOOM_BOX
    return [Obj(name, [transform((x, y + h / 4, z)), obb(trigger=True, scale=(w, d, h)),
                       behaviour("CamZoomTrigger", zoomAmt=("value", float(amount)),
                                 zoomSpeed=("value", float(speed)))])]
