"""The enemies: the squirrel, the hedgehog that patrols, the card turret with its arrow and the
charging boar. Their touch sends the characters back to their group's spawn.

Their boxes are sized for the way the game turns them: a box turns about z only, so its width
comes from the model's x (its breadth as it faces the camera) and is stretched to the length of
the profile the camera sees once it faces along x."""

from levelkit import Comp, Obj, behaviour, obb, renderable, rigid_body, sphere, transform
from prefabs import prefab

UPRIGHT = ("PosZ", "RotX", "RotY", "RotZ")


@prefab("squirrel")
def squirrel(x, y, z, stun=5.0, idle=1.5, patrol=4.0, laps=2, walk=15.0, chase=25.0, sight=40.0, size=1.5,
             name="Squirrel"):
    """A squirrel standing on (x, y): idles and patrols (`patrol` seconds out and back in `laps`
    legs at `walk`), chases a character within about `sight` at `chase`, hurts on touch; stomped
    it lies stunned for `stun` seconds, when Ridaz can carry and throw it."""
    enemy = (Comp("EnemySquirrel").prop("Stun", time=float(stun)).prop("Idle", time=float(idle))
             .prop("Patrol", time=float(patrol), lap=int(laps)).prop("WalkSpeed", x=float(walk))
             .prop("ChaseSpeed", x=float(chase)))
    return [Obj(name, [transform((x, y, z), scale=(size,) * 3, rotate=(0.0, 270.0, 0.0)), renderable("skin_squirrel.x"),
                       rigid_body(mass=1.0, friction=0.0, can_sleep=False, freeze=UPRIGHT),
                       obb(scale=(2.4, 1.0, 1.0)), sphere(trigger=True, radius_add=float(sight)),
                       behaviour("AbleToPickUp"), behaviour("EnemyRespawnCharacters"), enemy])]


@prefab("hedgehog")
def hedgehog(x, y, z, distance=40.0, sight=24.0, size=1.7, name="Hedgehog"):
    """The patrolling hedgehog on (x, y): walks `distance` either side of where it stands or
    idles facing the camera, attacks a character that comes within `sight`, knocks one that runs
    into it away at the cost of a hit point, and lies flat a while when stomped."""
    return [Obj(name, [transform((x, y, z), scale=(size,) * 3, rotate=(0.0, 90.0, 0.0)), renderable("skin_hedgehog.x"),
                       rigid_body(mass=2.0, friction=0.8, can_sleep=False, freeze=UPRIGHT),
                       obb(scale=(1.6, 1.0, 1.0)), sphere(trigger=True, radius_add=float(sight)),
                       behaviour("EnemyPatrol", AISwitch=("value", 0), MovementDistance=("value", float(distance)))])]


@prefab("card_turret")
def card_turret(x, y, z, delay=2.0, speed=120.0, sight=120.0, size=1.5, name="CardTurret"):
    """The card turret standing on (x, y): once it has seen a character within about `sight` it
    turns to face it; it fires its arrow at `speed`, waiting `delay` seconds after each shot and
    winding up for 0.75. Its touch and its arrow's cost a hit point; a stomp or a thrown thing
    defeats it."""
    turret = Obj(name, [transform((x, y, z), scale=(size,) * 3), renderable("skin_card_turret.x"),
                        # A box as wide as the card's face and half its height, so the shot leaves
                        # beside it at a character's chest.
                        obb(scale=(10.0, 1.0, 0.5)), sphere(trigger=True, radius_add=float(sight)),
                        Comp("EnemyTurret").prop("Direction", x=float(speed), y=0.0, z=0.0)
                        .prop("Delay", time=float(delay)),
                        behaviour("RespawnCharacters")])
    arrow = Obj(name + "Arrow", [transform((x, y + 12.0, z), scale=(size,) * 3, rotate=(0.0, 0.0, -90.0)),
                                 renderable("static_card_arrow.x", cast_shadow=False),
                                 rigid_body(mass=0.2, friction=0.0, can_sleep=False, affected_by_gravity=False,
                                            freeze=("PosZ",)),
                                 obb(scale=(1.0, 1.0, 1.0)), behaviour("EnemyTurretArrow"),
                                 behaviour("RespawnCharacters")])
    return [Obj(name, turret.components, [arrow])]


@prefab("boar")
def boar(x, y, z, speed=40.0, distance=36.0, size=1.3, name="Boar"):
    """A charging boar on (x, y): runs back and forth `distance` either side at `speed`, turning
    to face the way it runs; every frame of its touch costs a hit point."""
    body = rigid_body(mass=5.0, friction=0.0, can_sleep=False, affected_by_gravity=False, freeze=UPRIGHT)
    drive = (Comp("MovingPlatform").prop("MovementForce", x=float(speed), y=0.0, z=0.0)
             .prop("MoveByDistance", value=1).prop("Distance", x=float(distance), y=0.0, z=0.0))
    return [Obj(name, [transform((x, y, z), scale=(size,) * 3, rotate=(0.0, 270.0, 0.0)), renderable("skin_boar.x"), body,
                       obb(scale=(3.0, 1.0, 1.0)), drive, behaviour("EnemyCharging", AISwitch=("value", 1))])]

