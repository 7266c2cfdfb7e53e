"""The two player characters under their group object: character 0, Ridaz, floats; character 1,
the rabbit, double-jumps and is the spring its partner bounces from. Both follow the camera
while controlled. Tuning lives here so every level plays the same."""

from levelkit import Obj, behaviour, camera_movement, obb, renderable, rigid_body, transform
from prefabs import prefab


def _character(name, mesh, number, x, y, z, active, camera, abilities):
    body = rigid_body(mass=1.0, friction=0.6, can_sleep=False, character=True,
                      freeze=("PosZ", "RotX", "RotY", "RotZ"))
    parts = [transform((x, y, z), rotate=(0.0, 270.0, 0.0)), renderable(mesh), body, obb(),
             behaviour("PlayerIdentifier", Player=("value", number)),
             behaviour("PlayerInput", Active=("flag", 1 if active else 0)),
             behaviour("XB360Input", Active=("flag", 1 if active else 0)),
             behaviour("Run", MoveForce=("force", 12.0)),
             behaviour("Jump", JumpForce=("force", 150.0))]
    parts += abilities
    parts += [behaviour("CharacterSwitch"), behaviour("ControlManager"), camera]
    return Obj(name, parts)


@prefab("characters")
def characters(x, y, z, zoom=230.0, elevate=45.0, pitch=6.0):
    """Ridaz at (x, y) and the rabbit 24 units behind it; Ridaz is controlled first."""
    def follow():
        return camera_movement(zoom=zoom, elevate=elevate, pan_vertical=pitch, track=(90.0, 70.0, 0.0))
    ridaz = _character("SkinModel_Player_Ridaz", "skin_ridaz.x", 0, x, y, z, True, follow(),
                       [behaviour("Floating", FloatingForce=("force", 0.0), MinDropVelocity=("force", -40.0))])
    rabbit = _character("SkinModel_Player_Rabbit", "skin_rabbit.x", 1, x - 24.0, y, z, False, follow(),
                        [behaviour("DoubleJump", DoubleJumpForce=("force", 150.0)),
                         behaviour("PlayerAI", SpringJump=("value", 260.0))])
    group = Obj("Players", [transform((x, y, z))], [ridaz, rabbit])
    return [group]
