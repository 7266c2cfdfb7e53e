/*
 * Fits an oriented box to its owner's mesh and keeps it in step with the owner's transform.
 * Configure takes the size and centre offset from the mesh bounds; Update turns them into
 * worldCentre, for the bounds, and worldMatrix, for the corners. Corners are cached: Configure and
 * Update mark them stale, and the next WorldCorners call rebuilds them together with flatInDepth.
 * The axis pointers aim into the transform, so they must be set again when the box gets another
 * one.
 */
#include "physics/OBB.h"

#include "core/DebugSink.h"
#include "core/Globals.h"
#include "objects/GameObject.h"
#include "objects/InfoPrinter.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"
#include "physics/PairTests.h"
#include "physics/RigidBody.h"

#include <algorithm>
#include <string>

namespace
{
// Boxes without a transform keep pointers to these, so they must outlive every such box.
const D3DXVECTOR3 kWorldX(1.0f, 0.0f, 0.0f);
const D3DXVECTOR3 kWorldY(0.0f, 1.0f, 0.0f);
const D3DXVECTOR3 kWorldZ(0.0f, 0.0f, 1.0f);
} // namespace

OBB::OBB() : right(&kWorldX), up(&kWorldY), forward(&kWorldZ)
{
    D3DXMatrixIdentity(&localInertia);
    D3DXMatrixIdentity(&worldMatrix);
    D3DXMatrixIdentity(&inverseWorldMatrix);
}

const PropertyTable<OBB>& OBB::Properties()
{
    static const PropertyTable<OBB> table{"OBB",
                                          {
                                              TriggerProperty(),
                                              prop::Flag("InGameCollidable", "flag", &OBB::collidable),
                                              prop::Vector("OBBScale", &OBB::obbScale),
                                          }};
    return table;
}

void OBB::Deserialize(const tinyxml2::XMLElement* first)
{
    FindOwnerParts();
    // Read before configuring, because Configure multiplies obbScale into halfExtents.
    Properties().Read(*this, first);
    ConfigureAndRegister();
}

void OBB::Serialize(tinyxml2::XMLElement*& element)
{
    Properties().Write(*this, element);
}

void OBB::Configure(const MeshBounds* bounds, const D3DXVECTOR3& position, const D3DXVECTOR3& scale)
{
    (void)position;
    if (bounds)
    {
        // The second scale value sizes the depth, the third the height.
        localOffset = bounds->boxCentre;
        // Assigned afresh before scaling, so a repeated Configure does not compound obbScale. Half
        // extents (1, 2, 3) with obbScale (1, 0.5, 2) become (1, 4, 1.5).
        halfExtents = bounds->boxHalfExtents;
        halfExtents.x *= obbScale.x;
        halfExtents.y *= obbScale.z;
        halfExtents.z *= obbScale.y;
        boundingRadius = bounds->boundingRadius;
    }
    PointAxesAtTransform();
    cornersCurrent = false;

    if (rigidBody && rigidBody->mass != 0.0f)
    {
        const float m = rigidBody->mass;
        // Full edge lengths, as the solid box formula needs. Mass 12 with edges 2, 1, 1 gives
        // moments 2, 5, 5.
        const float x = 2.0f * halfExtents.x * scale.x, y = 2.0f * halfExtents.y * scale.y,
                    z = 2.0f * halfExtents.z * scale.z;
        D3DXMATRIX inertia;
        D3DXMatrixScaling(&inertia, m * (y * y + z * z) / 12.0f, m * (x * x + z * z) / 12.0f,
                          m * (x * x + y * y) / 12.0f);
        SetBodyInertia(inertia, localInertia);
    }
}

void OBB::Update()
{
    DebugDraw();
    if (transform)
    {
        D3DXVec3TransformCoord(&worldCentre, &localOffset, &transform->world);

        // Only the turn about z is kept.
        D3DXQUATERNION turn = transform->orientation;
        // Without x and y the quaternion is no longer of unit length, hence the normalising: (0.5,
        // 0.5, 0.5, 0.5) becomes about (0, 0, 0.71, 0.71), a quarter turn about z.
        turn.x = turn.y = 0.0f;
        D3DXQuaternionNormalize(&turn, &turn);
        D3DXMATRIX rotation, translation;
        D3DXMatrixRotationQuaternion(&rotation, &turn);
        D3DXMatrixTranslation(&translation, worldCentre.x, worldCentre.y, worldCentre.z);
        // Row vectors apply the left matrix first, so the box is scaled and turned about its own
        // centre, then moved. obbScale is absent because halfExtents already hold it.
        worldMatrix = transform->scaleMatrix * rotation * translation;
    }
    cornersCurrent = false;
    UpdateBounds();
    Collision::Update();
}

void OBB::UpdateBounds()
{
    float s = std::max({obbScale.x, obbScale.y, obbScale.z});
    if (transform) s = std::max({s, transform->scale.x, transform->scale.y, transform->scale.z});
    const float h = boundingRadius * s;
    // The same reach on x and y holds for every turn about z. Radius 2 with a largest scale factor
    // of 3 reaches 6 each way; z stays flat at the centre.
    boundsMin = D3DXVECTOR3(worldCentre.x - h, worldCentre.y - h, worldCentre.z);
    boundsMax = D3DXVECTOR3(worldCentre.x + h, worldCentre.y + h, worldCentre.z);
}

void OBB::DebugDraw()
{
    if (!debugMode) return;
    D3DXVECTOR3 corners[8];
    GetCorners(corners);
    // Corner index bits are the signs of x, y, z: an edge joins corners one bit apart.
    IDebugSink& debug = DebugSink();
    // Only the end with the bit clear draws, so each of the twelve edges appears once.
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
            if (!(i & bit))
            {
                const D3DXVECTOR3& from = corners[i];
                const D3DXVECTOR3& to = corners[i | bit];
                debug.AddLine({from.x, from.y, from.z, to.x, to.y, to.z, debugColour.r, debugColour.g,
                               debugColour.b, debugColour.a});
            }
}

void OBB::GetCorners(D3DXVECTOR3 corners[8]) const
{
    BoxCorners(halfExtents, worldMatrix, corners);
}

const D3DXVECTOR3* OBB::WorldCorners() const
{
    if (cornersCurrent) return worldCorners;
    GetCorners(worldCorners);
    cornersCurrent = true;
    flatInDepth = true;
    // The comparison is exact because the pair tests then project four corners in place of eight.
    for (int i = 0; i < 4; ++i)
        flatInDepth = flatInDepth && worldCorners[i].x == worldCorners[i + 4].x &&
                      worldCorners[i].y == worldCorners[i + 4].y;
    return worldCorners;
}

void OBB::PrintDebugInfo()
{
    IInfoPrinter& printer = InfoPrinter();
    PrintRule();
    printer.AddInfoText("OBB COLLIDER", true);
    PrintRule();
    printer.AddInfoVector("HalfWidth : ", halfExtents.x, halfExtents.y, halfExtents.z, true);
    printer.AddInfoVector("Center : ", worldCentre.x, worldCentre.y, worldCentre.z, true);
    D3DXVECTOR3 corners[8];
    GetCorners(corners);
    for (int i = 0; i < 8; ++i)
    {
        const std::string label = "Corner[" + std::to_string(i) + "] : ";
        printer.AddInfoVector(label, corners[i].x, corners[i].y, corners[i].z, true);
    }
    PrintRule();
}

Component* OBB::Clone(GameObject* newOwner)
{
    OBB* copy = ComponentFactory::Instance()->CreateByType<OBB>();
    if (!copy) return nullptr;
    *copy = *this;
    copy->AdoptCopy(newOwner);
    // The assignment copied pointers into the source's transform; left alone, the copy would
    // follow the source's axes.
    copy->PointAxesAtTransform();
    return copy;
}

void OBB::PointAxesAtTransform()
{
    right = transform ? &transform->right : &kWorldX;
    up = transform ? &transform->up : &kWorldY;
    forward = transform ? &transform->forward : &kWorldZ;
}
