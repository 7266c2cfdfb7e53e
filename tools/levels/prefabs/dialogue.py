"""The dwarf who talks to the characters, and the gate his dialogue opens."""

from levelkit import Comp, Obj, behaviour, obb, renderable, transform
from prefabs import prefab
from prefabs.world import lamp, vine_gate

PICTURES = "Art Assets\\Textures\\GOLD GUI ASSETS HERE\\Dialogue\\Dwarf_%s_%d.png"
# His reach: a trigger a little wider than the model, so a character walking up hears him out
# and, once he has had his say, walks on past him.
REACH = (1.5, 1.0, 1.0)


@prefab("dwarf")
def dwarf(x, y, z, dialogue="Meadow", gate=None, activated=False, turn=-20.0, name="Dwarf"):
    """Bramble the dwarf standing on (x, y) with his lantern. A character who walks up to him
    starts his dialogue (the pictures Dwarf_<dialogue>_1.png and _2.png, made by
    tools/art/dialogue.py); activated=true starts it with the level. gate=DX puts a vine gate DX
    along x as his child: the end of the dialogue opens it. He ends up facing the camera turned
    by `turn` degrees about y (negative looks to the left, where the characters come from)."""
    # The game turns him round once at the start, so the file holds him facing away.
    talker = Obj(name, [transform((x, y, z), rotate=(0.0, 180.0 + float(turn), 0.0)),
                        renderable("skin_dwarf.x"), obb(trigger=True, scale=REACH),
                        behaviour("Dwarf", IsActivated=("value", 1 if activated else 0)),
                        Comp("Dialog").prop("Dialogue", no0=PICTURES % (dialogue, 1), no1=PICTURES % (dialogue, 2))])
    if gate is not None:
        talker.child(*vine_gate(x + float(gate), y, z, name=name + "Gate"))
    # the warm light of his lantern
    glow = lamp(x + 5.0, y + 6.0, z - 8.0, colour=(0.85, 0.62, 0.32), atten=(1.0, 0.03, 0.0012), name=name + "Lantern")
    return [talker] + glow
