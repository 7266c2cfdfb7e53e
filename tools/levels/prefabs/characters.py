"""The two player characters under their group object: character 0, Ridaz, floats; character 1,
the rabbit, double-jumps and is the spring its partner bounces from. Tuning lives here so every
level plays the same; the camera's tracking is added by the level (`follow`)."""

from levelkit import Obj, behaviour, obb, renderable, rigid_body, transform
from prefabs import prefab


def _character(name, mesh, number, x, y, z, active, abilities):
    body = rigid_body(mass=1.0, friction=0.8, can_sleep=False, character=True)
    parts = [transform((x, y, z), rotate=(0.0, 270.0, 0.0)), renderable(mesh), body, obb(),
             behaviour("PlayerIdentifier", Player=("value", number)),
             behaviour("PlayerInput", Active=("flag", 1 if active else 0)),
             behaviour("XB360Input", Active=("flag", 1 if active else 0)),
             behaviour("Run", MoveForce=("force", 10.0)),
             behaviour("Jump", JumpForce=("force", 160.0))]
    parts += abilities
    parts += [behaviour("CharacterSwitch"), behaviour("ControlManager")]
    return Obj(name, parts)


@prefab("characters")
def characters(x, y, z):
    """Ridaz at (x, y) and the rabbit 24 units behind it; Ridaz is controlled first."""
    ridaz = _character("SkinModel_Player_Ridaz", "skin_ridaz.x", 0, x, y, z, True,
                       [behaviour("Floating", FloatingForce=("force", 0.0), MinDropVelocity=("force", 20.0))])
    rabbit = _character("SkinModel_Player_Rabbit", "skin_rabbit.x", 1, x - 24.0, y, z, False,
                        [behaviour("DoubleJump", DoubleJumpForce=("force", 140.0)),
                         behaviour("PlayerAI", SpringJump=("value", 240.0))])
    return [Obj("Players", [transform((x, y - 300.0, z))], [ridaz, rabbit])]
