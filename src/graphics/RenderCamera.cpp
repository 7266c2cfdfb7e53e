/*
 * Decides what a camera can see by testing bounding shapes against six inward-facing planes.
 * UpdateFrustum derives the planes from the view and projection and stores them; the tests read
 * only the stored planes, so it must run again after either matrix changes. A shape is rejected
 * only when it lies wholly behind a single plane, so one near a corner of the frustum can pass
 * while still outside it.
 */
#include "graphics/RenderCamera.h"

#include "objects/Transform.h"

#include <algorithm>
#include <cmath>

void RenderCamera::UpdateFrustum()
{
    D3DXMATRIX m;
    D3DXMatrixMultiply(&m, &view, &projection);
    // Column i of the combined matrix.
    const auto column = [&m](int i) { return D3DXPLANE(m.m[0][i], m.m[1][i], m.m[2][i], m.m[3][i]); };
    const auto add = [](const D3DXPLANE& p, const D3DXPLANE& q, float s)
    { return D3DXPLANE(p.a + s * q.a, p.b + s * q.b, p.c + s * q.c, p.d + s * q.d); };
    // With row vectors, a point's clip x, y, z and w are its dot products with c1 to c4. The top
    // limit y <= w therefore becomes the plane c4 - c2, and the near limit, z >= 0 in Direct3D, is
    // c3 alone.
    const D3DXPLANE c1 = column(0), c2 = column(1), c3 = column(2), c4 = column(3);
    frustum[0] = add(c4, c2, -1.0f); // top
    frustum[1] = add(c4, c2, 1.0f);  // bottom
    frustum[2] = add(c4, c1, 1.0f);  // left
    frustum[3] = add(c4, c1, -1.0f); // right
    frustum[4] = c3;                 // near
    frustum[5] = add(c4, c3, -1.0f); // far
    // Unit normals turn plane distances into real lengths that can be compared with a radius.
    for (D3DXPLANE& plane : frustum)
        D3DXPlaneNormalize(&plane, &plane);
}

bool RenderCamera::SphereInFrustum(const D3DXVECTOR3& centre, float radius) const
{
    // A centre 3 behind a plane with radius 2 gives -1 and is rejected; with radius 3 it gives 0
    // and is kept.
    for (const D3DXPLANE& plane : frustum)
        if (D3DXPlaneDotCoord(&plane, &centre) + radius < 0.0f) return false;
    return true;
}

bool RenderCamera::SweptSphereInFrustum(const D3DXVECTOR3& centre, float radius, const D3DXVECTOR3& sweep) const
{
    for (const D3DXPLANE& plane : frustum)
    {
        const float start = D3DXPlaneDotCoord(&plane, &centre);
        // The sweep is an offset, so the plane's d is left out. Distance changes evenly along the
        // path, so the larger of the two ends is the furthest the sphere gets inside.
        const float end = start + plane.a * sweep.x + plane.b * sweep.y + plane.c * sweep.z;
        if (std::max(start, end) + radius < 0.0f) return false;
    }
    return true;
}

bool RenderCamera::BoxInFrustum(const D3DXMATRIX& world, const D3DXVECTOR3& centre,
                                const D3DXVECTOR3& halfSides) const
{
    D3DXVECTOR3 middle;
    D3DXVec3TransformCoord(&middle, &centre, &world);
    // The rows of the world matrix are the box's axes in world space, with its scale included.
    const D3DXVECTOR3 sides[3] = {D3DXVECTOR3(world._11, world._12, world._13) * halfSides.x,
                                  D3DXVECTOR3(world._21, world._22, world._23) * halfSides.y,
                                  D3DXVECTOR3(world._31, world._32, world._33) * halfSides.z};
    for (const D3DXPLANE& plane : frustum)
    {
        const D3DXVECTOR3 normal(plane.a, plane.b, plane.c);
        // Sums how far the half sides extend along the normal, whatever their signs: an unrotated
        // box with half sides (1, 2, 3) reaches 2 towards a plane facing along y.
        float reach = 0.0f;
        for (const D3DXVECTOR3& side : sides)
            reach += std::fabs(D3DXVec3Dot(&normal, &side));
        if (D3DXPlaneDotCoord(&plane, &middle) + reach < 0.0f) return false;
    }
    return true;
}

D3DXVECTOR3 RenderCamera::EyePosition() const
{
    return cameraTransform ? cameraTransform->position : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
}
