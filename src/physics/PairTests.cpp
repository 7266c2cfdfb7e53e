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

// count: 8, or 4 where the back corners lie straight behind the front ones and the axis is in the
// plane, so that corner i + 4 projects where corner i does (see Reach).
Projection Project(const D3DXVECTOR3 corners[8], const D3DXVECTOR3& axis, int count = 8)
{
    Projection p;
    for (int i = 0; i < count; ++i)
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
// count as for Project: with 4, the back corners follow the front ones they lie behind.
int DeepCorners(const D3DXVECTOR3 corners[8], const D3DXVECTOR3& axis, float depth, int out[8], int count = 8)
{
    float along[8];
    float deepest = -FLT_MAX;
    for (int i = 0; i < count; ++i)
    {
        along[i] = Dot(corners[i], axis);
        deepest = std::max(deepest, along[i]);
    }
    int found = 0;
    for (int i = 0; i < count; ++i)
        if (along[i] > deepest - depth) out[found++] = i;
    if (count == 8) return found;
    for (int k = 0, front = found; k < front; ++k)
        out[found++] = out[k] + 4;
    return found;
}

// How many of a box's corners an axis needs: a box not tilted in depth has its back corners
// (4 to 7) straight behind its front ones, so along an axis in the plane they project alike.
int Reach(const OBB& box, const D3DXVECTOR3& axis)
{
    return axis.z == 0.0f && box.FlatInDepth() ? 4 : 8;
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

bool Collide(ContactResult& result, Collision* a, Collision* b, ContactResult* reverse)
{
    const int typeA = a->GetShapeType(), typeB = b->GetShapeType();
    if (typeA == SHAPE_OBB && typeB == SHAPE_OBB)
        return CollideBoxes(result, *static_cast<OBB*>(a), *static_cast<OBB*>(b), reverse);
    // The sphere-box test serves both orders, the normal turned round for one.
    if (typeA == SHAPE_SPHERE && typeB == SHAPE_OBB)
    {
        if (!CollideSphereBox(result, *static_cast<BoundingSphere*>(a), *static_cast<OBB*>(b))) return false;
        if (reverse) *reverse = result, reverse->normal = -result.normal;
        return true;
    }
    if (typeA == SHAPE_OBB && typeB == SHAPE_SPHERE)
    {
        if (!CollideSphereBox(result, *static_cast<BoundingSphere*>(b), *static_cast<OBB*>(a))) return false;
        if (reverse) *reverse = result;
        result.normal = -result.normal;
        return true;
    }
    if (typeA == SHAPE_SPHERE && typeB == SHAPE_SPHERE)
    {
        const auto& sphereA = *static_cast<BoundingSphere*>(a);
        const auto& sphereB = *static_cast<BoundingSphere*>(b);
        if (!CollideSpheres(result, sphereA, sphereB)) return false;
        if (reverse) CollideSpheres(*reverse, sphereB, sphereA);
        return true;
    }
    return false;
}

namespace
{
// The axis search of one order of the pair, on projections taken once: first the first box's
// axes, then the second's; an axis points from the first box towards the second.
struct Separation
{
    float overlap = kNoOverlapYet;
    D3DXVECTOR3 axis{0.0f, 0.0f, 0.0f};
};

Separation Search(const Projection onFirst[4], const Projection onSecond[4], const D3DXVECTOR3* const axes[4],
                  const int order[4])
{
    Separation best;
    for (int k = 0; k < 4; ++k)
    {
        const int i = order[k];
        const Projection& a = onFirst[i];
        const Projection& b = onSecond[i];
        const float overlap = (a.max - a.min) + (b.max - b.min) - (std::max(a.max, b.max) - std::min(a.min, b.min));
        if (overlap < best.overlap)
        {
            best.overlap = overlap;
            best.axis = b.min < a.min ? -*axes[i] : *axes[i];
        }
    }
    return best;
}

// The contact points of one order: the deep corners of whichever box offers fewer; on a tie,
// the first's. deepFirst and deepSecond are the corners within reach along the axis and against it.
void TakeCorners(ContactResult& result, const Separation& found, const D3DXVECTOR3 first[8],
                 const D3DXVECTOR3 second[8], const int deepFirst[8], int countFirst, const int deepSecond[8],
                 int countSecond)
{
    const bool useSecond = countSecond < countFirst;
    result.count = useSecond ? countSecond : countFirst;
    for (int i = 0; i < result.count; ++i)
    {
        const int corner = useSecond ? deepSecond[i] : deepFirst[i];
        result.points[i] = useSecond ? second[corner] : first[corner];
        result.features[i] = useSecond ? 8 + corner : corner;
    }
    result.penetration = found.overlap;
    result.normal = -found.axis;
}

bool SameVector(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
} // namespace

bool CollideBoxes(ContactResult& result, const OBB& a, const OBB& b, ContactResult* reverse)
{
    const D3DXVECTOR3* cornersA = a.WorldCorners();
    const D3DXVECTOR3* cornersB = b.WorldCorners();

    // The in-plane axes only: no depth axis and no edge cross products. Each box is projected
    // once on each axis; the boxes' right axes are both the world x axis, and unturned boxes
    // share their up axes too.
    const D3DXVECTOR3* const axes[4] = {a.right, a.up, b.right, b.up};
    Projection onA[4], onB[4];
    for (int i = 0; i < 4; ++i)
    {
        const int same = i >= 2 && SameVector(*axes[i], *axes[i - 2]) ? i - 2 : -1;
        onA[i] = same >= 0 ? onA[same] : Project(cornersA, *axes[i], Reach(a, *axes[i]));
        onB[i] = same >= 0 ? onB[same] : Project(cornersB, *axes[i], Reach(b, *axes[i]));
        const float span = std::max(onA[i].max, onB[i].max) - std::min(onA[i].min, onB[i].min);
        if ((onA[i].max - onA[i].min) + (onB[i].max - onB[i].min) < span) return false;
    }

    static constexpr int forwardOrder[4] = {0, 1, 2, 3};
    const Separation found = Search(onA, onB, axes, forwardOrder);
    const bool pointless = D3DXVec3LengthSq(&found.axis) < 0.000001f;
    int deepA[8], deepB[8], countA = 0, countB = 0;
    if (!pointless)
    {
        const float depth = found.overlap + kCornerSlack;
        countA = DeepCorners(cornersA, found.axis, depth, deepA, Reach(a, found.axis));
        countB = DeepCorners(cornersB, -found.axis, depth, deepB, Reach(b, found.axis));
        TakeCorners(result, found, cornersA, cornersB, deepA, countA, deepB, countB);
    }
    if (!reverse) return true;

    // The same pair seen from B: B's axes first, the axis pointing from B towards A.
    static constexpr int reverseOrder[4] = {2, 3, 0, 1};
    const Separation back = Search(onB, onA, axes, reverseOrder);
    if (D3DXVec3LengthSq(&back.axis) < 0.000001f) return true;
    if (pointless || back.overlap != found.overlap || !SameVector(back.axis, -found.axis))
    {
        const float depth = back.overlap + kCornerSlack;
        countA = DeepCorners(cornersA, -back.axis, depth, deepA, Reach(a, back.axis));
        countB = DeepCorners(cornersB, back.axis, depth, deepB, Reach(b, back.axis));
    }
    TakeCorners(*reverse, back, cornersB, cornersA, deepB, countB, deepA, countA);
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
