#include "physics/RigidBody.h"

#include "core/StateDump.h"
#include "objects/GameObject.h"
#include "objects/InfoPrinter.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"
#include "physics/Collision.h"
#include "physics/OBB.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

namespace
{
constexpr float kGravity = -9.8f;
constexpr float kTiny = 0.000001f;
// Resting contacts keep this much overlap: a body pushed fully out loses its contact and drops
// a whole frame of gravity before the next narrow phase sees it again.
constexpr float kAllowedPenetration = 0.01f;

struct FreezeAttribute
{
    const char* name;
    std::uint32_t bit;
};
constexpr FreezeAttribute kFreezeAttributes[] = {
    {"PosX", FREEZE_POS_X}, {"PosY", FREEZE_POS_Y}, {"PosZ", FREEZE_POS_Z},
    {"RotX", FREEZE_ROT_X}, {"RotY", FREEZE_ROT_Y}, {"RotZ", FREEZE_ROT_Z},
};

D3DXVECTOR3 Cross(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    D3DXVECTOR3 out;
    D3DXVec3Cross(&out, &a, &b);
    return out;
}

float Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return D3DXVec3Dot(&a, &b);
}

void SetZero(D3DXMATRIX& m)
{
    std::fill(&m.m[0][0], &m.m[0][0] + 16, 0.0f);
}

// The inverse inertia is a linear map (its shape drops any translation), so directions are
// transformed without the w divide; an all-zero tensor then yields zero, not 0/0.
D3DXVECTOR3 TimesInverseInertia(const D3DXMATRIX& inverseInertia, const D3DXVECTOR3& x)
{
    D3DXVECTOR3 out;
    D3DXVec3TransformNormal(&out, &x, &inverseInertia);
    return out;
}

// std::pow of arguments seen last time: every body steps with the same time and most damp alike,
// so each power is worked out once instead of for every body, the value the same to the bit.
class RememberedPower
{
  public:
    float operator()(float base, float exponent)
    {
        const auto baseBits = std::bit_cast<std::uint32_t>(base);
        const auto exponentBits = std::bit_cast<std::uint32_t>(exponent);
        if (!known || baseBits != lastBase || exponentBits != lastExponent)
        {
            value = std::pow(base, exponent);
            lastBase = baseBits;
            lastExponent = exponentBits;
            known = true;
        }
        return value;
    }

  private:
    bool known = false;
    std::uint32_t lastBase = 0, lastExponent = 0;
    float value = 0.0f;
};

thread_local RememberedPower energyDecay, linearDecay, angularDecay;

const D3DXVECTOR3 kZeroVector(0.0f, 0.0f, 0.0f);
const D3DXMATRIX kZeroMatrix(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             0.0f, 0.0f, 0.0f);

// What a contact sees of one side. An absent body is immovable and has the default surface; a
// sleeping one is immovable with its own surface, as it will not move this step.
struct ContactSide
{
    explicit ContactSide(const RigidBody* body)
    {
        if (!body) return;
        restitution = body->restitution;
        friction = body->friction;
        if (!body->awake) return;
        inverseMass = body->inverseMass;
        linearVelocity = &body->linearVelocity;
        angularVelocity = &body->angularVelocity;
        inverseInertia = &body->inverseInertia;
    }

    D3DXVECTOR3 VelocityAt(const D3DXVECTOR3& r) const
    {
        return *linearVelocity + Cross(*angularVelocity, r);
    }

    // The mass the contact feels along direction, at lever arm r.
    float InverseMassAlong(const D3DXVECTOR3& r, const D3DXVECTOR3& direction) const
    {
        return inverseMass +
               Dot(direction, Cross(TimesInverseInertia(*inverseInertia, Cross(r, direction)), r));
    }

    float inverseMass = 0.0f;
    const D3DXVECTOR3* linearVelocity = &kZeroVector;
    const D3DXVECTOR3* angularVelocity = &kZeroVector;
    const D3DXMATRIX* inverseInertia = &kZeroMatrix;
    float restitution = 0.0f;
    float friction = 0.7f;
};

// A sleeping A, no time, or nothing that can move: the contact is left alone.
bool Resolvable(const RigidBody* bodyA, const ContactSide& a, const ContactSide& b, float dt)
{
    return !(bodyA && !bodyA->awake) && dt > 0.0f && a.inverseMass + b.inverseMass > kTiny;
}

// Pushes A along impulse and B against it. A body that ignores gravity takes no vertical part;
// when A ignores gravity, B gets the same flattened impulse. A sleeping B is not moved.
void ApplyImpulse(D3DXVECTOR3 impulse, RigidBody* bodyA, const D3DXVECTOR3& rA, RigidBody* bodyB,
                  const D3DXVECTOR3& rB)
{
    if (bodyA && !bodyA->kinematic)
    {
        if (!bodyA->affectedByGravity) impulse.y = 0.0f;
        bodyA->linearVelocity += bodyA->inverseMass * impulse;
        if (!bodyA->characterController)
            bodyA->angularVelocity += TimesInverseInertia(bodyA->inverseInertia, Cross(rA, impulse));
    }
    if (bodyB && !bodyB->kinematic && bodyB->awake)
    {
        if (!bodyB->affectedByGravity) impulse.y = 0.0f;
        bodyB->linearVelocity -= bodyB->inverseMass * impulse;
        if (!bodyB->characterController)
            bodyB->angularVelocity += TimesInverseInertia(bodyB->inverseInertia, -Cross(rB, impulse));
    }
}

// A character moving sideways (at speed x) into a wall: the case where it must neither bounce
// hard nor stick.
bool CharacterAgainstWall(const RigidBody* bodyA, float x, const D3DXVECTOR3& normal)
{
    return bodyA && bodyA->characterController && std::fabs(x) > kTiny && std::fabs(normal.x) > kTiny;
}

// The lever arm from a shape's world centre to a contact point, in the plane of motion: bodies
// turn only about z, so the depth of a point (boxes touch at their front and back corners) must
// not tip them about x or y while the passes run.
D3DXVECTOR3 PlanarArm(const D3DXVECTOR3& point, const D3DXVECTOR3& centre)
{
    return D3DXVECTOR3(point.x - centre.x, point.y - centre.y, 0.0f);
}

// The in-plane direction across the normal, along which planar bodies slide.
D3DXVECTOR3 PlaneTangent(const D3DXVECTOR3& normal)
{
    D3DXVECTOR3 tangent(-normal.y, normal.x, 0.0f);
    D3DXVec3Normalize(&tangent, &tangent);
    return tangent;
}

// What stays fixed for the step: the lever arms, the masses the contact feels and the separating
// speed it aims at. The position bias pushes overlapping shapes apart over a few frames; a mean
// restitution above 1 throws them back in proportion.
void Aim(ContactImpulse& impulse, const D3DXVECTOR3& point, const Collision* shapeA, const Collision* shapeB,
         const ContactSide& a, const ContactSide& b, const D3DXVECTOR3& normal, float penetration, float dt)
{
    impulse.rA = PlanarArm(point, shapeA->worldCentre);
    impulse.rB = PlanarArm(point, shapeB->worldCentre);
    impulse.normalMass =
        1.0f / (a.InverseMassAlong(impulse.rA, normal) + b.InverseMassAlong(impulse.rB, normal));
    impulse.planeTangent = PlaneTangent(normal);
    impulse.planeTangentMass = 1.0f / (a.InverseMassAlong(impulse.rA, impulse.planeTangent) +
                                       b.InverseMassAlong(impulse.rB, impulse.planeTangent));
    const float bias = 0.35f * std::max(penetration - kAllowedPenetration, 0.0f) / dt;
    const float bounce = std::max((a.restitution + b.restitution) / 2.0f, 1.0f);
    const D3DXVECTOR3 relV = a.VelocityAt(impulse.rA) - b.VelocityAt(impulse.rB);
    impulse.targetSpeed = bounce * bias - (bounce - 1.0f) * Dot(relV, normal);
    impulse.started = true;
}
} // namespace

RigidBody::RigidBody()
{
    label = "RigidBody";
    SetZero(inverseInertia);
}

const PropertyTable<RigidBody>& RigidBody::Properties()
{
    static const PropertyTable<RigidBody> table{
        "RigidBody",
        {
            prop::Float("Mass", "value", &RigidBody::mass),
            prop::Float("Restitution", "value", &RigidBody::restitution),
            prop::Float("FrictionCoeff", "value", &RigidBody::friction),
            prop::Flag("KinematicControl", "flag", &RigidBody::kinematic),
            prop::Float("DragCoeffY", "value", &RigidBody::dragCoeffY),
            prop::Float("DragCoeffX", "value", &RigidBody::dragCoeffX),
            prop::Float("GravityMultiplier", "value", &RigidBody::gravityMultiplier)
                .WhenNotDefault(defaultGravityMultiplier),
            prop::Flag("CanSleep", "value", &RigidBody::canSleep),
            prop::Flag("AffectedByGravityFlag", "flag", &RigidBody::affectedByGravity),
            prop::Flag("CharacterController", "flag", &RigidBody::characterController),
            // One element per frozen part; any readable value freezes, the attribute's presence is what
            // counts.
            prop::Custom<RigidBody>(
                "FreezeInfo",
                [](RigidBody& body, const tinyxml2::XMLElement* first)
                {
                    for (const FreezeAttribute& freeze : kFreezeAttributes)
                    {
                        int ignored = 0;
                        if (prop::ReadInt(first, "FreezeInfo", freeze.name, ignored))
                            body.freezeFlags |= freeze.bit;
                    }
                },
                [](const RigidBody& body, tinyxml2::XMLElement* component)
                {
                    for (const FreezeAttribute& freeze : kFreezeAttributes)
                        if (body.freezeFlags & freeze.bit) WriteInt(component, "FreezeInfo", freeze.name, 1);
                }),
        }};
    return table;
}

void RigidBody::Deserialize(const tinyxml2::XMLElement* first)
{
    Properties().Read(*this, first);
    if (!prop::ReadFloat(first, "Mass", "value", mass))
    {
        std::printf("RigidBody of \"%s\" has no Mass; it gets mass 0\n", ownerName.c_str());
        mass = 0.0f;
    }
    inverseMass = mass != 0.0f ? 1.0f / mass : 0.0f;
    if (mass != 0.0f) gravityForce = D3DXVECTOR3(mass * 0.0f, mass * kGravity, mass * 0.0f);
    if (characterController) kinematic = false;
}

void RigidBody::Serialize(tinyxml2::XMLElement*& element)
{
    Properties().Write(*this, element);
}

void RigidBody::Initialize()
{
    if (owner && owner->transform) transform = owner->transform;
}

void RigidBody::PrintDebugInfo()
{
    IInfoPrinter& printer = InfoPrinter();
    printer.AddInfoText("=============================", true);
    printer.AddInfoText(ownerName, true);
    printer.AddInfoText("=============================", true);
    Properties().Print(*this, printer);
    printer.AddInfoInt("FreezeInfo : ", static_cast<int>(freezeFlags), true);
    printer.AddInfoFloat("AngularDamping : ", angularDamping, true);
    printer.AddInfoFloat("Energy : ", energy, true);
    printer.AddInfoBool("Is Awakeflag : ", awake, true);
    printer.AddInfoVector("Linear Velocity", linearVelocity.x, linearVelocity.y, linearVelocity.z, true);
    printer.AddInfoVector("Angular Velocity", angularVelocity.x, angularVelocity.y, angularVelocity.z, true);
    printer.AddInfoText("=============================", true);
}

Component* RigidBody::Clone(GameObject* newOwner)
{
    RigidBody* copy = ComponentFactory::Instance()->CreateByType<RigidBody>();
    if (!copy) return nullptr;
    *copy = *this;
    copy->owner = nullptr;
    copy->transform = newOwner ? newOwner->transform.Get() : nullptr;
    return copy;
}

void RigidBody::DumpSlot(JsonWriter& json) const
{
    json.BeginObject();
    json.Vec3("linearVelocity", linearVelocity.x, linearVelocity.y, linearVelocity.z);
    json.Field("awake", awake);
    json.Field("mass", static_cast<double>(mass));
    json.EndObject();
}

void RigidBody::Wake()
{
    awake = true;
    energy = wakeEnergy;
}

void RigidBody::PutToSleep()
{
    awake = false;
    linearVelocity = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    angularVelocity = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
}

float RigidBody::EnergyKept(float dt)
{
    return energyDecay(0.4f, dt);
}

void RigidBody::IntegrateVelocity(float dt)
{
    // Energy and sleep; a sleeping body has no speed, so it stays asleep until woken.
    if (canSleep)
    {
        const float k = EnergyKept(dt);
        energy = k * energy +
                 (1.0f - k) * (D3DXVec3LengthSq(&linearVelocity) + D3DXVec3LengthSq(&angularVelocity));
        if (energy < sleepEnergy)
            PutToSleep();
        else
            energy = std::min(energy, maxEnergy);
    }
    if (!awake) return;

    // Velocity hygiene.
    if (D3DXVec3Length(&linearVelocity) <= kTiny) linearVelocity = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    if (D3DXVec3Length(&angularVelocity) <= kTiny) angularVelocity = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    linearVelocity.x = std::clamp(linearVelocity.x, -maxSpeed, maxSpeed);
    linearVelocity.y = std::clamp(linearVelocity.y, -maxSpeed, maxSpeed);
    linearVelocity.z = std::clamp(linearVelocity.z, -maxSpeed, maxSpeed);

    // Gravity and drag.
    if (affectedByGravity)
    {
        force.y += gravityForce.y * gravityMultiplier;
        if (dragCoeffX != 0.0f || dragCoeffY != 0.0f)
        {
            D3DXVECTOR3 direction;
            D3DXVec3Normalize(&direction, &linearVelocity);
            const float hx = 0.5f * linearVelocity.x, hy = 0.5f * linearVelocity.y;
            force.x += -(dragCoeffX * hx + dragCoeffX * hx * hx) * direction.x;
            force.y += -(dragCoeffY * hy + dragCoeffY * hy * hy) * direction.y;
            Wake();
        }
    }

    // Accelerations to velocities, then damping.
    const D3DXVECTOR3 acceleration = inverseMass * force;
    const D3DXVECTOR3 angularAcceleration = TimesInverseInertia(inverseInertia, torque);
    linearVelocity += dt * acceleration;
    angularVelocity += dt * angularAcceleration;
    linearVelocity *= linearDecay(linearDamping, dt);
    angularVelocity *= angularDecay(angularDamping, dt);
}

void RigidBody::IntegratePosition(float dt)
{
    if (!awake) return;

    // Planar motion, then the frozen components.
    angularVelocity.x = angularVelocity.y = 0.0f;
    linearVelocity.z = 0.0f;
    if (freezeFlags & FREEZE_POS_X) linearVelocity.x = 0.0f;
    if (freezeFlags & FREEZE_POS_Y) linearVelocity.y = 0.0f;
    if (freezeFlags & FREEZE_POS_Z) linearVelocity.z = 0.0f;
    if (freezeFlags & FREEZE_ROT_X) angularVelocity.x = 0.0f;
    if (freezeFlags & FREEZE_ROT_Y) angularVelocity.y = 0.0f;
    if (freezeFlags & FREEZE_ROT_Z) angularVelocity.z = 0.0f;

    if (transform)
    {
        // Orientation: q += dt * (q/2 then the spin), not renormalised here.
        D3DXQUATERNION& q = transform->orientation;
        const D3DXQUATERNION half(q.x * 0.5f, q.y * 0.5f, q.z * 0.5f, q.w * 0.5f);
        const D3DXQUATERNION spin(0.0f, 0.0f, angularVelocity.z, 0.0f);
        D3DXQUATERNION increment;
        D3DXQuaternionMultiply(&increment, &half, &spin);
        q.x += dt * increment.x;
        q.y += dt * increment.y;
        q.z += dt * increment.z;
        q.w += dt * increment.w;

        transform->position += dt * linearVelocity;
    }

    // Accumulators and drag last for one step.
    force = torque = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    dragCoeffX = dragCoeffY = 0.0f;
}

bool CharacterHeldAtAWall(const ContactSideMotion& a, const ContactSideMotion& b, float nx, float ny)
{
    // Slower than this along x is held still.
    constexpr float heldSpeed = 1.0f;
    // Faster than this up or down is in the air: rising, at the apex (gravity has already pulled it
    // down a step's worth) or falling. One standing on the floor keeps the friction it pushes with.
    constexpr float airborneSpeed = 1.0f;
    if (std::fabs(nx) <= std::fabs(ny)) return false;
    const auto held = [](const ContactSideMotion& character)
    {
        return character.character && std::fabs(character.x) < heldSpeed &&
               std::fabs(character.y) > airborneSpeed;
    };
    return held(a) || held(b);
}

void WarmStartContact(const D3DXVECTOR3& point, const Collision* shapeA, const Collision* shapeB,
                      RigidBody* bodyA, RigidBody* bodyB, const D3DXVECTOR3& normal, float penetration,
                      float dt, ContactImpulse& impulse)
{
    const ContactSide a(bodyA), b(bodyB);
    if (!Resolvable(bodyA, a, b, dt)) return;
    Aim(impulse, point, shapeA, shapeB, a, b, normal, penetration, dt);
    ApplyImpulse(impulse.normal * normal + impulse.friction, bodyA, impulse.rA, bodyB, impulse.rB);
}

void ResolveContact(const D3DXVECTOR3& point, const Collision* shapeA, const Collision* shapeB,
                    RigidBody* bodyA, RigidBody* bodyB, const D3DXVECTOR3& normal, float penetration,
                    float dt, ContactImpulse& impulse)
{
    const ContactSide a(bodyA), b(bodyB);
    if (!Resolvable(bodyA, a, b, dt)) return;
    if (!impulse.started) Aim(impulse, point, shapeA, shapeB, a, b, normal, penetration, dt);
    const D3DXVECTOR3& rA = impulse.rA;
    const D3DXVECTOR3& rB = impulse.rB;

    // The relative velocity at the point, taken once for both impulses.
    const D3DXVECTOR3 relV = a.VelocityAt(rA) - b.VelocityAt(rB);
    const float approach = Dot(relV, normal);

    // Normal impulse, the total kept non-negative.
    float jn = (impulse.targetSpeed - approach) * impulse.normalMass;
    // A character walking into static scenery is pushed back in proportion to its box size.
    if (bodyA && !bodyB && CharacterAgainstWall(bodyA, bodyA->linearVelocity.x, normal) && bodyA->owner)
        if (const OBB* box = bodyA->owner->colliders.Find<OBB>())
            jn *= 0.14f * (box->halfExtents.x + box->halfExtents.y + box->halfExtents.z);
    const float normalBefore = impulse.normal;
    impulse.normal = std::max(normalBefore + jn, 0.0f);
    const D3DXVECTOR3 normalImpulse = (impulse.normal - normalBefore) * normal;

    // Friction against the sliding direction, the total at most mu times the normal total;
    // characters do not stick to walls. Sliding in the plane runs along the tangent kept for the
    // step (either way along it gives the same impulse); any other direction is worked out.
    const D3DXVECTOR3 sliding = relV - approach * normal;
    D3DXVECTOR3 jt;
    if (sliding.z == 0.0f && normal.z == 0.0f)
        jt = -Dot(relV, impulse.planeTangent) * impulse.planeTangentMass * impulse.planeTangent;
    else
    {
        D3DXVECTOR3 tangent;
        D3DXVec3Normalize(&tangent, &sliding);
        jt = -Dot(relV, tangent) / (a.InverseMassAlong(rA, tangent) + b.InverseMassAlong(rB, tangent)) *
             tangent;
    }
    // The character rule looks at A's sideways speed once the normal impulse has acted.
    float mu = (a.friction + b.friction) / 2.0f;
    const float xAfterNormal =
        bodyA ? bodyA->linearVelocity.x + (bodyA->kinematic ? 0.0f : bodyA->inverseMass * normalImpulse.x)
              : 0.0f;
    const auto side = [](const RigidBody* body, float x)
    {
        ContactSideMotion motion;
        motion.character = body && body->characterController;
        motion.x = x;
        motion.y = body ? body->linearVelocity.y : 0.0f;
        return motion;
    };
    const float bXAfterNormal =
        bodyB ? bodyB->linearVelocity.x - (bodyB->kinematic ? 0.0f : bodyB->inverseMass * normalImpulse.x)
              : 0.0f;
    if (CharacterAgainstWall(bodyA, xAfterNormal, normal) ||
        CharacterHeldAtAWall(side(bodyA, xAfterNormal), side(bodyB, bXAfterNormal), normal.x, normal.y))
        mu = 0.0f;
    const float limit = std::max(mu * impulse.normal, 0.0f);
    D3DXVECTOR3 friction = impulse.friction + jt;
    const float lengthSq = D3DXVec3LengthSq(&friction);
    if (lengthSq > limit * limit) friction *= limit / std::sqrt(lengthSq);

    // Both impulses act through the same rules, so they are applied together.
    ApplyImpulse(normalImpulse + friction - impulse.friction, bodyA, rA, bodyB, rB);
    impulse.friction = friction;
}
