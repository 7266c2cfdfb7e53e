"""The main menu's forest: Ridaz and the rabbit on a meadow at dusk, trees to both sides and the
hills and sky behind, with the middle of the picture left open for the menu's buttons.

The same stage is the menu's live scene ("Data/data_main_menu.xml", written by
tools/levels/menu_scene.py, where both friends breathe through their idle animations and the
MainMenu object runs the screens) and the still the title picture is painted over
(showcase.py's "title" scene, where they hold livelier poses)."""

import math

from showcase import eye, meadow_backdrop, posed, prop, stage, sun

EYE_HEIGHT = 9.0


def forest(live):
    """The stage's objects; live: the friends idle and loop, else they hold a pose."""
    objects = [eye(0.0, EYE_HEIGHT, -118.0, pitch=-4.0, fov=34.0), sun((0.55, -0.5, 0.62))]
    objects += meadow_backdrop(EYE_HEIGHT) + stage()
    objects += [
        prop("TreeLeft", "static_tree_autumn.x", -70.0, 0.0, 8.0, turn=30.0, scale=1.1),
        prop("TreeRight", "static_tree_blossom.x", 72.0, 0.0, 10.0, turn=160.0, scale=1.1),
        prop("RockLeft", "static_rock_large.x", -50.0, 0.0, -6.0, turn=70.0, scale=0.8),
        prop("LogRight", "static_log.x", 46.0, 0.0, -8.0, turn=20.0),
        prop("Mushroom", "static_mushroom_red.x", -46.0, 0.0, -20.0, turn=10.0, scale=0.6),
    ]
    if live:
        ridaz = posed("Ridaz", "skin_ridaz.x", -25.0, -30.0, "Player_Idle", 0.0, turn=30.0)
        rabbit = posed("Rabbit", "skin_rabbit.x", 25.0, -30.0, "Player_Idle", 0.6, turn=330.0)
        for friend in (ridaz, rabbit):
            friend.get("Renderable").props[-1][1]["speed"] = 1.0
    else:
        ridaz = posed("Ridaz", "skin_ridaz.x", -25.0, -30.0, "Player_Float", 0.28, turn=30.0, y=6.0)
        rabbit = posed("Rabbit", "skin_rabbit.x", 25.0, -30.0, "PlayerVictory", 0.3, turn=330.0)
    return objects + [ridaz, rabbit]


# --- the how-to-play pages' pictures ------------------------------------------------------------
# Close stages on the meadow, the camera low and near; each gives one picture a page frames.

def _closeup(objects, x=0.0, height=12.0, distance=-135.0, fov=30.0):
    return [eye(x, height, distance, pitch=-4.0, fov=fov), sun((0.55, -0.5, 0.62))] + \
        meadow_backdrop(height) + stage() + objects


def friends_still():
    """Ridaz floating on its ears beside the rabbit bouncing up off the ground."""
    return _closeup([
        posed("Ridaz", "skin_ridaz.x", -15.0, -30.0, "Player_Float", 0.28, turn=20.0, y=9.0),
        posed("Rabbit", "skin_rabbit.x", 15.0, -30.0, "Player_SpringUp", 0.15, turn=340.0),
    ])


def lift_still():
    """Ridaz with a crate over its head, and Ridaz with the rabbit over its head."""
    return _closeup([
        posed("Ridaz", "skin_ridaz.x", -17.0, -30.0, "Player_LiftIdle", 0.3, turn=20.0),
        prop("Crate", "static_crate.x", -17.0, 16.0, -30.0, turn=20.0, scale=0.42),
        posed("Ridaz_2", "skin_ridaz.x", 17.0, -30.0, "Player_LiftWalk", 0.3, turn=340.0),
        posed("Rabbit", "skin_rabbit.x", 17.0, -30.0, "Player_Idle", 0.3, turn=340.0, y=15.0),
    ])


def coins_still():
    """A row of coins over a platform, Ridaz gliding through them."""
    coins = [prop("Coin_%d" % i, "static_coin.x", -8.0 + 7.0 * i, 17.0 + 5.0 * math.sin(i * 0.7), -30.0,
                  turn=15.0 * i, scale=0.35) for i in range(6)]
    return _closeup(coins + [
        prop("Platform", "static_platform_wood.x", 14.0, 0.0, -22.0, scale=0.6),
        posed("Ridaz", "skin_ridaz.x", -22.0, -30.0, "Player_Float", 0.2, turn=300.0, y=10.0),
    ])


def door_still():
    """The exit door with its lantern, both friends waiting in front of it."""
    return _closeup([
        prop("Door", "skin_exit_door.x", 0.0, 0.0, -10.0),
        posed("Ridaz", "skin_ridaz.x", -14.0, -34.0, "PlayerVictory", 0.3, turn=10.0),
        posed("Rabbit", "skin_rabbit.x", 14.0, -34.0, "PlayerVictory", 0.5, turn=350.0),
    ], height=14.0, distance=-110.0)


STILLS = [("title", lambda: forest(live=False)), ("htp_friends", friends_still), ("htp_lift", lift_still),
          ("htp_coins", coins_still), ("htp_door", door_still)]
