// Bringing the characters back to their group's spawn, and the hurt-and-respawn the hazards
// share.
#pragma once

class Collision;
class GameObject;

enum class RespawnWho
{
    WithOffset, // every child that has a ChildOffSetSpawnLocation
    Characters, // every child that has a PlayerInput
};

// Puts the chosen children of group at its ParentSpawnLocation plus their offsets (x and y; z is
// the spawn's), their bodies still and woken. A character without an offset comes back on the
// spawn itself. Returns how many were placed: none without a spawn.
int RespawnGroup(GameObject* group, RespawnWho who);

// A hazard's touch. When other is a character's solid shape (not its trigger reach): its group
// loses a hit point, the character's damage effects are looked up and the group respawns.
// Returns whether it did.
bool HurtAndRespawn(const Collision* other);
