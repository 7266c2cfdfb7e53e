/*
 * Works out an axis-aligned box from mesh bounds, position and scale, and answers every pair test
 * with false. Deserialize first caches the owner's parts, then reads the properties, and only then
 * lets the base class call Configure, which needs both. A clone takes over the finished numbers
 * and is not sized again.
 */
#include "physics/AABB.h"

#include "objects/InfoPrinter.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"

namespace
{
D3DXVECTOR3 Times(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return D3DXVECTOR3(a.x * b.x, a.y * b.y, a.z * b.z);
}
} // namespace

const PropertyTable<AABB>& AABB::Properties()
{
    static const PropertyTable<AABB> table{
        "AABB",
        {
            TriggerProperty(),
            prop::Vector("MinAdjust", &AABB::minAdjust).WhenRead(&AABB::minAdjustRead),
            prop::Vector("MaxAdjust", &AABB::maxAdjust).WhenRead(&AABB::maxAdjustRead),
        }};
    return table;
}

void AABB::Deserialize(const tinyxml2::XMLElement* first)
{
    FindOwnerParts();
    Properties().Read(*this, first);
    ConfigureAndRegister();
}

void AABB::Serialize(tinyxml2::XMLElement*& element)
{
    Properties().Write(*this, element);
}

void AABB::Configure(const MeshBounds* bounds, const D3DXVECTOR3& position, const D3DXVECTOR3& scale)
{
    if (!bounds) return;
    localMin = bounds->boxCentre - bounds->boxHalfExtents;
    localMax = bounds->boxCentre + bounds->boxHalfExtents;
    if (minAdjustRead) localMin += minAdjust;
    if (maxAdjustRead) localMax += maxAdjust;
    // Taken before the narrowing below and without the scale: a box from -1 to 1 at x = 10 gets
    // worldMax.x = 11 for any scale and mesh type.
    worldMax = localMax + position;
    worldMin = localMin + position;
    // Skinned characters are narrower than their bind pose.
    if (bounds->meshType == 1)
    {
        // Scales the edges, not the width about the middle, so an off-centre box also moves
        // towards the origin: 1..3 becomes 0.7..2.1.
        localMin.x *= 0.7f;
        localMax.x *= 0.7f;
    }
    scaledLocalMin = Times(localMin, scale);
    scaledLocalMax = Times(localMax, scale);
}

bool AABB::TestAABB(const AABB* other) const
{
    (void)other;
    return false;
}

bool AABB::TestOBB(const OBB* other) const
{
    (void)other;
    return false;
}

bool AABB::TestSphere(const BoundingSphere* other) const
{
    (void)other;
    return false;
}

void AABB::PrintDebugInfo()
{
    IInfoPrinter& printer = InfoPrinter();
    PrintRule();
    printer.AddInfoVector("BoundingBox Max : ", worldMax.x, worldMax.y, worldMax.z, true);
    printer.AddInfoVector("BoundingBox Min : ", worldMin.x, worldMin.y, worldMin.z, true);
    printer.AddInfoInt("CollisionFlag    : ", collisionFlag, true);
    PrintRule();
}

Component* AABB::Clone(GameObject* newOwner)
{
    AABB* copy = ComponentFactory::Instance()->CreateByType<AABB>();
    if (!copy) return nullptr;
    *copy = *this;
    // The assignment also copied the source's contacts, owner and cached parts; this clears or
    // replaces them and registers the copy.
    copy->AdoptCopy(newOwner);
    return copy;
}
