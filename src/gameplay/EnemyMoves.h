// What the enemies share: their half turns, their animation calls, the idle-or-patrol pick and
// the look-ups of the player characters and respawn triggers they touch.
#pragma once

#include "platform/math/D3DXMath.h"

#include <string>

class Collision;
class GameObject;
class Component;
class PlayerInput;
class RigidBody;
class SkinnedMesh;

namespace enemy
{
// Facing is the Y angle in degrees: 90 faces -x, 270 faces +x, 360 the camera.
constexpr float facingLeft = 90.0f;
constexpr float facingRight = 270.0f;
constexpr float turnStep = 15.0f; // degrees a frame

// Starts a half turn: 180 degrees to go, with the facing first brought below 180 when adding
// them would pass 360.
void StartHalfTurn(float& facing, float& turnRemaining);
// One frame of a turn in progress: 15 degrees, or what is left when that is less.
void AdvanceHalfTurn(float& facing, float& turnRemaining);

// Loops name unless a play-once animation runs or it is already the current set.
void Loop(SkinnedMesh* mesh, const std::string& name);
// Plays name once from its start.
void Once(SkinnedMesh* mesh, const std::string& name);

// A fresh pick from the generator: true for patrol, false for idle.
bool PickPatrol();

// The PlayerInput of the object a shape belongs to, or nullptr: the enemies' test for a
// player character.
PlayerInput* PlayerOf(const Collision* other);
// Switches a respawn trigger of the enemy on or off; nothing without one.
void SetActive(Component* component, bool on);

void AddVelocity(RigidBody* body, const D3DXVECTOR3& v);
} // namespace enemy
