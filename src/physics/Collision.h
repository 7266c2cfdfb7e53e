// The base of every collision shape: trigger and collidable flags, the world centre, the links
// to the owner's body and transform, the broad-phase box, and the contact lists that gameplay
// reads to learn what its object touches and from which side.
#pragma once

#include "objects/Component.h"
#include "objects/MeshBounds.h"
#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <vector>

class Collision;
class RigidBody;
class Transform;
namespace prop
{
template <typename T> struct Row;
}

enum ShapeType : int
{
    SHAPE_OBB = 0,
    SHAPE_SPHERE = 1,
    SHAPE_AABB = 2,
};

// Another shape touching this one. normal points from the other shape towards this one, as it
// was on the first frame of the contact.
struct ContactEntry
{
    Collision* other = nullptr;
    D3DXVECTOR3 normal{0.0f, 0.0f, 0.0f};
};

// What a pair test finds. normal points from the second shape towards the first.
struct ContactResult
{
    static constexpr int maxPoints = 8;
    D3DXVECTOR3 points[maxPoints];
    int features[maxPoints] = {}; // which corner made each point, to recognise it next frame
    D3DXVECTOR3 normal{0.0f, 0.0f, 0.0f};
    int count = 0;
    float penetration = 0.0f;
};

// The bounds of the owner's renderable mesh; false when it has none or the mesh has no geometry.
bool FindMeshBounds(const GameObject* owner, MeshBounds& out);
// What a shape of an object without a mesh is sized from: a unit cube about the origin.
const MeshBounds& UnitCubeBounds();

class Collision : public Component
{
  public:
    ~Collision() override;

    ComponentKind Kind() const override { return ComponentKind::Collider; }
    // Gives the owner its merged broad-phase box; triggers take the trigger colour.
    void Initialize() override;
    // The shapes do their own work first, then call this to rebuild restingObjects.
    void Update() override;
    // Leaves the collision manager; no other shape keeps a reference to this one.
    void Free() override;

    virtual int GetShapeType() const = 0;
    virtual void DebugDraw() = 0;
    virtual void UpdateBounds() {}
    // Sizes the shape from the owner's mesh bounds (never null: see UnitCubeBounds), position and scale.
    virtual void Configure(const MeshBounds* bounds, const D3DXVECTOR3& position,
                           const D3DXVECTOR3& scale) = 0;

    // The first non-trigger shape in contact on that side, or nullptr. Strict comparisons on the
    // stored normal: a diagonal contact is on no side.
    Collision* FindContactBelow() const;
    Collision* FindContactBelowExcept(const Collision* except) const;
    Collision* FindContactAbove() const;
    Collision* FindContactLeft() const;
    Collision* FindContactLeftExcept(const Collision* except) const;
    Collision* FindContactRight() const;
    Collision* FindContactRightExcept(const Collision* except) const;
    // Triggers only: a touching shape whose object stands left / right of this one's.
    Collision* FindContactLeftOf() const;
    Collision* FindContactRightOf() const;

    // What the narrow phase's pair filter reads of every pair, side by side after the owner.
    bool collidable = true;              // "InGameCollidable"; false: the narrow phase skips it
    bool isTrigger = false;              // callbacks only, never impulses
    RigidBody* rigidBody = nullptr;      // the owner's, cached when the properties are read
    Collision* ignoreCollider = nullptr; // never tested against this one

    D3DXVECTOR3 localOffset{0.0f, 0.0f, 0.0f}; // shape centre relative to the owner
    D3DXVECTOR3 worldCentre{0.0f, 0.0f, 0.0f}; // lever-arm origin of the contact impulses
    Transform* transform = nullptr;
    D3DXCOLOR debugColour{1.0f, 1.0f, 0.0f, 1.0f};
    D3DXVECTOR3 boundsMin{0.0f, 0.0f, 0.0f}; // broad-phase box, flat in z
    D3DXVECTOR3 boundsMax{0.0f, 0.0f, 0.0f};
    std::vector<ContactEntry> contacts;       // one entry per shape in contact
    std::vector<ContactEntry> restingObjects; // the contacts lying on top of this shape

  protected:
    Collision();
    Collision(const Collision&) = default;
    Collision& operator=(const Collision&) = default;

    // The start of every shape's Deserialize: caches the owner's transform and body.
    void FindOwnerParts();
    // The first row of every shape's property table: "IsTrigger", written first. It is read from
    // the first property element, whatever that one is called.
    static prop::Row<Collision> TriggerProperty();
    // The end of it: sizes the shape from the owner's mesh and registers it.
    void ConfigureAndRegister();
    // A copy made by Clone starts with no contacts and refers to its new owner; it is registered.
    void AdoptCopy(GameObject* newOwner);
    // The owner's body turns with localInverseInertia, the inverse of inertia (diagonal, w = 1);
    // stays zero when inertia has no inverse.
    void SetBodyInertia(const D3DXMATRIX& inertia, D3DXMATRIX& localInverseInertia) const;
    // The block framing of the information printer.
    static void PrintRule();

  private:
    friend class CollisionManager;
    // Forgets every reference to shape: contact entries, resting entries, the ignored shape.
    void DropReferencesTo(const Collision* shape);
    // Every shape in contact forgets this one; then this one's lists are emptied.
    void DropFromPartners();

    unsigned manifoldStamp = 0;    // the narrow phase whose manifolds firstManifold indexes
    int firstManifold = -1;        // this frame's first manifold with this shape as A
    int lastFirstManifold = -1;    // the same in the frame before
    std::size_t contactCursor = 0; // where the collision manager's last search of contacts ended
    bool forgotten = false;        // already taken out of the collision manager
};
