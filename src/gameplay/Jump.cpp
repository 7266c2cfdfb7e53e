/*
 * Decides whether the character stands, and turns a jump request into the right kind of jump. The
 * collision callbacks keep grounded and groundCollider current and open a short grace when a
 * landing bounces. Update relies on that state: it first settles landing or falling, then carries
 * out the request through DoJump, and last hands grounded on to Floating. On the ground or in the
 * grace a request sets the upward speed; in the air it goes to DoubleJump and Floating, whichever
 * the character has.
 */
#include "gameplay/Jump.h"

#include "audio/SoundSystem.h"
#include "core/StateDump.h"
#include "gameplay/DoubleJump.h"
#include "gameplay/Floating.h"
#include "gameplay/PlayerAI.h"
#include "gameplay/PlayerIdentifier.h"
#include "gameplay/Run.h"
#include "gameplay/Throw.h"
#include "graphics/Renderable.h"
#include "graphics/SkinnedMesh.h"
#include "objects/InfoPrinter.h"
#include "objects/PropertyTable.h"
#include "physics/OBB.h"
#include "physics/RigidBody.h"

#include <cmath>

namespace
{
bool HasBody(const Collision* shape)
{
    return shape && shape->owner && shape->owner->rigidBody;
}
} // namespace

const PropertyTable<Jump>& Jump::Properties()
{
    static const PropertyTable<Jump> table{"Jump",
                                           {
                                               prop::Float("JumpForce", "force", &Jump::jumpForce),
                                           }};
    return table;
}

void Jump::Initialize()
{
    transform = owner ? owner->transform.Get() : nullptr;
    renderable = owner ? owner->renderable.Get() : nullptr;
    rigidBody = owner ? owner->rigidBody.Get() : nullptr;
    playerIdentifier = Sibling<PlayerIdentifier>();
    obb = FindOwnerOBB();
    doubleJump = Sibling<DoubleJump>();
    floating = Sibling<Floating>();
    run = Sibling<Run>();
    playerAI = Sibling<PlayerAI>();
    lift = Sibling<ILiftRequests>();
    groundCollider = nullptr;
    // grounded can be true here while groundCollider is still null. The next Enter or Stay of the
    // ground shape fills it in, and from then on its Exit can clear grounded.
    grounded = obb && obb->FindContactBelow();
}

void Jump::TakeGround(Collision* other)
{
    // Walls and ceilings also report collisions; only the contact below counts as ground. Stay
    // calls this as well as Enter, so when one of two touching floor shapes is left, the other
    // takes over.
    if (!obb || other != obb->FindContactBelow()) return;
    groundCollider = other;
    grounded = true;
}

void Jump::OnCollisionEnter(Collision* other)
{
    TakeGround(other);
}

void Jump::OnCollisionStay(Collision* other)
{
    TakeGround(other);
}

void Jump::OnCollisionExit(Collision* other)
{
    // Losing a wall, or a floor that has already been replaced as ground, does not lift the
    // character off.
    if (other != groundCollider) return;
    groundCollider = nullptr;
    grounded = false;
    // Lifted off slowly with no jump of its own: the landing's rebound (the solver pushing the
    // overlap of a hard landing out), not a leap.
    if (rigidBody && transform && rigidBody->linearVelocity.y > 0.0f &&
        rigidBody->linearVelocity.y < reboundSpeed)
    {
        // Leaving the ground at a rising speed of 50 opens the grace, while a jump leaving at 300
        // is above reboundSpeed and does not.
        reboundFrames = reboundGrace;
        reboundFrom = transform->position.y;
    }
}

bool Jump::Rebounding() const
{
    // The height is checked both ways, so dropping more than 4 below the point of leaving, as off
    // a ledge, ends the rebound too.
    return reboundFrames > 0 && transform && std::fabs(transform->position.y - reboundFrom) <= reboundHeight;
}

bool Jump::LandingBlocked()
{
    // A float plays its own animation; forcing the landing over it every frame would hide it.
    if (floating && floating->floating) return true;
    // With a PlayerAI its idle request decides and run is not consulted; without one, pushing
    // decides.
    if (playerAI ? playerAI->idleRequested : (run && run->pushing)) return true;
    if (obb)
    {
        const Collision* left = obb->FindContactLeft();
        const Collision* right = obb->FindContactRight();
        // Squeezed against another body: the landing pose would play against a wall of them.
        const int pressedPlayer = playerAI ? 1 : 0;
        // For the player whose number matches, 1 with a PlayerAI and 0 without, a body on one side
        // is enough; for others it takes one on both sides.
        if (playerIdentifier && playerIdentifier->playerNumber == pressedPlayer &&
            (HasBody(left) || HasBody(right)))
            return true;
        if (HasBody(left) && HasBody(right)) return true;
    }
    SkinnedMesh* mesh = Animator();
    return mesh && mesh->IsAnimationPlaying("Player_Idle");
}

void Jump::Update()
{
    // The count drops only after DoJump, so a grace of 20 covers 20 updates, as long as the height
    // stays in range.
    if (grounded || !Rebounding()) reboundFrames = 0;
    if (grounded)
    {
        if (rigidBody) rigidBody->dragCoeffX = 0.0f;
        // These run before DoJump on each grounded update, so a float toggle still pending at
        // touchdown is dropped, not carried into the next jump.
        if (doubleJump) doubleJump->Rearm();
        if (floating) floating->Land();
    }
    else if (rigidBody && renderable && rigidBody->linearVelocity.y < 0.0f && !LandingBlocked())
    {
        if (SkinnedMesh* mesh = Animator())
        {
            if (Carries(lift) && floating && !floating->floatToggleRequested)
                mesh->ForceAnimation("Player_LiftLand", 1.2f, 1.0f, 0.5f, 0.5f);
            else
                mesh->ForceAnimation("Player_Landing", 1.2f, 1.0f, 1.2f, 0.5f);
        }
    }

    DoJump(jumpForce, jumpRequested);
    if (reboundFrames > 0) --reboundFrames;
    // Copied last, so Floating sees the value this update worked with.
    if (floating) floating->grounded = grounded;
}

void Jump::DoJump(float force, bool& request)
{
    if (!request) return;
    // Cleared before anything is tried: a press in the air that leads to nothing is not saved up
    // for the landing.
    request = false;

    // A press during a landing's rebound is the jump the player meant, not a double jump or float.
    if (grounded || Rebounding())
    {
        // Ends the grace, or a second press just after take-off, still within 4 units, would count
        // as another ground jump.
        reboundFrames = 0;
        if (rigidBody)
        {
            rigidBody->Wake();
            // Wipes out the old vertical speed so that each ground jump rises alike: at -120 with
            // a force of 300 the result is 300, not 180.
            rigidBody->linearVelocity.y = 0.0f;
            rigidBody->linearVelocity.y += force;
        }
        // A crate come down on the head goes up faster than the jump and off the back.
        if (RigidBody* load = LoadOnHead())
            TipOff(load, run && run->facing == Run::FACING_LEFT ? 1.0f : -1.0f, force + Throw::tipOffRise);
        PlayEffect("Jump");
        if (SkinnedMesh* mesh = Animator())
            mesh->PlayAnimationOnce(Carries(lift) ? "Player_LiftJump" : "Player_Jump", 0.5f, 0.5f, 0.5f,
                                    0.5f);
        return;
    }

    // The two checks are independent, so a character with both components gets both from one
    // press.
    if (doubleJump && !doubleJump->doubleJumpUsed)
    {
        PlayEffect("Jump");
        doubleJump->SetDoubleJump(true);
    }
    // The same call opens and closes the float, because Floating flips its state at its next
    // update. While a toggle is pending, further presses are ignored.
    if (floating && !floating->floatToggleRequested)
    {
        PlayEffect("Ridaz_Float");
        floating->SetFloating(true);
    }
}

void Jump::PrintDebugInfo()
{
    PrintHeader();
    Properties().Print(*this, InfoPrinter());
    InfoPrinter().AddInfoBool("Grounded  : ", grounded, true);
}

void Jump::DumpFields(JsonWriter& json) const
{
    json.BeginObject("Jump");
    json.Field("grounded", grounded);
    json.Field("jumpRequested", jumpRequested);
    json.Field("rebounding", Rebounding());
    json.Field("jumpForce", static_cast<double>(jumpForce));
    json.EndObject();
}
