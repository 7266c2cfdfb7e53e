#include "physics/PairTests.h"

#include "physics/BoundingSphere.h"
#include "physics/OBB.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

namespace
{
constexpr float kNoOverlapYet = 10000.0f;
constexpr float kCornerSlack = 0.01f; // corners this much shallower than the deepest still touch

float Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return D3DXVec3Dot(&a, &b);
}

struct Projection
{
    float min = FLT_MAX;
    float max = -FLT_MAX;
};

Projection Project(const D3DXVECTOR3 corners[8], const D3DXVECTOR3& axis)
{
    Projection p;
    for (int i = 0; i < 8; ++i)
    {
        const float d = Dot(corners[i], axis);
        p.min = std::min(p.min, d);
        p.max = std::max(p.max, d);
    }
    return p;
}

// Separating-axis bookkeeping shared by the box tests: the axis of least overlap, pointing from
// A towards B.
struct AxisSearch
{
    const D3DXVECTOR3* cornersA;
    const D3DXVECTOR3* cornersB;
    float bestOverlap = kNoOverlapYet;
    D3DXVECTOR3 bestAxis{0.0f, 0.0f, 0.0f};

    // False when the axis separates the boxes.
    bool Overlaps(const D3DXVECTOR3& axis)
    {
        const Projection a = Project(cornersA, axis), b = Project(cornersB, axis);
        const float lengthA = a.max - a.min, lengthB = b.max - b.min;
        const float span = std::max(a.max, b.max) - std::min(a.min, b.min);
        if (lengthA + lengthB < span) return false;
        const float overlap = lengthA + lengthB - span;
        if (overlap < bestOverlap)
        {
            bestOverlap = overlap;
            bestAxis = b.min < a.min ? -axis : axis;
        }
        return true;
    }
};

// The corners whose projection on axis lies within depth of the deepest; out holds their indices.
int DeepCorners(const D3DXVECTOR3 corners[8], const D3DXVECTOR3& axis, float depth, int out[8])
{
    float deepest = -FLT_MAX;
    for (int i = 0; i < 8; ++i)
        deepest = std::max(deepest, Dot(corners[i], axis));
    int count = 0;
    for (int i = 0; i < 8; ++i)
        if (Dot(corners[i], axis) > deepest - depth) out[count++] = i;
    return count;
}
} // namespace

void BoxCorners(const D3DXVECTOR3& h, const D3DXMATRIX& world, D3DXVECTOR3 corners[8])
{
    // A box's matrix has no projective part, so the corners are the centre plus signed axes.
    const D3DXVECTOR3 centre(world._41, world._42, world._43);
    const D3DXVECTOR3 x = h.x * D3DXVECTOR3(world._11, world._12, world._13);
    const D3DXVECTOR3 y = h.y * D3DXVECTOR3(world._21, world._22, world._23);
    const D3DXVECTOR3 z = h.z * D3DXVECTOR3(world._31, world._32, world._33);
    if (world._14 != 0.0f || world._24 != 0.0f || world._34 != 0.0f || world._44 != 1.0f)
    {
        const D3DXVECTOR3 local[8] = {
            {h.x, h.y, h.z},  {-h.x, h.y, h.z},  {h.x, -h.y, h.z},  {-h.x, -h.y, h.z},
            {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z},
        };
        for (int i = 0; i < 8; ++i)
            D3DXVec3TransformCoord(&corners[i], &local[i], &world);
        return;
    }
    for (int i = 0; i < 8; ++i)
        corners[i] = centre + (i & 1 ? -x : x) + (i & 2 ? -y : y) + (i & 4 ? -z : z);
}

bool Collide(ContactResult& result, Collision* a, Collision* b)
{
    const int typeA = a->GetShapeType(), typeB = b->GetShapeType();
    if (typeA == SHAPE_OBB && typeB == SHAPE_OBB)
        return CollideBoxes(result, *static_cast<OBB*>(a), *static_cast<OBB*>(b));
    if (typeA == SHAPE_SPHERE && typeB == SHAPE_OBB)
        return CollideSphereBox(result, *static_cast<BoundingSphere*>(a), *static_cast<OBB*>(b));
    if (typeA == SHAPE_OBB && typeB == SHAPE_SPHERE)
    {
        if (!CollideSphereBox(result, *static_cast<BoundingSphere*>(b), *static_cast<OBB*>(a))) return false;
        result.normal = -result.normal;
        return true;
    }
    if (typeA == SHAPE_SPHERE && typeB == SHAPE_SPHERE)
        return CollideSpheres(result, *static_cast<BoundingSphere*>(a), *static_cast<BoundingSphere*>(b));
    return false;
}

bool CollideBoxes(ContactResult& result, const OBB& a, const OBB& b)
{
    D3DXVECTOR3 cornersA[8], cornersB[8];
    a.GetCorners(cornersA);
    b.GetCorners(cornersB);

    // The in-plane axes only: no depth axis and no edge cross products.
    AxisSearch search{cornersA, cornersB};
    for (const D3DXVECTOR3* axis : {a.right, a.up, b.right, b.up})
        if (!search.Overlaps(*axis)) return false;
    if (D3DXVec3LengthSq(&search.bestAxis) < 0.000001f) return true;

    // Contact points: the deep corners of whichever box offers fewer; on a tie, A's.
    const float depth = search.bestOverlap + kCornerSlack;
    int deepA[8], deepB[8];
    const int countA = DeepCorners(cornersA, search.bestAxis, depth, deepA);
    const int countB = DeepCorners(cornersB, -search.bestAxis, depth, deepB);
    const bool useB = countB < countA;
    result.count = useB ? countB : countA;
    for (int i = 0; i < result.count; ++i)
    {
        const int corner = useB ? deepB[i] : deepA[i];
        result.points[i] = useB ? cornersB[corner] : cornersA[corner];
        result.features[i] = useB ? 8 + corner : corner;
    }
    result.penetration = search.bestOverlap;
    result.normal = -search.bestAxis;
    return true;
}

bool CollideSphereBox(ContactResult& result, const BoundingSphere& sphere, OBB& box)
{
    if (!D3DXMatrixInverse(&box.inverseWorldMatrix, nullptr, &box.worldMatrix)) return false;
    D3DXVECTOR3 c;
    D3DXVec3TransformCoord(&c, &sphere.worldCentre, &box.inverseWorldMatrix);
    const float r = sphere.radius;
    const D3DXVECTOR3& h = box.halfExtents;
    if (std::fabs(c.x) - r > h.x || std::fabs(c.y) - r > h.y || std::fabs(c.z) - r > h.z) return false;

    // The box point nearest the centre, in box space.
    const D3DXVECTOR3 q(std::clamp(c.x, -h.x, h.x), std::clamp(c.y, -h.y, h.y), std::clamp(c.z, -h.z, h.z));
    const D3DXVECTOR3 d = q - c;
    if (D3DXVec3LengthSq(&d) >= r * r) return false;

    D3DXVECTOR3 p;
    D3DXVec3TransformCoord(&p, &q, &box.worldMatrix);
    const D3DXVECTOR3 towardsSphere = sphere.worldCentre - p;
    D3DXVec3Normalize(&result.normal, &towardsSphere);
    result.points[0] = p;
    result.count = 1;
    result.penetration = r - D3DXVec3Length(&d);
    return true;
}

bool CollideSpheres(ContactResult& result, const BoundingSphere& a, const BoundingSphere& b)
{
    const D3DXVECTOR3 d = a.worldCentre - b.worldCentre;
    const float distance = D3DXVec3Length(&d);
    if (distance >= a.radius + b.radius) return false;
    D3DXVec3Normalize(&result.normal, &d);
    result.penetration = a.radius + b.radius - distance;
    result.points[0] = a.worldCentre + result.penetration * result.normal;
    result.count = 1;
    return true;
}

bool OverlapsOBB(const OBB& a, const OBB& b)
{
    D3DXVECTOR3 cornersA[8], cornersB[8];
    BoxCorners(0.8f * a.halfExtents, a.worldMatrix, cornersA);
    BoxCorners(0.8f * b.halfExtents, b.worldMatrix, cornersB);

    AxisSearch search{cornersA, cornersB};
    const D3DXVECTOR3* axesA[3] = {a.right, a.up, a.forward};
    const D3DXVECTOR3* axesB[3] = {b.right, b.up, b.forward};
    for (const D3DXVECTOR3* axis : axesA)
        if (!search.Overlaps(*axis)) return false;
    for (const D3DXVECTOR3* axis : axesB)
        if (!search.Overlaps(*axis)) return false;
    for (const D3DXVECTOR3* axisA : axesA)
        for (const D3DXVECTOR3* axisB : axesB)
        {
            D3DXVECTOR3 cross;
            D3DXVec3Cross(&cross, axisA, axisB);
            if (!search.Overlaps(cross)) return false;
        }
    return true;
}

bool RayHitOBB(const OBB& box, const D3DXVECTOR3& origin, const D3DXVECTOR3& direction, float& distance)
{
    D3DXMATRIX toBox;
    if (!D3DXMatrixInverse(&toBox, nullptr, &box.worldMatrix)) return false;
    D3DXVECTOR3 o, d;
    D3DXVec3TransformCoord(&o, &origin, &toBox);
    D3DXVec3TransformNormal(&d, &direction, &toBox);
    D3DXVec3Normalize(&d, &d);

    // Slabs on x, then y, then z.
    float entry = -FLT_MAX, exit = FLT_MAX;
    const float* h = &box.halfExtents.x;
    for (int i = 0; i < 3; ++i)
    {
        const float inverse = 1.0f / (&d.x)[i];
        float near = (-h[i] - (&o.x)[i]) * inverse;
        float far = (h[i] - (&o.x)[i]) * inverse;
        if (inverse < 0.0f) std::swap(near, far);
        entry = std::max(entry, near);
        exit = std::min(exit, far);
        if (exit < 0.0f || entry > exit) return false;
    }
    distance = entry;
    return true;
}

bool RayHitSphere(const BoundingSphere& sphere, const D3DXVECTOR3& origin, const D3DXVECTOR3& direction,
                  float& distance)
{
    const D3DXVECTOR3 m = origin - sphere.worldCentre;
    const float b = Dot(direction, m);
    const float directionSq = D3DXVec3LengthSq(&direction);
    const float discriminant = b * b - (D3DXVec3LengthSq(&m) - sphere.radius * sphere.radius) * directionSq;
    if (discriminant <= 0.0f) return false;
    // Along the ray in units of its direction; a sphere wholly behind the origin is no hit.
    const float root = std::sqrt(discriminant);
    const float entry = (-b - root) / directionSq, exit = (-b + root) / directionSq;
    if (exit < 0.0f) return false;
    distance = std::max(entry, 0.0f);
    return true;
}
