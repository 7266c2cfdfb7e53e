#include "physics/ContactSolver.h"

#include "objects/GameObject.h"
#include "physics/Collision.h"
#include "physics/CollisionManager.h"
#include "physics/OBB.h"
#include "physics/RigidBody.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace
{
constexpr float kTiny = 0.000001f;
// The values a contact with no body on one side sees there.
constexpr float kAbsentFriction = 0.7f;
// Resting contacts keep this much overlap (as the one-by-one contacts do).
constexpr float kAllowedPenetration = 0.01f;

RigidBody* BodyOf(const Collision* shape)
{
    return shape && shape->owner ? shape->owner->rigidBody.Get() : nullptr;
}

// One constraint serves contacts with the same point in the plane, normal and depth.
bool SameConstraint(const Contact& a, const Contact& b)
{
    return a.point.x == b.point.x && a.point.y == b.point.y && a.normal.x == b.normal.x &&
           a.normal.y == b.normal.y && a.penetration == b.penetration;
}
// The constraint's friction total after adding jt along its tangent, at most limit long.
void FrictionTotal(const ContactConstraint& c, float jt, float limit, float& fx, float& fy)
{
    fx = c.fx + jt * c.tx;
    fy = c.fy + jt * c.ty;
    const float lengthSq = fx * fx + fy * fy;
    if (lengthSq > limit * limit)
    {
        const float scale = limit / std::sqrt(lengthSq);
        fx *= scale;
        fy *= scale;
    }
}
} // namespace

int ContactSolver::SlotOf(RigidBody* body)
{
    if (body->solverStep == step) return body->solverSlot;
    SolverBody slot;
    slot.body = body;
    slot.vx = body->linearVelocity.x;
    slot.vy = body->linearVelocity.y;
    slot.w = body->angularVelocity.z;
    slot.inverseMass = body->inverseMass;
    slot.inverseInertia = body->inverseInertia._33;
    slot.moves = !body->kinematic;
    slot.spins = !body->characterController;
    slot.keepsVertical = body->affectedByGravity;
    slot.character = body->characterController;
    // Depth speed, or a tilted inertia that would turn the body about x or y: not planar.
    if (body->linearVelocity.z != 0.0f || body->angularVelocity.x != 0.0f || body->angularVelocity.y != 0.0f)
        return -1;
    if (slot.moves && slot.spins && (body->inverseInertia._31 != 0.0f || body->inverseInertia._32 != 0.0f))
        return -1;
    body->solverStep = step;
    body->solverSlot = static_cast<int>(bodies.size());
    bodies.push_back(slot);
    return body->solverSlot;
}

bool ContactSolver::Gather(ManifoldList& manifolds, float dt)
{
    ++step;
    bodies.assign(1, SolverBody{});
    constraints.clear();
    members.clear();
    waveStart.assign(1, 0); // no waves until InWaves
    if (dt <= 0.0f) return true;

    for (ContactManifold& manifold : manifolds)
    {
        if (manifold.count == 0) continue;
        RigidBody* bodyA = BodyOf(manifold.shapeA);
        RigidBody* bodyB = BodyOf(manifold.shapeB);
        // A sleeping A, or nothing that can move: the contacts are left alone.
        if (bodyA && !bodyA->awake) continue;
        const bool bAwake = bodyB && bodyB->awake;
        if ((bodyA ? bodyA->inverseMass : 0.0f) + (bAwake ? bodyB->inverseMass : 0.0f) <= kTiny) continue;
        const int a = bodyA ? SlotOf(bodyA) : 0;
        const int b = bAwake ? SlotOf(bodyB) : 0;
        if (a < 0 || b < 0) return false;

        // The manifold's contacts, grouped by lever arm. A character's contacts stay one by one: its
        // wall push is scaled per contact, so two coinciding contacts push it more than one would.
        const bool merge = !(bodyA && bodyA->characterController);
        const std::span<Contact> contacts = manifolds.ContactsOf(manifold);
        const std::size_t first = constraints.size();
        groupOf.assign(contacts.size(), -1);
        for (std::size_t i = 0; i < contacts.size(); ++i)
        {
            const Contact& contact = contacts[i];
            if (contact.normal.z != 0.0f || contact.frictionImpulse.z != 0.0f) return false;
            for (std::size_t g = first; merge && g < constraints.size() && groupOf[i] < 0; ++g)
                if (SameConstraint(contacts[constraints[g].firstMember], contact))
                    groupOf[i] = static_cast<int>(g);
            if (groupOf[i] < 0)
            {
                groupOf[i] = static_cast<int>(constraints.size());
                ContactConstraint c;
                c.firstMember = static_cast<int>(i); // for now: the manifold's first contact of the group
                constraints.push_back(c);
            }
            ContactConstraint& c = constraints[groupOf[i]];
            ++c.count;
            c.normalImpulse += contact.normalImpulse;
            c.fx += contact.frictionImpulse.x;
            c.fy += contact.frictionImpulse.y;
        }

        const float frictionA = bodyA ? bodyA->friction : kAbsentFriction;
        const float frictionB = bodyB ? bodyB->friction : kAbsentFriction;
        const float restitution =
            ((bodyA ? bodyA->restitution : 0.0f) + (bodyB ? bodyB->restitution : 0.0f)) / 2.0f;
        float wallScale = 1.0f;
        if (!bodyB && bodyA && bodyA->characterController && bodyA->owner)
            if (const OBB* box = bodyA->owner->colliders.Find<OBB>())
                wallScale = 0.14f * (box->halfExtents.x + box->halfExtents.y + box->halfExtents.z);
        const SolverBody& sa = bodies[a];
        const SolverBody& sb = bodies[b];
        const D3DXVECTOR3& centreA = manifold.shapeA->worldCentre;
        const D3DXVECTOR3& centreB = manifold.shapeB->worldCentre;
        for (std::size_t g = first; g < constraints.size(); ++g)
        {
            ContactConstraint& c = constraints[g];
            const Contact& contact = contacts[c.firstMember];
            c.a = a;
            c.b = b;
            c.nx = contact.normal.x;
            c.ny = contact.normal.y;
            c.rAx = contact.point.x - centreA.x;
            c.rAy = contact.point.y - centreA.y;
            c.rBx = contact.point.x - centreB.x;
            c.rBy = contact.point.y - centreB.y;
            const float tangentLength = std::sqrt(c.nx * c.nx + c.ny * c.ny);
            if (tangentLength == 1.0f)
            {
                c.tx = -c.ny; // divided by exactly 1
                c.ty = c.nx;
            }
            else if (tangentLength > 0.0f)
            {
                c.tx = -c.ny / tangentLength;
                c.ty = c.nx / tangentLength;
            }
            // The mass the contact feels along a direction: the bodies' inverse masses and the turn
            // each gets from a push there.
            const auto feltAlong = [&](float dx, float dy)
            {
                const float armA = c.rAx * dy - c.rAy * dx, armB = c.rBx * dy - c.rBy * dx;
                return sa.inverseMass + sa.inverseInertia * armA * armA + sb.inverseMass +
                       sb.inverseInertia * armB * armB;
            };
            c.normalMass = 1.0f / feltAlong(c.nx, c.ny);
            c.tangentMass = 1.0f / feltAlong(c.tx, c.ty);
            c.bias = 0.35f * std::max(contact.penetration - kAllowedPenetration, 0.0f) / dt;
            c.bounce = std::max(restitution, 1.0f);
            c.friction = (frictionA + frictionB) / 2.0f;
            c.wallScale = wallScale;
            c.bAbsent = !bodyB;
            c.againstStill = b == 0 && sa.moves && sa.spins && sa.keepsVertical && !sa.character;
            // The members, side by side.
            c.firstMember = static_cast<int>(members.size());
            for (std::size_t i = 0; i < contacts.size(); ++i)
                if (groupOf[i] == static_cast<int>(g)) members.push_back(&contacts[i]);
        }
    }
    InWaves();
    return true;
}

void ContactSolver::InWaves()
{
    // A constraint changes only the bodies it pushes, so two that push no body in common give the
    // same velocities in either order. Each goes into the wave after the last one that pushed its
    // bodies; the constraints then run wave by wave. Every body still meets its constraints in
    // their order, so every pass computes exactly what it did in the gathered order, but
    // neighbours in the array no longer wait on each other's results, and within a wave the
    // constraints against the still slot can go four at a time (they come first in their wave).
    lastWave.assign(bodies.size(), -1);
    waveOf.resize(constraints.size());
    int waves = 0;
    for (std::size_t i = 0; i < constraints.size(); ++i)
    {
        const ContactConstraint& c = constraints[i];
        const bool aMoves = bodies[c.a].moves, bMoves = bodies[c.b].moves;
        const int wave = 1 + std::max(aMoves ? lastWave[c.a] : -1, bMoves ? lastWave[c.b] : -1);
        if (aMoves) lastWave[c.a] = wave;
        if (bMoves) lastWave[c.b] = wave;
        waveOf[i] = 2 * wave + (c.againstStill ? 0 : 1); // the still ones first in their wave
        waves = std::max(waves, wave + 1);
    }
    // Counting sort on the key, keeping the order within each part.
    waveStart.assign(2 * waves + 1, 0);
    for (const int key : waveOf)
        ++waveStart[key + 1];
    for (int k = 0; k < 2 * waves; ++k)
        waveStart[k + 1] += waveStart[k];
    inWaves.resize(constraints.size());
    waveNext.assign(waveStart.begin(), waveStart.end() - 1);
    for (std::size_t i = 0; i < constraints.size(); ++i)
        inWaves[waveNext[waveOf[i]]++] = constraints[i];
    constraints.swap(inWaves);
}

void ContactSolver::RelativeVelocity(const ContactConstraint& c, float& x, float& y) const
{
    const SolverBody& a = bodies[c.a];
    const SolverBody& b = bodies[c.b];
    x = (a.vx - a.w * c.rAy) - (b.vx - b.w * c.rBy);
    y = (a.vy + a.w * c.rAx) - (b.vy + b.w * c.rBx);
}

void ContactSolver::Apply(const ContactConstraint& c, float px, float py)
{
    SolverBody& a = bodies[c.a];
    SolverBody& b = bodies[c.b];
    // A body that ignores gravity takes no vertical part; when A ignores it, neither does B.
    if (a.moves)
    {
        if (!a.keepsVertical) py = 0.0f;
        a.vx += a.inverseMass * px;
        a.vy += a.inverseMass * py;
        if (a.spins) a.w += a.inverseInertia * (c.rAx * py - c.rAy * px);
    }
    if (b.moves)
    {
        if (!b.keepsVertical) py = 0.0f;
        b.vx -= b.inverseMass * px;
        b.vy -= b.inverseMass * py;
        if (b.spins) b.w -= b.inverseInertia * (c.rBx * py - c.rBy * px);
    }
}

void ContactSolver::Resolve(ContactConstraint& c)
{
    const SolverBody& a = bodies[c.a];
    // The relative velocity at the point, taken once for both impulses.
    float relX, relY;
    RelativeVelocity(c, relX, relY);
    const float approach = relX * c.nx + relY * c.ny;

    // Normal impulse, the total kept non-negative. A character walking into static scenery is
    // pushed back in proportion to its box size.
    float jn = (c.targetSpeed - approach) * c.normalMass;
    const bool againstWall = a.character && std::fabs(c.nx) > kTiny;
    if (c.bAbsent && againstWall && std::fabs(a.vx) > kTiny) jn *= c.wallScale;
    const float normalBefore = c.normalImpulse;
    c.normalImpulse = std::max(normalBefore + jn, 0.0f);
    const float pn = c.normalImpulse - normalBefore;

    // Friction along the plane's tangent, the total at most mu times the normal total; a character
    // moving sideways once the normal impulse has acted does not stick to a wall, and one in the
    // air while held still at a wall is neither held down nor hung on it.
    const float jt = -(relX * c.tx + relY * c.ty) * c.tangentMass;
    const float xAfterNormal = a.vx + (a.moves ? a.inverseMass * pn * c.nx : 0.0f);
    const SolverBody& b = bodies[c.b];
    const auto side = [](const SolverBody& body, float x)
    {
        ContactSideMotion motion;
        motion.character = body.character;
        motion.x = x;
        motion.y = body.vy;
        return motion;
    };
    const float bXAfterNormal = b.vx - (b.moves ? b.inverseMass * pn * c.nx : 0.0f);
    const bool held = CharacterHeldAtAWall(side(a, xAfterNormal), side(b, bXAfterNormal), c.nx, c.ny);
    const float mu = held || (againstWall && std::fabs(xAfterNormal) > kTiny) ? 0.0f : c.friction;
    const float limit = std::max(mu * c.normalImpulse, 0.0f);
    float fx, fy;
    FrictionTotal(c, jt, limit, fx, fy);

    // Both impulses act through the same rules, so they are applied together.
    Apply(c, pn * c.nx + fx - c.fx, pn * c.ny + fy - c.fy);
    c.fx = fx;
    c.fy = fy;
}

void ContactSolver::ResolveBlock(StillBlock& block)
{
#if defined(__SSE2__)
    // Resolve with B the still slot (no speed, never pushed; its zero terms drop out of every sum
    // exactly) and A under no rule that changes the impulse: in four lanes, operation for
    // operation as Resolve does them, on four different bodies.
    float* const lane[4] = {&bodies[block.a[0]].vx, &bodies[block.a[1]].vx, &bodies[block.a[2]].vx,
                            &bodies[block.a[3]].vx};
    __m128 vx = _mm_loadu_ps(lane[0]), vy = _mm_loadu_ps(lane[1]), w = _mm_loadu_ps(lane[2]),
           inverseMass = _mm_loadu_ps(lane[3]);
    _MM_TRANSPOSE4_PS(vx, vy, w, inverseMass);
    const __m128 zero = _mm_setzero_ps();
    const __m128 rAx = _mm_load_ps(block.rAx), rAy = _mm_load_ps(block.rAy);
    const __m128 nx = _mm_load_ps(block.nx), ny = _mm_load_ps(block.ny);
    const __m128 tx = _mm_load_ps(block.tx), ty = _mm_load_ps(block.ty);
    const __m128 relX = _mm_sub_ps(vx, _mm_mul_ps(w, rAy));
    const __m128 relY = _mm_add_ps(vy, _mm_mul_ps(w, rAx));
    const __m128 approach = _mm_add_ps(_mm_mul_ps(relX, nx), _mm_mul_ps(relY, ny));
    const __m128 jn =
        _mm_mul_ps(_mm_sub_ps(_mm_load_ps(block.targetSpeed), approach), _mm_load_ps(block.normalMass));
    const __m128 normalBefore = _mm_load_ps(block.normalImpulse);
    const __m128 normalImpulse = _mm_max_ps(zero, _mm_add_ps(normalBefore, jn)); // std::max(x, 0)
    const __m128 pn = _mm_sub_ps(normalImpulse, normalBefore);

    const __m128 negative = _mm_set1_ps(-0.0f);
    const __m128 jt = _mm_mul_ps(_mm_xor_ps(negative, _mm_add_ps(_mm_mul_ps(relX, tx), _mm_mul_ps(relY, ty))),
                                 _mm_load_ps(block.tangentMass));
    const __m128 limit = _mm_max_ps(zero, _mm_mul_ps(_mm_load_ps(block.friction), normalImpulse));
    const __m128 fxBefore = _mm_load_ps(block.fx), fyBefore = _mm_load_ps(block.fy);
    __m128 fx = _mm_add_ps(fxBefore, _mm_mul_ps(jt, tx));
    __m128 fy = _mm_add_ps(fyBefore, _mm_mul_ps(jt, ty));
    const __m128 lengthSq = _mm_add_ps(_mm_mul_ps(fx, fx), _mm_mul_ps(fy, fy));
    const __m128 over = _mm_cmpgt_ps(lengthSq, _mm_mul_ps(limit, limit));
    if (_mm_movemask_ps(over) != 0)
    {
        const __m128 scale = _mm_div_ps(limit, _mm_sqrt_ps(lengthSq));
        fx = _mm_or_ps(_mm_and_ps(over, _mm_mul_ps(fx, scale)), _mm_andnot_ps(over, fx));
        fy = _mm_or_ps(_mm_and_ps(over, _mm_mul_ps(fy, scale)), _mm_andnot_ps(over, fy));
    }

    const __m128 px = _mm_sub_ps(_mm_add_ps(_mm_mul_ps(pn, nx), fx), fxBefore);
    const __m128 py = _mm_sub_ps(_mm_add_ps(_mm_mul_ps(pn, ny), fy), fyBefore);
    vx = _mm_add_ps(vx, _mm_mul_ps(inverseMass, px));
    vy = _mm_add_ps(vy, _mm_mul_ps(inverseMass, py));
    w = _mm_add_ps(w, _mm_mul_ps(_mm_load_ps(block.inverseInertia),
                                 _mm_sub_ps(_mm_mul_ps(rAx, py), _mm_mul_ps(rAy, px))));
    _mm_store_ps(block.normalImpulse, normalImpulse);
    _mm_store_ps(block.fx, fx);
    _mm_store_ps(block.fy, fy);
    _MM_TRANSPOSE4_PS(vx, vy, w, inverseMass);
    _mm_storeu_ps(lane[0], vx);
    _mm_storeu_ps(lane[1], vy);
    _mm_storeu_ps(lane[2], w);
    _mm_storeu_ps(lane[3], inverseMass);
#else
    for (int lane = 0; lane < 4; ++lane)
    {
        SolverBody& a = bodies[block.a[lane]];
        const float relX = a.vx - a.w * block.rAy[lane];
        const float relY = a.vy + a.w * block.rAx[lane];
        const float approach = relX * block.nx[lane] + relY * block.ny[lane];
        const float jn = (block.targetSpeed[lane] - approach) * block.normalMass[lane];
        const float normalBefore = block.normalImpulse[lane];
        block.normalImpulse[lane] = std::max(normalBefore + jn, 0.0f);
        const float pn = block.normalImpulse[lane] - normalBefore;
        const float jt = -(relX * block.tx[lane] + relY * block.ty[lane]) * block.tangentMass[lane];
        const float limit = std::max(block.friction[lane] * block.normalImpulse[lane], 0.0f);
        float fx = block.fx[lane] + jt * block.tx[lane], fy = block.fy[lane] + jt * block.ty[lane];
        const float lengthSq = fx * fx + fy * fy;
        if (lengthSq > limit * limit)
        {
            const float scale = limit / std::sqrt(lengthSq);
            fx *= scale;
            fy *= scale;
        }
        const float px = pn * block.nx[lane] + fx - block.fx[lane];
        const float py = pn * block.ny[lane] + fy - block.fy[lane];
        a.vx += a.inverseMass * px;
        a.vy += a.inverseMass * py;
        a.w += block.inverseInertia[lane] * (block.rAx[lane] * py - block.rAy[lane] * px);
        block.fx[lane] = fx;
        block.fy[lane] = fy;
    }
#endif
}

void ContactSolver::Solve(int passes)
{
    // Each constraint aims at its separating speed as the step starts it (a mean restitution
    // above 1 throws back in proportion to the approach), then takes last frame's totals.
    for (ContactConstraint& c : constraints)
    {
        float relX, relY;
        RelativeVelocity(c, relX, relY);
        c.targetSpeed = c.bounce * c.bias - (c.bounce - 1.0f) * (relX * c.nx + relY * c.ny);
        Apply(c, c.normalImpulse * c.nx + c.fx, c.normalImpulse * c.ny + c.fy);
    }

    // Every wave's constraints against the still slot, four to a block; the last block of a wave
    // is filled up with lanes that change nothing but a spare slot of their own.
    const int waves = static_cast<int>(waveStart.size() / 2);
    const int spare = static_cast<int>(bodies.size());
    bodies.emplace_back();
    blocks.clear();
    blockStart.assign(waves + 1, 0);
    for (int w = 0; w < waves; ++w)
    {
        blockStart[w] = static_cast<int>(blocks.size());
        for (int i = waveStart[2 * w]; i < waveStart[2 * w + 1]; ++i)
        {
            const int lane = (i - waveStart[2 * w]) % 4;
            if (lane == 0) blocks.emplace_back();
            StillBlock& block = blocks.back();
            const ContactConstraint& c = constraints[i];
            block.a[lane] = c.a;
            block.rAx[lane] = c.rAx;
            block.rAy[lane] = c.rAy;
            block.nx[lane] = c.nx;
            block.ny[lane] = c.ny;
            block.tx[lane] = c.tx;
            block.ty[lane] = c.ty;
            block.normalMass[lane] = c.normalMass;
            block.tangentMass[lane] = c.tangentMass;
            block.targetSpeed[lane] = c.targetSpeed;
            block.friction[lane] = c.friction;
            block.inverseInertia[lane] = bodies[c.a].inverseInertia;
            block.normalImpulse[lane] = c.normalImpulse;
            block.fx[lane] = c.fx;
            block.fy[lane] = c.fy;
        }
        const int filled = (waveStart[2 * w + 1] - waveStart[2 * w]) % 4;
        for (int lane = filled; filled != 0 && lane < 4; ++lane)
            blocks.back().a[lane] = spare;
    }
    blockStart[waves] = static_cast<int>(blocks.size());

    for (int pass = 0; pass < passes; ++pass)
        for (int w = 0; w < waves; ++w)
        {
            for (int k = blockStart[w]; k < blockStart[w + 1]; ++k)
                ResolveBlock(blocks[k]);
            for (int i = waveStart[2 * w + 1]; i < waveStart[2 * w + 2]; ++i)
                Resolve(constraints[i]);
        }

    // The blocks' totals back to their constraints.
    for (int w = 0; w < waves; ++w)
        for (int i = waveStart[2 * w]; i < waveStart[2 * w + 1]; ++i)
        {
            const int n = i - waveStart[2 * w];
            const StillBlock& block = blocks[blockStart[w] + n / 4];
            ContactConstraint& c = constraints[i];
            c.normalImpulse = block.normalImpulse[n % 4];
            c.fx = block.fx[n % 4];
            c.fy = block.fy[n % 4];
        }
    bodies.pop_back();
}

void ContactSolver::Finish()
{
    for (const SolverBody& slot : bodies)
        if (slot.body && slot.moves)
        {
            slot.body->linearVelocity.x = slot.vx;
            slot.body->linearVelocity.y = slot.vy;
            slot.body->angularVelocity.z = slot.w;
        }
    for (const ContactConstraint& c : constraints)
    {
        const float share = 1.0f / static_cast<float>(c.count);
        for (int i = 0; i < c.count; ++i)
        {
            Contact& contact = *members[c.firstMember + i];
            contact.normalImpulse = c.normalImpulse * share;
            contact.frictionImpulse = D3DXVECTOR3(c.fx * share, c.fy * share, 0.0f);
        }
    }
}
