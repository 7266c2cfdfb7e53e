/*
 * Sizes a sphere from mesh bounds, gives the owner's body the matching inertia, and keeps the
 * centre and the broad-phase box up to date. Deserialize reads the properties before Configure
 * runs, because the radius depends on them. In Update the centre comes first, since the debug
 * outline and the box are both built around it; the base class then refreshes the resting list.
 */
#include "physics/BoundingSphere.h"

#include "core/DebugSink.h"
#include "core/Globals.h"
#include "objects/GameObject.h"
#include "objects/InfoPrinter.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"
#include "physics/RigidBody.h"

#include <algorithm>
#include <cmath>

namespace
{
float LargestScale(const Transform* transform)
{
    return transform ? std::max({transform->scale.x, transform->scale.y, transform->scale.z}) : 1.0f;
}
} // namespace

BoundingSphere::BoundingSphere()
{
    D3DXMatrixIdentity(&localInertia);
}

const PropertyTable<BoundingSphere>& BoundingSphere::Properties()
{
    static const PropertyTable<BoundingSphere> table{
        "BoundingSphere",
        {
            TriggerProperty(),
            prop::Flag("InGameCollidable", "flag", &BoundingSphere::collidable),
            prop::Float("RadiusAdd", "value", &BoundingSphere::radiusAdd)
                .WhenRead(&BoundingSphere::radiusAddRead)
                .WhenNotDefault(0.0f),
            prop::Float("RadiusScale", "value", &BoundingSphere::radiusScale)
                .WhenRead(&BoundingSphere::radiusScaleRead)
                .WhenNotDefault(0.0f),
        }};
    return table;
}

void BoundingSphere::Deserialize(const tinyxml2::XMLElement* first)
{
    FindOwnerParts();
    Properties().Read(*this, first);
    ConfigureAndRegister();
}

void BoundingSphere::Serialize(tinyxml2::XMLElement*& element)
{
    Properties().Write(*this, element);
}

void BoundingSphere::Configure(const MeshBounds* bounds, const D3DXVECTOR3& position,
                               const D3DXVECTOR3& scale)
{
    (void)position;
    if (!bounds) return;
    // Kept unscaled; Update applies the scale each time it places the centre.
    localOffset = bounds->boundingCentre;
    // The largest axis decides, as a sphere cannot stretch. With a mesh radius of 2, scale (1, 3,
    // 2), RadiusScale 0.5 and RadiusAdd 1, the result is 2 * 3 * 0.5 + 1 = 4.
    radius = bounds->boundingRadius * std::max({scale.x, scale.y, scale.z});
    if (radiusScale != 0.0f) radius *= radiusScale;
    if (radiusAdd != 0.0f) radius += radiusAdd;

    if (rigidBody)
    {
        // A zero mass would give an all-zero tensor, which has no inverse, so the body's inertia
        // is left alone.
        if (rigidBody->mass != 0.0f)
        {
            // Inertia of a solid ball, 2/5 m r^2, using the final radius: mass 10 and radius 2
            // give 16 on each axis.
            const float i = 2.0f / 5.0f * rigidBody->mass * radius * radius;
            D3DXMATRIX inertia;
            D3DXMatrixScaling(&inertia, i, i, i);
            SetBodyInertia(inertia, localInertia);
        }
        // Replaces whatever damping the body had, also when its mass is zero.
        rigidBody->angularDamping = 0.3f; // a ball stops rolling quickly
    }
    // The owner then turns about the centre of its mesh's bounding sphere instead of its own
    // origin.
    if (transform) transform->pivot = localOffset;
}

void BoundingSphere::Update()
{
    // Follows position and scale, not rotation.
    if (transform)
    {
        // Row vectors are transformed left to right, so the offset is scaled before it is moved:
        // offset y 1, scale 2 and position y 5 give 7. The other order would scale the position
        // too and give 12. Both factors are as the transform last built them.
        const D3DXMATRIX placement = transform->scaleMatrix * transform->translationMatrix;
        D3DXVec3TransformCoord(&worldCentre, &localOffset, &placement);
    }
    DebugDraw();
    UpdateBounds();
    Collision::Update();
}

void BoundingSphere::UpdateBounds()
{
    const float half = radius * LargestScale(transform);
    boundsMin = D3DXVECTOR3(worldCentre.x - half, worldCentre.y - half, worldCentre.z);
    boundsMax = D3DXVECTOR3(worldCentre.x + half, worldCentre.y + half, worldCentre.z);
}

void BoundingSphere::DebugDraw()
{
    // Only the debug display shows them; the outline is not worth building otherwise.
    if (!debugMode) return;
    IDebugSink& debug = DebugSink();
    debug.AddMarker(1.0f, worldCentre, 1.0f, 1.0f, 1.0f, 1.0f);
    constexpr int segments = 24;
    for (int i = 0; i < segments; ++i)
    {
        // Each step covers 15 degrees, and the last one ends at a full turn, which closes the
        // circle. It lies in the xy plane at the centre's z.
        const float from = 2.0f * D3DX_PI * i / segments, to = 2.0f * D3DX_PI * (i + 1) / segments;
        debug.AddLine({worldCentre.x + radius * std::cos(from), worldCentre.y + radius * std::sin(from),
                       worldCentre.z, worldCentre.x + radius * std::cos(to),
                       worldCentre.y + radius * std::sin(to), worldCentre.z, 1.0f, 0.0f, 0.0f, 1.0f});
    }
}

void BoundingSphere::PrintDebugInfo()
{
    PrintRule();
    InfoPrinter().AddInfoVector("CollisionDir    : ", collisionDirection.x, collisionDirection.y,
                                collisionDirection.z, true);
    PrintRule();
}

Component* BoundingSphere::Clone(GameObject* newOwner)
{
    BoundingSphere* copy = ComponentFactory::Instance()->CreateByType<BoundingSphere>();
    if (!copy) return nullptr;
    *copy = *this;
    // The radius and local inertia come over by assignment and Configure is not called, so the new
    // owner's body and pivot are not changed here.
    copy->AdoptCopy(newOwner);
    return copy;
}
