"""The two player characters under their group object: character 0, Ridaz, floats; character 1,
the rabbit, double-jumps and is the spring its partner bounces from. Tuning lives here so every
level plays the same; the camera's tracking is added by the level (`follow`).

The feel, at 60 frames a second and the game's gravity of 343 units/s², as measured in the test
yard (tools/levels/tests/character_yard.level):
- running: MoveForce is added every frame up to 70 units/s: full speed in 0.22 s; the floor's
  friction stops the character 0.28 s after the key is let go, 9 units on;
- a jump (JumpForce 160) rises 36, a little over two character heights;
- the rabbit's double jump (140) adds 29 from wherever it is used: 63 at best;
- floating sinks at about 43 units/s while running at 68, so a running jump that floats from its
  top lands 27 further than one that does not (the light body, mass 0.5, is what lets the
  float's drag hold it; MinDropVelocity 20 lets the top of the arc fall freely first);
- the spring (240) throws Ridaz to 95 above the ground, half as high again as the rabbit's own
  jump and double jump;
- Ridaz throws (Direction 100, 230) from the top of its head: the rabbit rises to about 93 above
  the ground, beyond its own double jump, and a crate lands about 140 further on.
"""

from levelkit import Comp, Obj, behaviour, obb, renderable, rigid_body, sphere, transform
from prefabs import prefab

MOVE_FORCE = 10.0
JUMP_FORCE = 160.0
DOUBLE_JUMP_FORCE = 140.0
SPRING_JUMP = 240.0
MIN_DROP_VELOCITY = 20.0
# What the pair shares: hit points, and the coin combos with the rows every level uses (coins
# in a row 16 apart come about a quarter of a second apart at a run, well inside the window).
HIT_POINTS = 5
COMBO_WINDOW = 1.0  # seconds without a coin that end a combo
COMBO_ROWS = (("NotBad", 3, 1), ("Good", 5, 3), ("Excellent", 8, 5), ("Awesome", 12, 10))
FLOAT_COINS = 2   # a coin caught while floating
THROWN_COINS = 2  # a coin caught while thrown
THROW = (100.0, 230.0, 0.0)


def _character(name, mesh, number, x, y, z, active, width, abilities):
    body = rigid_body(mass=0.5, friction=0.8, can_sleep=False, character=True,
                      freeze=("PosZ", "RotX", "RotY", "RotZ"))
    # The box is a little narrower than the model, so a character does not catch on ledges with
    # its arms; the trigger sphere around it finds what it pushes and lifts.
    parts = [transform((x, y, z), rotate=(0.0, 270.0, 0.0)), renderable(mesh), body, obb(scale=(width, 1.0, 1.0)),
             sphere(trigger=True, radius_scale=1.1),
             behaviour("PlayerIdentifier", Player=("value", number)),
             behaviour("PlayerInput", Active=("flag", 1 if active else 0)),
             behaviour("XB360Input", Active=("flag", 1 if active else 0)),
             behaviour("Run", MoveForce=("force", MOVE_FORCE)),
             behaviour("Jump", JumpForce=("force", JUMP_FORCE))]
    parts += abilities
    parts += [behaviour("CharacterSwitch"), behaviour("ControlManager")]
    return Obj(name, parts)


RABBIT_BEHIND = 24.0
FALL_DEPTH = 300.0  # the default floor of a level, below where the characters start


@prefab("characters")
def characters(x, y, z, fall=None):
    """Ridaz at (x, y) and the rabbit 24 units behind it; Ridaz is controlled first. Both come
    back here, or at the last checkpoint they reached, when one falls below the height `fall`
    (default 300 below them) or runs into a hazard, at the cost of a hit point."""
    ridaz = _character("SkinModel_Player_Ridaz", "skin_ridaz.x", 0, x, y, z, True, 0.8,
                       [behaviour("Floating", FloatingForce=("force", 0.0),
                                  MinDropVelocity=("force", MIN_DROP_VELOCITY)),
                        Comp("Throw").prop("Direction", x=THROW[0], y=THROW[1], z=THROW[2])])
    rabbit = _character("SkinModel_Player_Rabbit", "skin_rabbit.x", 1, x - RABBIT_BEHIND, y, z, False, 0.85,
                        [behaviour("DoubleJump", DoubleJumpForce=("force", DOUBLE_JUMP_FORCE)),
                         behaviour("PlayerAI", SpringJump=("value", SPRING_JUMP)),
                         behaviour("AbleToPickUp")])
    ridaz.add(behaviour("RidazCombo", Float=("multiplier", FLOAT_COINS)), behaviour("PlayerDamageEffects"),
              Comp("ChildOffSetSpawnLocation").prop("OffSet", x=0.0, y=0.0))
    rabbit.add(behaviour("ZarudCombo", Thrown=("multiplier", THROWN_COINS)), behaviour("PlayerDamageEffects"),
               Comp("ChildOffSetSpawnLocation").prop("OffSet", x=-RABBIT_BEHIND, y=0.0))
    combo = Comp("ComboManager").prop("Bonus", time=COMBO_WINDOW)
    for row, least, bonus in COMBO_ROWS:
        combo.prop(row, min=least, bonus=bonus)
    floor = float(fall) if fall is not None else y - FALL_DEPTH
    if floor >= y:
        raise TypeError("characters: fall=%g must be below where they start (%g)" % (floor, y))
    group = [transform((x, floor, z)), behaviour("Health", HP=("value", HIT_POINTS)), behaviour("Timer"),
             combo, behaviour("CoinUI"), Comp("ParentSpawnLocation").prop("Position", x=x, y=y, z=z),
             behaviour("RespawnChildren")]
    # The arrow over the character in control; it places itself, so where it starts is hidden.
    arrow = Obj("CharacterArrow", [transform((x, y + 40.0, z)),
                                   renderable("static_arrow_indicator.x", cast_shadow=False),
                                   behaviour("CharacterArrowIndicator")])
    return [Obj("Players", group, [ridaz, rabbit, arrow])]
