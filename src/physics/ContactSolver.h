// The contact impulses of one step, over flat arrays: the frame's manifolds gathered into planar
// bodies and constraints, then the passes of sequential impulses run over them with scalar math.
// Contacts of a manifold whose lever arms coincide in the plane (a box's front and back corners)
// are one constraint: bodies turn only about z, so they are the same constraint solved twice.
#pragma once

#include <cstddef>
#include <vector>

class ManifoldList;
class RigidBody;
struct Contact;

// One body as the step's contacts see it.
struct SolverBody
{
    RigidBody* body = nullptr; // nullptr: the immovable slot of absent and sleeping bodies
    float vx = 0.0f, vy = 0.0f;
    float w = 0.0f;              // spin about z
    float inverseMass = 0.0f;    // what a contact feels; 0 when absent or asleep
    float inverseInertia = 0.0f; // about z
    bool moves = false;          // impulses change it: awake and not kinematic
    bool spins = false;          // impulses turn it: not a character
    bool keepsVertical = false;  // affected by gravity: impulses keep their y part
    bool character = false;
};
// The four speeds and mass a block reads and writes in one go.
static_assert(offsetof(SolverBody, vy) == offsetof(SolverBody, vx) + 4 &&
              offsetof(SolverBody, w) == offsetof(SolverBody, vx) + 8 &&
              offsetof(SolverBody, inverseMass) == offsetof(SolverBody, vx) + 12);

// The contacts of one manifold at one lever arm, solved as one.
struct ContactConstraint
{
    int a = 0, b = 0;    // body slots
    int firstMember = 0; // its contacts: members[firstMember] .. + count
    int count = 0;
    float nx = 0.0f, ny = 0.0f;
    float rAx = 0.0f, rAy = 0.0f, rBx = 0.0f, rBy = 0.0f; // lever arms from the shapes' centres
    float tx = 0.0f, ty = 0.0f;                           // across the normal, in the plane
    float normalMass = 0.0f, tangentMass = 0.0f;
    float bias = 0.0f;          // separating speed that pushes the overlap out
    float bounce = 1.0f;        // mean restitution, at least 1
    float targetSpeed = 0.0f;   // separating speed aimed at
    float normalImpulse = 0.0f; // the totals of the merged contacts
    float fx = 0.0f, fy = 0.0f; // friction total
    float friction = 0.0f;      // mean coefficient
    float wallScale = 1.0f;     // a character against static scenery: its normal impulses shrink
    bool bAbsent = false;       // B has no body at all (not merely asleep)
    // A an ordinary body (moves, spins, keeps vertical impulses, no character) against the
    // immovable slot: the passes take the short way, with the same arithmetic.
    bool againstStill = false;
};

// Four constraints of one wave against the still slot, lane by lane, for the passes to run side by
// side: what a pass reads of them and the totals it changes. Lanes past a wave's last constraint
// push a spare slot of their own with nothing.
struct alignas(16) StillBlock
{
    int a[4] = {};
    float rAx[4] = {}, rAy[4] = {}, nx[4] = {}, ny[4] = {}, tx[4] = {}, ty[4] = {};
    float normalMass[4] = {}, tangentMass[4] = {}, targetSpeed[4] = {}, friction[4] = {},
          inverseInertia[4] = {};
    float normalImpulse[4] = {}, fx[4] = {}, fy[4] = {};
};

class ContactSolver
{
  public:
    // Gathers the manifolds' contacts. False when some contact or body leaves the plane (a normal
    // with depth, a body with depth speed or a tilted inertia); then nothing is gathered and the
    // step runs the contacts one by one in three dimensions.
    bool Gather(ManifoldList& manifolds, float dt);
    // Starts every constraint from last frame's totals, then the passes.
    void Solve(int passes);
    // Velocities back to the bodies, and each constraint's totals shared among its contacts so the
    // next frame starts from them.
    void Finish();

    const std::vector<ContactConstraint>& Constraints() const { return constraints; }

  private:
    // The body's slot in this step's array, or -1 when it moves out of the plane.
    int SlotOf(RigidBody* body);
    // Speeds at the contact point, A's less B's.
    void RelativeVelocity(const ContactConstraint& c, float& x, float& y) const;
    // Pushes A along (px, py) and B against it, by the bodies' own rules.
    void Apply(const ContactConstraint& c, float px, float py);
    void Resolve(ContactConstraint& c);
    // Four constraints against the still slot at once, each computed exactly as Resolve would.
    void ResolveBlock(StillBlock& block);
    // Reorders the constraints into waves of constraints that push no body in common.
    void InWaves();

    std::vector<SolverBody> bodies; // slot 0: the immovable stand-in for absent and sleeping bodies
    std::vector<ContactConstraint> constraints;
    std::vector<Contact*> members;               // the contacts of each constraint, side by side
    std::vector<int> groupOf;                    // scratch: a manifold's contact -> its constraint
    std::vector<int> lastWave, waveOf, waveNext; // scratch of InWaves
    std::vector<int> waveStart; // wave w: [2w] .. [2w + 1] against the still slot, .. [2w + 2] the others
    std::vector<ContactConstraint> inWaves;
    std::vector<StillBlock> blocks; // this step's, wave by wave
    std::vector<int> blockStart;    // wave w's blocks are blocks[blockStart[w]] .. [blockStart[w + 1]]
    unsigned step = 0;
};
