/*
 * Holds what the collision shapes share: links to the owner's parts, registration with the
 * collision manager, and the questions gameplay asks about contacts. A shape read from a file goes
 * through FindOwnerParts and then ConfigureAndRegister, while a clone goes through AdoptCopy.
 * Contact entries are plain pointers between shapes, so a shape that goes away must first be
 * removed from its partners' lists; Free and the destructor see to that.
 */
#include "physics/Collision.h"

#include "objects/GameObject.h"
#include "objects/InfoPrinter.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"
#include "physics/CollisionManager.h"
#include "physics/MergedAABB.h"
#include "physics/RigidBody.h"

#include <tinyxml2.h>

#include <cstring>

namespace
{
const D3DXCOLOR kTriggerColour(0.0f, 1.0f, 0.5f, 1.0f);

enum class Side
{
    Below,
    Above,
    Left,
    Right,
};

// The stored normal points from the other shape towards this one.
bool OnSide(const D3DXVECTOR3& n, Side side)
{
    // With (0, 1, 0) the other shape pushes this one up, so it lies Below; (-1, 0, 0) means Right.
    // The components are compared with their signs, not by size, so a slanted (-0.6, 0.8, 0)
    // answers to both Below and Right.
    switch (side)
    {
    case Side::Below:
        return n.y > n.x && n.y > n.z;
    case Side::Above:
        return n.y < n.x && n.y < n.z;
    case Side::Left:
        return n.x > n.y && n.x > n.z;
    case Side::Right:
        return n.x < n.y && n.x < n.z;
    }
    return false;
}

Collision* FirstOnSide(const std::vector<ContactEntry>& contacts, Side side, const Collision* except)
{
    // Takes the first match in list order, not the nearest or deepest. A null except excludes
    // nothing.
    for (const ContactEntry& entry : contacts)
        if (!entry.other->isTrigger && entry.other != except && OnSide(entry.normal, side))
            return entry.other;
    return nullptr;
}

float PositionX(const Collision* shape)
{
    return shape->transform ? shape->transform->position.x : 0.0f;
}
} // namespace

bool FindMeshBounds(const GameObject* owner, MeshBounds& out)
{
    // A renderable that does not implement IMeshBounds counts as having no mesh, and so does a
    // missing one, since casting null gives null.
    const auto* drawn = owner ? dynamic_cast<const IMeshBounds*>(owner->renderable.Base()) : nullptr;
    return drawn && drawn->GetMeshBounds(out);
}

const MeshBounds& UnitCubeBounds()
{
    // Built on the first call and shared from then on, so callers may keep its address.
    static const MeshBounds unit = []
    {
        MeshBounds bounds;
        bounds.boundingRadius = 0.8660254f; // the cube's corners lie on this sphere
        bounds.boxHalfExtents = D3DXVECTOR3(0.5f, 0.5f, 0.5f);
        return bounds;
    }();
    return unit;
}

Collision::Collision() = default;

Collision::~Collision()
{
    // Already detached; a second removal has nothing left to do.
    if (forgotten) return;
    // The manager can be gone before the last shapes are. The partners' lists must still be
    // cleared then, or they would keep a pointer to a destroyed shape.
    if (CollisionManager::Exists())
        CollisionManager::Instance()->RemoveCollider(this);
    else
        DropFromPartners();
}

void Collision::Initialize()
{
    // An owner with several shapes gets one merged box: the first shape adds it and the later ones
    // find it.
    if (owner && !owner->GetComponent<MergedAABB>())
        if (MergedAABB* merged = ComponentFactory::Instance()->CreateByType<MergedAABB>())
            owner->AddComponent(merged);
    if (isTrigger) debugColour = kTriggerColour;
}

void Collision::Update()
{
    // Rebuilt from the contacts each time, so an object that has left drops out by itself.
    restingObjects.clear();
    for (const ContactEntry& entry : contacts)
        if (!entry.other->isTrigger && OnSide(entry.normal, Side::Above)) restingObjects.push_back(entry);
}

void Collision::Free()
{
    CollisionManager::Instance()->RemoveCollider(this);
}

Collision* Collision::FindContactBelow() const
{
    return FirstOnSide(contacts, Side::Below, nullptr);
}
Collision* Collision::FindContactBelowExcept(const Collision* except) const
{
    return FirstOnSide(contacts, Side::Below, except);
}
Collision* Collision::FindContactAbove() const
{
    return FirstOnSide(contacts, Side::Above, nullptr);
}
Collision* Collision::FindContactLeft() const
{
    return FirstOnSide(contacts, Side::Left, nullptr);
}
Collision* Collision::FindContactLeftExcept(const Collision* except) const
{
    return FirstOnSide(contacts, Side::Left, except);
}
Collision* Collision::FindContactRight() const
{
    return FirstOnSide(contacts, Side::Right, nullptr);
}
Collision* Collision::FindContactRightExcept(const Collision* except) const
{
    return FirstOnSide(contacts, Side::Right, except);
}

Collision* Collision::FindContactLeftOf() const
{
    // Compares object positions instead of contact normals. For a trigger at x = 5, a shape at 3
    // is left and one at 8 is right, while one at exactly 5 is neither.
    if (!isTrigger) return nullptr;
    for (const ContactEntry& entry : contacts)
        if (!entry.other->isTrigger && PositionX(entry.other) < PositionX(this)) return entry.other;
    return nullptr;
}

Collision* Collision::FindContactRightOf() const
{
    if (!isTrigger) return nullptr;
    for (const ContactEntry& entry : contacts)
        if (!entry.other->isTrigger && PositionX(entry.other) > PositionX(this)) return entry.other;
    return nullptr;
}

void Collision::FindOwnerParts()
{
    // Has to run before the shape is configured, which takes position, scale and body from these
    // pointers. Without an owner both become null.
    transform = owner ? owner->transform.Get() : nullptr;
    rigidBody = owner ? owner->rigidBody.Get() : nullptr;
}

prop::Row<Collision> Collision::TriggerProperty()
{
    return prop::Bool("IsTrigger", "value", &Collision::isTrigger).FromFirstElement();
}

void Collision::ConfigureAndRegister()
{
    MeshBounds bounds;
    // May point at the local bounds, so Configure has to copy what it needs and must not keep the
    // pointer.
    const MeshBounds* size = FindMeshBounds(owner, bounds) ? &bounds : &UnitCubeBounds();
    const D3DXVECTOR3 position = transform ? transform->position : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    const D3DXVECTOR3 scale = transform ? transform->scale : D3DXVECTOR3(1.0f, 1.0f, 1.0f);
    Configure(size, position, scale);
    // Registered only after sizing, so the manager is never handed a shape without its dimensions.
    CollisionManager::Instance()->AddCollider(this);
}

void Collision::AdoptCopy(GameObject* newOwner)
{
    // The copied pointer still names the source's owner. It is cleared, not set to newOwner, which
    // serves here only to find the transform and body.
    owner = nullptr;
    // These entries belong to the source; the shapes they name hold no matching entry for the
    // copy.
    contacts.clear();
    restingObjects.clear();
    ignoreCollider = nullptr;
    transform = newOwner ? newOwner->transform.Get() : nullptr;
    rigidBody = newOwner ? newOwner->rigidBody.Get() : nullptr;
    // The copied index would otherwise point at the source's manifolds.
    manifoldStamp = 0;
    firstManifold = -1;
    CollisionManager::Instance()->AddCollider(this);
}

void Collision::SetBodyInertia(const D3DXMATRIX& inertia, D3DXMATRIX& localInverseInertia) const
{
    // D3DXMatrixInverse returns null for a matrix without an inverse; the body then keeps the
    // inertia it had.
    if (!rigidBody || !D3DXMatrixInverse(&localInverseInertia, nullptr, &inertia)) return;
    D3DXMATRIX rotation, inverseRotation;
    D3DXMatrixIdentity(&rotation);
    if (transform) rotation = transform->rotationMatrix;
    // A rotation that cannot be inverted falls back to identity on that side of the product.
    if (!D3DXMatrixInverse(&inverseRotation, nullptr, &rotation)) D3DXMatrixIdentity(&inverseRotation);
    D3DXMATRIX world;
    // Read left to right for row vectors: a world direction is turned into local space, multiplied
    // by the local inverse inertia and turned back. For equal values on all axes, as with a
    // sphere, a pure rotation cancels out.
    D3DXMatrixMultiply(&world, &inverseRotation, &localInverseInertia);
    D3DXMatrixMultiply(&world, &world, &rotation);
    // The rotation may carry the pivot's translation; the tensor maps directions only.
    world._41 = world._42 = world._43 = 0.0f;
    rigidBody->inverseInertia = world;
}

void Collision::PrintRule()
{
    InfoPrinter().AddInfoText("=============================", true);
}

void Collision::DropReferencesTo(const Collision* shape)
{
    // Works on this shape's side only; the lists of the other shape are not touched.
    const auto refersTo = [shape](const ContactEntry& entry) { return entry.other == shape; };
    std::erase_if(contacts, refersTo);
    std::erase_if(restingObjects, refersTo);
    if (ignoreCollider == shape) ignoreCollider = nullptr;
}

void Collision::DropFromPartners()
{
    // An entry naming this shape itself is passed over, because dropping it would erase from the
    // very list being walked.
    for (const ContactEntry& entry : contacts)
        if (entry.other != this) entry.other->DropReferencesTo(this);
    contacts.clear();
    restingObjects.clear();
    // Tells the destructor that the links are already gone.
    forgotten = true;
}
