// What the frame pipeline needs of a camera: its view and projection, its eye position and the
// six frustum planes it culls against. The camera component builds on it.
#pragma once

#include "platform/math/D3DXMath.h"

class Transform;

class RenderCamera
{
  public:
    virtual ~RenderCamera() = default;

    // The six planes from view x projection, normalised, pointing inwards.
    void UpdateFrustum();
    // False as soon as the sphere lies wholly behind one plane.
    bool SphereInFrustum(const D3DXVECTOR3& centre, float radius) const;
    // The same for the sphere moved from centre to centre + sweep: false when it stays wholly
    // behind one plane all the way (a shadow's path, say).
    bool SweptSphereInFrustum(const D3DXVECTOR3& centre, float radius, const D3DXVECTOR3& sweep) const;
    // False as soon as the box (centre and half sides in its own space, placed by `world`, row
    // vectors) lies wholly behind one plane.
    bool BoxInFrustum(const D3DXMATRIX& world, const D3DXVECTOR3& centre, const D3DXVECTOR3& halfSides) const;
    // The owner's transform position; the origin without a transform.
    D3DXVECTOR3 EyePosition() const;

    Transform* cameraTransform = nullptr; // not owned
    D3DXPLANE frustum[6];                 // top, bottom, left, right, near, far
    D3DXMATRIX view = IdentityMatrix();
    D3DXMATRIX projection = IdentityMatrix();

  private:
    static D3DXMATRIX IdentityMatrix()
    {
        D3DXMATRIX m;
        D3DXMatrixIdentity(&m);
        return m;
    }
};
