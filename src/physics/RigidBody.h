// Mass, velocity and contact response of a game object. Bodies move in the x-y plane and turn
// only about z. The collision manager steps them: forces to velocities, contact impulses,
// velocities to position. Behaviours steer a body by writing its public fields.
#pragma once

#include "objects/Component.h"
#include "platform/math/D3DXMath.h"

#include <algorithm>
#include <bit>
#include <cstdint>

class Collision;
class Transform;

// Bits of RigidBody::freezeFlags: the velocity component is forced to 0 every position step.
enum FreezeBit : std::uint32_t
{
    FREEZE_POS_X = 1u << 0,
    FREEZE_POS_Y = 1u << 1,
    FREEZE_POS_Z = 1u << 2,
    FREEZE_ROT_X = 1u << 3,
    FREEZE_ROT_Y = 1u << 4,
    FREEZE_ROT_Z = 1u << 5,
};

template <typename T> class PropertyTable;

class RigidBody : public Component
{
  public:
    static constexpr float wakeEnergy = 2450.0f; // energy of a freshly woken body
    static constexpr float sleepEnergy = 500.0f; // below this the body sleeps
    static constexpr float maxEnergy = 12250.0f; // the smoothed energy never exceeds this
    static constexpr float maxSpeed = 260.0f;    // per axis, units per second
    static constexpr float defaultGravityMultiplier = 35.0f;

    RigidBody();
    ~RigidBody() override = default;

    static const PropertyTable<RigidBody>& Properties();

    void Deserialize(const tinyxml2::XMLElement* first) override;
    void Serialize(tinyxml2::XMLElement*& element) override;
    void Initialize() override;
    void PrintDebugInfo() override;
    Component* Clone(GameObject* newOwner) override;
    ComponentKind Kind() const override { return ComponentKind::RigidBody; }
    void DumpSlot(JsonWriter& json) const override;

    void IntegrateVelocity(float dt);
    // The part of the energy a body keeps over a step of dt.
    static float EnergyKept(float dt);
    // What IntegrateVelocity does to a sleeping body with no speed, the same to the bit, with kept
    // = EnergyKept(dt); false, doing nothing, for any other body.
    bool StayAsleep(float kept)
    {
        if (awake) return false;
        if (!canSleep) return true;
        // Speeds of exactly +0, as PutToSleep leaves them: putting the body to sleep again changes nothing.
        const auto bits = [](float x) { return std::bit_cast<std::uint32_t>(x); };
        if ((bits(linearVelocity.x) | bits(linearVelocity.y) | bits(linearVelocity.z) |
             bits(angularVelocity.x) | bits(angularVelocity.y) | bits(angularVelocity.z)) != 0)
            return false;
        energy = kept * energy + (1.0f - kept) * 0.0f;
        if (!(energy < sleepEnergy)) energy = std::min(energy, maxEnergy);
        return true;
    }
    void IntegratePosition(float dt);
    void Wake();
    void PutToSleep();

    std::uint32_t freezeFlags = 0; // FreezeBit
    bool affectedByGravity = true; // gravity and drag apply; contact impulses lose their y part
    bool kinematic = false;        // contact impulses leave this body's velocities alone
    bool awake = true;
    bool canSleep = true;
    bool characterController = false; // never spun by contacts; slides along walls
    float energy = wakeEnergy;        // smoothed squared speed
    float mass = 0.0f;                // 0: never integrated
    float inverseMass = 0.0f;
    // Beside the flags and the energy, which every step reads of a resting body too.
    D3DXVECTOR3 linearVelocity{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 angularVelocity{0.0f, 0.0f, 0.0f};
    float linearDamping = 0.98f; // fraction of velocity kept per second
    float angularDamping = 0.98f;
    float restitution = 0.0f;
    float friction = 0.8f;
    float dragCoeffY = 0.0f; // both drag coefficients act for the coming step only
    float dragCoeffX = 0.0f;
    float gravityMultiplier = defaultGravityMultiplier;
    Transform* transform = nullptr; // the owner's, cached at Initialize
    D3DXVECTOR3 force{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 torque{0.0f, 0.0f, 0.0f};
    D3DXMATRIX inverseInertia;                  // world space, written by the body's collision shape
    D3DXVECTOR3 gravityForce{0.0f, 0.0f, 0.0f}; // mass * (0, -9.8, 0), set when the properties are read

  private:
    friend class ContactSolver;
    unsigned solverStep = 0; // the contact solver's step in which solverSlot was given
    int solverSlot = 0;      // this body's place in that step's body array
};

// What one contact has pushed so far in this step's passes. A later pass may take back part of
// it, so the passes settle on the impulses the contact needs as a whole instead of piling up
// the corrections of the first points solved.
struct ContactImpulse
{
    float normal = 0.0f;                    // total normal impulse, never negative
    D3DXVECTOR3 friction{0.0f, 0.0f, 0.0f}; // total friction impulse, at most mu * normal long
    // Fixed by the first pass of the step:
    bool started = false;
    float targetSpeed = 0.0f;         // separating speed aimed at
    D3DXVECTOR3 rA{0.0f, 0.0f, 0.0f}; // lever arms from the shapes' world centres
    D3DXVECTOR3 rB{0.0f, 0.0f, 0.0f};
    float normalMass = 0.0f;                    // impulse per unit of normal speed
    D3DXVECTOR3 planeTangent{0.0f, 0.0f, 0.0f}; // across the normal, in the plane
    float planeTangentMass = 0.0f;              // impulse per unit of speed along it
};

// One side of a contact as the character-at-a-wall rule sees it: x its sideways speed once the
// normal impulse has acted, y its upward speed.
struct ContactSideMotion
{
    bool character = false;
    float x = 0.0f, y = 0.0f;
};
// A character in the air (rising, at its apex or falling) beside something that holds it still
// sideways: pressed with the run key held into a raft's edge, a wall of ice, a bank's face, or a
// block or crate stuck at a wall; (nx, ny) is the normal. The contact's friction would hold the
// jump down or hang the character on the wall, so it has none: it slides down as in the open.
bool CharacterHeldAtAWall(const ContactSideMotion& a, const ContactSideMotion& b, float nx, float ny);

// Before the passes of a step: fixes what the contact aims at and applies the totals it reached
// last frame, so the passes start near the answer.
void WarmStartContact(const D3DXVECTOR3& point, const Collision* shapeA, const Collision* shapeB,
                      RigidBody* bodyA, RigidBody* bodyB, const D3DXVECTOR3& normal, float penetration,
                      float dt, ContactImpulse& impulse);
// One pass of impulses at a contact between two shapes; either body may be absent. normal points
// from B towards A, penetration >= 0. impulse carries the contact's totals from pass to pass.
void ResolveContact(const D3DXVECTOR3& point, const Collision* shapeA, const Collision* shapeB,
                    RigidBody* bodyA, RigidBody* bodyB, const D3DXVECTOR3& normal, float penetration,
                    float dt, ContactImpulse& impulse);
