#include "gameplay/Throw.h"

#include "audio/SoundSystem.h"
#include "core/StateDump.h"
#include "gameplay/AbleToPickUp.h"
#include "gameplay/Jump.h"
#include "gameplay/PlayerAI.h"
#include "gameplay/PlayerInput.h"
#include "gameplay/Run.h"
#include "gameplay/ZarudCombo.h"
#include "graphics/Renderable.h"
#include "graphics/SkinnedMesh.h"
#include "objects/InfoPrinter.h"
#include "objects/PropertyTable.h"
#include "objects/Transform.h"
#include "physics/BoundingSphere.h"
#include "physics/OBB.h"
#include "physics/RigidBody.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr std::uint32_t kRotationLocks = FREEZE_ROT_X | FREEZE_ROT_Y | FREEZE_ROT_Z;

bool Liftable(const Collision* shape)
{
    return shape && !shape->isTrigger && shape->owner && shape->owner->rigidBody &&
           shape->owner->GetComponent<AbleToPickUp>();
}

// A contact on one of the given sides that is neither absent nor a part of the carrier.
bool InTheWay(const Collision* contact, const GameObject* carrier)
{
    return contact && contact->owner != carrier;
}

PlayerAI* HeldCharacter(const GameObject* object)
{
    return object ? object->GetComponent<PlayerAI>() : nullptr;
}
} // namespace

const PropertyTable<Throw>& Throw::Properties()
{
    static const PropertyTable<Throw> table{"Throw",
                                            {
                                                prop::Vector("Direction", &Throw::throwDirection),
                                            }};
    return table;
}

void Throw::Deserialize(const tinyxml2::XMLElement* first)
{
    Properties().Read(*this, first);
}

void Throw::Serialize(tinyxml2::XMLElement*& element)
{
    Properties().Write(*this, element);
}

void Throw::Initialize()
{
    playerInput = Sibling<PlayerInput>();
    transform = owner ? owner->transform.Get() : nullptr;
    renderable = owner ? owner->renderable.Get() : nullptr;
    rigidBody = owner ? owner->rigidBody.Get() : nullptr;
    obb = FindOwnerOBB();
    sphere = owner ? owner->colliders.Find<BoundingSphere>() : nullptr;
    run = Sibling<Run>();
    jump = Sibling<Jump>();
    carriedObject = nullptr;
    carriedBody = nullptr;
    carriedCollider = nullptr;
    carrying = lifting = liftRequest = requestUnseen = false;
    blockedFrames = 0;
}

void Throw::Free()
{
    // The carried object may outlive this one (a level restart frees objects one by one).
    carriedObject = nullptr;
    carriedBody = nullptr;
    carriedCollider = nullptr;
}

void Throw::RequestLift()
{
    liftRequest = true;
    requestUnseen = true;
}

void Throw::ClearLiftRequest()
{
    // The pad asks after this update has run; its request waits for the next one.
    if (!requestUnseen) liftRequest = false;
}

void Throw::Update()
{
    requestUnseen = false;
    if (!transform || !obb) return;

    // 1. Empty-handed or still lifting.
    if (!carriedObject || lifting)
    {
        TryLift();
        if (lifting) LiftStep();
        return;
    }
    // 2. A second request throws.
    if (liftRequest)
    {
        DoThrow();
        return;
    }
    // 3. Carried: held on top of the head unless something pushes it off; a held character's own
    // run or jump does not carry it away between two of these updates.
    if (CheckDrop()) return;
    carrying = true;
    const D3DXVECTOR3& at = transform->position;
    carriedObject->transform->position = D3DXVECTOR3(at.x, at.y + Height(), at.z);
    if (carriedBody) StopMoving(carriedBody);
}

float Throw::Height() const
{
    return 2.0f * obb->halfExtents.y;
}

Collision* Throw::LiftableBeside(bool right) const
{
    // Not simply the first shape on that side: the ground's centre is as often beside the
    // character as the crate is.
    if (!sphere || !sphere->isTrigger) return nullptr;
    const float x = transform->position.x;
    for (const ContactEntry& entry : sphere->contacts)
    {
        const Collision* other = entry.other;
        if (!Liftable(other) || !other->owner->transform) continue;
        const float otherX = other->owner->transform->position.x;
        if (right ? otherX > x : otherX < x) return entry.other;
    }
    return nullptr;
}

void Throw::TryLift()
{
    // 1. Only standing, with no jump about to start, and not while the object is in the air.
    if (jump && jump->jumpRequested) return;
    if (!obb->FindContactBelow()) return;
    if (carriedCollider && !carriedCollider->FindContactBelow()) return;

    // 2, 3. What rests on the head, else what stands beside on the facing side.
    Collision* target = obb->FindContactAbove();
    if (!Liftable(target))
    {
        if (!run || (run->facing != Run::FACING_LEFT && run->facing != Run::FACING_RIGHT)) return;
        target = LiftableBeside(run->facing == Run::FACING_RIGHT);
        if (!target) return;
    }

    // 4. A character cannot lift what it stands on.
    if (liftRequest && !carriedObject &&
        (target == obb->FindContactAbove() || target != obb->FindContactBelow()))
    {
        StartLift(target);
        return;
    }
    // 5.
    liftRequest = false;
}

void Throw::StopMoving(RigidBody* body) const
{
    body->linearVelocity = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    body->Wake();
}

void Throw::PlayLiftAnimation()
{
    SkinnedMesh* mesh = Animator();
    if (!mesh || !mesh->controller) return;
    mesh->playMode = PLAY_ONCE;
    mesh->SetAnimationDirect(mesh->AnimationIndex("Player_LiftIdle"), 1.6f);
    mesh->controller->SetTrackPosition(mesh->currentTrack, 0.0);
}

void Throw::StartLift(Collision* target)
{
    // 1.
    carriedObject = target->owner;
    carriedBody = carriedObject->rigidBody;
    carriedCollider = target;

    // 2. Something already on the head is taken as it is.
    if (target->FindContactBelow() == obb)
    {
        lifting = false;
        target->isTrigger = true;
    }
    else
    {
        lifting = true;
    }

    // 3 to 5.
    carriedBody->affectedByGravity = false;
    PlayEffect("Lift");
    carriedCollider->ignoreCollider = obb;
    StopMoving(carriedBody);
    carriedFreezeFlags = carriedBody->freezeFlags;
    carriedBody->freezeFlags |= kRotationLocks;
    if (rigidBody) ownFreezeFlags = rigidBody->freezeFlags;

    // 6.
    const D3DXVECTOR3& from = transform->position;
    liftStartPosition = carriedObject->transform->position;
    const float dx = liftStartPosition.x - from.x;
    liftAxis = D3DXVECTOR3(dx > 0.0f ? 1.0f : (dx < 0.0f ? -1.0f : 0.0f), 0.0f, 0.0f);
    liftDistance = std::fabs(dx);

    // 7, 8.
    PlayLiftAnimation();
    if (PlayerAI* held = HeldCharacter(carriedObject)) held->idleRequested = true;
    liftRequest = false;
}

void Throw::LiftStep()
{
    Transform* carried = carriedObject ? carriedObject->transform.Get() : nullptr;
    if (!carried || !carriedBody) return;

    // 1. How far up and across the object has come.
    const D3DXVECTOR3& own = transform->position;
    const float h = Height();
    const float rise = std::max(carried->position.y - own.y, 0.0f) / h;
    // Straight above the lifter from the start, there is nothing to cross.
    const float across = liftDistance > 0.0f ? std::fabs(carried->position.x - own.x) / liftDistance : 0.0f;
    const float up = std::max(own.y + h - carried->position.y, 0.0f);

    // 2.
    carriedBody->linearVelocity.x = -liftAxis.x * liftPull * rise * across;
    carriedBody->linearVelocity.y = up * liftRaise;
    carriedBody->Wake();

    // 3. The lifter stands still while the object moves; once it has come to rest it is on the head.
    if (D3DXVec3Length(&carriedBody->linearVelocity) > liftDoneSpeed)
    {
        if (rigidBody) rigidBody->freezeFlags |= FREEZE_POS_X | FREEZE_POS_Y;
    }
    else
    {
        if (rigidBody) rigidBody->freezeFlags = ownFreezeFlags;
        StopMoving(carriedBody);
        carriedCollider->isTrigger = true;
        lifting = false;
        return;
    }

    // 4. Something in the object's way ends the lift.
    const Collision* left = carriedCollider->FindContactLeftExcept(obb);
    const Collision* right = carriedCollider->FindContactRightExcept(obb);
    const Collision* below = carriedCollider->FindContactBelow();
    const Collision* above = carriedCollider->FindContactAbove();
    const bool blocked = (above && !left && !right) || (liftAxis.x > 0.0f && left && !below) ||
                         (liftAxis.x < 0.0f && right && !below);
    if (!blocked) return;
    StopMoving(carriedBody);
    if (HeldCharacter(carriedObject)) carried->position = liftStartPosition;
    Release();
}

bool Throw::CheckDrop()
{
    if (liftRequest) return false;
    const Collision* c = carriedCollider;
    if (!InTheWay(c->FindContactAbove(), owner) && !InTheWay(c->FindContactLeftExcept(obb), owner) &&
        !InTheWay(c->FindContactRightExcept(obb), owner) && !InTheWay(c->FindContactBelowExcept(obb), owner))
    {
        blockedFrames = 0;
        return false;
    }
    if (++blockedFrames < dropFrames) return false;
    // Knocked off by something at one side, it tips off the back of the head, away from what
    // knocked it: left there, its weight would pin the carrier against the wall.
    const bool fromLeft = InTheWay(c->FindContactLeftExcept(obb), owner);
    const bool fromRight = InTheWay(c->FindContactRightExcept(obb), owner);
    RigidBody* body = carriedBody;
    Release();
    if (body && fromLeft != fromRight) TipOff(body, fromRight ? -1.0f : 1.0f, tipOffRise);
    blockedFrames = 0;
    return true;
}

void Throw::DoThrow()
{
    PlayEffect("Throw");
    D3DXVECTOR3 velocity = throwDirection;
    if (run && run->facing == Run::FACING_LEFT) velocity.x = -velocity.x;
    if (carriedBody)
    {
        carriedBody->linearVelocity = velocity;
        carriedBody->Wake();
    }
    if (PlayerAI* held = HeldCharacter(carriedObject)) held->idleRequested = false;
    if (ZarudCombo* combo = carriedObject->GetComponent<ZarudCombo>()) combo->thrown = true;
    if (AbleToPickUp* liftable = carriedObject->GetComponent<AbleToPickUp>()) liftable->thrown = true;
    Release();
}

void Throw::PlayIdleAfterRelease()
{
    if (SkinnedMesh* mesh = Animator()) mesh->ForceAnimation("Player_Idle", 1.0f, 0.5f, 0.5f, 0.5f);
}

void Throw::Release()
{
    PlayIdleAfterRelease();
    if (carriedBody)
    {
        carriedBody->affectedByGravity = true;
        carriedBody->freezeFlags = carriedFreezeFlags;
    }
    if (PlayerAI* held = HeldCharacter(carriedObject)) held->idleRequested = false;
    if (rigidBody) rigidBody->freezeFlags = ownFreezeFlags;
    if (carriedCollider)
    {
        carriedCollider->ignoreCollider = nullptr;
        carriedCollider->isTrigger = false;
    }
    carriedObject = nullptr;
    carriedBody = nullptr;
    carriedCollider = nullptr;
    carrying = lifting = false;
}

void Throw::PrintDebugInfo()
{
    PrintHeader();
    IInfoPrinter& printer = InfoPrinter();
    Properties().Print(*this, printer);
    printer.AddInfoBool("Carrying  : ", carrying, true);
    printer.AddInfoBool("Lifting   : ", lifting, true);
}

Component* Throw::Clone(GameObject* newOwner)
{
    (void)newOwner;
    Throw* copy = NewCopy<Throw>();
    if (copy) Properties().Copy(*this, *copy);
    return copy;
}

void Throw::DumpFields(JsonWriter& json) const
{
    json.BeginObject("Throw");
    json.Field("carrying", carrying);
    json.Field("lifting", lifting);
    json.Field("liftRequest", liftRequest);
    json.Field("blockedFrames", static_cast<int>(blockedFrames));
    if (carriedObject)
        json.Field("carriedObject", carriedObject->name);
    else
    {
        json.Key("carriedObject");
        json.Null();
    }
    json.Vec3("throwDirection", throwDirection.x, throwDirection.y, throwDirection.z);
    json.EndObject();
}
