// The contact tests between two shapes, the box overlap test of the world builder and the ray
// tests of picking. Every contact normal points from the second shape towards the first, the
// direction the solver pushes the first.
#pragma once

#include "physics/Collision.h"

class BoundingSphere;
class OBB;

// Dispatches on the two shape types; result starts zeroed. A pair with an AABB never touches.
// With reverse, a contact also fills it with what Collide (b, a) finds, from the same work.
bool Collide(ContactResult& result, Collision* a, Collision* b, ContactResult* reverse = nullptr);

// In the x-y plane: separation along the in-plane axes of both boxes, contact points from the
// corners of the box whose face is deeper.
bool CollideBoxes(ContactResult& result, const OBB& a, const OBB& b, ContactResult* reverse = nullptr);
// Normal from the box towards the sphere. Stores the box's inverse world matrix.
bool CollideSphereBox(ContactResult& result, const BoundingSphere& sphere, OBB& box);
bool CollideSpheres(ContactResult& result, const BoundingSphere& a, const BoundingSphere& b);

// Full three-dimensional overlap of the two boxes shrunk to 80 %, for placing objects.
bool OverlapsOBB(const OBB& a, const OBB& b);
// distance: the entry parameter along the normalised ray in box space.
bool RayHitOBB(const OBB& box, const D3DXVECTOR3& origin, const D3DXVECTOR3& direction, float& distance);
bool RayHitSphere(const BoundingSphere& sphere, const D3DXVECTOR3& origin, const D3DXVECTOR3& direction,
                  float& distance);

// The corners of a box with those half extents, through world, in the fixed order
// (+,+,+), (-,+,+), (+,-,+), (-,-,+), (+,+,-), (-,+,-), (+,-,-), (-,-,-).
void BoxCorners(const D3DXVECTOR3& halfExtents, const D3DXMATRIX& world, D3DXVECTOR3 corners[8]);
