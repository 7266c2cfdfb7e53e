/*
 * Keeps an object's position, scale and orientation and turns them into its matrices. Rotation
 * calls change the quaternion at once, while the matrices and direction vectors follow in
 * BuildMatrices, which Update runs last. Two sets of angles go alongside: the stored angles, and
 * the turns, which the property table reads and writes. Parent and child links are plain pointers
 * without ownership, and they pass on movement but not rotation or scale.
 */
#include "objects/Transform.h"

#include "core/Globals.h"
#include "objects/InfoPrinter.h"
#include "objects/PropertyTable.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
// Angles stay in 0..360 by one correction; a step larger than a whole turn is not expected.
float WrapOnce(float angle)
{
    // 370 becomes 10 and -10 becomes 350, while exactly 360 stays as it is.
    if (angle > 360.0f) return angle - 360.0f;
    if (angle < 0.0f) return angle + 360.0f;
    return angle;
}

void Turn(D3DXQUATERNION& orientation, const D3DXVECTOR3& axis, float degrees)
{
    D3DXQUATERNION turn;
    D3DXQuaternionRotationAxis(&turn, &axis, D3DXToRadian(degrees));
    // D3DX applies the first factor first, so the new turn follows the orientation already held.
    // Normalizing stops rounding errors from building up over many turns.
    D3DXQuaternionMultiply(&orientation, &orientation, &turn);
    D3DXQuaternionNormalize(&orientation, &orientation);
}

// Replaces the orientation, where Turn adds to it.
void Face(D3DXQUATERNION& orientation, const D3DXVECTOR3& axis, float degrees)
{
    D3DXQuaternionRotationAxis(&orientation, &axis, D3DXToRadian(degrees));
    D3DXQuaternionNormalize(&orientation, &orientation);
}
} // namespace

Transform::Transform()
{
    label = "Transform";
    // BuildMatrices reads scaleMatrix before filling it, so the identity set here leaves the pivot
    // unscaled in the first rebuild.
    D3DXMatrixIdentity(&world);
    D3DXMatrixIdentity(&worldInverse);
    D3DXMatrixIdentity(&worldInverseTranspose);
    D3DXMatrixIdentity(&translationMatrix);
    D3DXMatrixIdentity(&scaleMatrix);
    D3DXMatrixIdentity(&rotationMatrix);
}

Transform::~Transform()
{
    Unlink();
}

// The three Rotate rows must stay next to each other to share one element. They are bound to the
// turns, not to the stored angles.
const PropertyTable<Transform>& Transform::Properties()
{
    static const PropertyTable<Transform> table{"Transform",
                                                {
                                                    prop::Vector("Position", &Transform::position),
                                                    prop::Vector("Scale", &Transform::scale),
                                                    prop::Float("Rotate", "x", &Transform::turnX),
                                                    prop::Float("Rotate", "y", &Transform::turnY),
                                                    prop::Float("Rotate", "z", &Transform::turnZ),
                                                }};
    return table;
}

void Transform::Deserialize(const tinyxml2::XMLElement* first)
{
    // Read leaves a member alone when its attribute is absent, so an axis the file does not
    // mention takes its present stored angle as the value read.
    turnX = angleX;
    turnY = angleY;
    turnZ = angleZ;
    Properties().Read(*this, first);
    // Incremental on purpose: the orientation turns once by each angle read, and each stored angle
    // becomes twice the value read (wrapped). Facing checks elsewhere rely on those angles. The
    // angles read are kept as the turns, which is what a file needs to rebuild this orientation.
    const float x = turnX, y = turnY, z = turnZ;
    // A Rotate y of 90 ends as angleY 180 and turnY 90; 270 reaches 540 and wraps to 180. The
    // Rotate calls add to the turns as well, which is why x, y and z hold the values read until
    // they are put back below.
    angleX = x;
    angleY = y;
    angleZ = z;
    RotateX(x);
    RotateY(y);
    RotateZ(z);
    turnX = x;
    turnY = y;
    turnZ = z;
}

void Transform::Serialize(tinyxml2::XMLElement*& element)
{
    Properties().Write(*this, element);
}

// The matrices come last so that they include this frame's step. Children get the same step in
// position, but their matrices change only when they are rebuilt themselves.
void Transform::Update()
{
    const D3DXVECTOR3 delta = velocity * static_cast<float>(frameTime);
    position += delta;
    MoveChildren(delta);
    BuildMatrices();
}

void Transform::Free()
{
    Unlink();
}

// Shows the stored angles, so a Rotate y of 90 just loaded from a file appears as 180.
void Transform::PrintDebugInfo()
{
    IInfoPrinter& printer = InfoPrinter();
    printer.AddInfoText("\t\t\t\t\t", true);
    printer.AddInfoText("=============================", true);
    printer.AddInfoText(label, true);
    printer.AddInfoText("=============================", true);
    printer.AddInfoVector("Position : ", position.x, position.y, position.z, true);
    printer.AddInfoVector("Velocity : ", velocity.x, velocity.y, velocity.z, true);
    printer.AddInfoVector("Scale    : ", scale.x, scale.y, scale.z, true);
    printer.AddInfoFloat("Rot X    : ", angleX, true);
    printer.AddInfoFloat("Rot Y    : ", angleY, true);
    printer.AddInfoFloat("Rot Z    : ", angleZ, true);
    printer.AddInfoVector("ForwardVec  : ", forward.x, forward.y, forward.z, true);
}

// Makes no new component, so callers must expect null; CopyFrom is what carries the state across.
Component* Transform::Clone(GameObject* newOwner)
{
    (void)newOwner;
    return nullptr;
}

void Transform::RotateX(float delta)
{
    angleX = WrapOnce(angleX + delta);
    turnX = WrapOnce(turnX + delta);
    Turn(orientation, right, delta);
}

// The axis is the up vector of the last rebuild, so several turns made between two rebuilds share
// the same axes.
void Transform::RotateY(float delta)
{
    angleY = WrapOnce(angleY + delta);
    turnY = WrapOnce(turnY + delta);
    Turn(orientation, up, delta);
}

void Transform::RotateZ(float delta)
{
    angleZ = WrapOnce(angleZ + delta);
    turnZ = WrapOnce(turnZ + delta);
    Turn(orientation, forward, delta);
}

// The orientation now holds this one turn, so the turns of the other axes go to zero: -90 gives
// turns of 270, 0 and 0. The stored angles of the other axes are left alone.
void Transform::SetRotationX(float angle)
{
    angleX = WrapOnce(angle);
    turnX = angleX;
    turnY = turnZ = 0.0f;
    Face(orientation, right, angleX);
}

void Transform::SetRotationY(float angle)
{
    angleY = WrapOnce(angle);
    turnY = angleY;
    turnX = turnZ = 0.0f;
    Face(orientation, up, angleY);
}

void Transform::SetRotationZ(float angle)
{
    angleZ = WrapOnce(angle);
    turnZ = angleZ;
    turnX = turnY = 0.0f;
    Face(orientation, forward, angleZ);
}

void Transform::Translate(const D3DXVECTOR3& delta)
{
    position += delta;
    MoveChildren(delta);
}

// Positions are not relative to the parent, so a move has to be added to each descendant. The
// links must not form a loop, or this would not return.
void Transform::MoveChildren(const D3DXVECTOR3& delta)
{
    for (Transform* child : children)
    {
        child->position += delta;
        child->MoveChildren(delta);
    }
}

void Transform::AddChild(Transform* child)
{
    // Turning away a child already linked here keeps it from being listed twice and moved twice.
    if (!child || child == this || child->parent == this) return;
    // Both sides of the link are kept, so freeing either end can undo it.
    child->LeaveParent();
    child->parent = this;
    children.push_back(child);
}

void Transform::BuildMatrices()
{
    // The pivot is scaled by the scale of the previous rebuild.
    D3DXVECTOR3 p;
    D3DXVec3TransformCoord(&p, &pivot, &scaleMatrix);

    D3DXQUATERNION unit;
    D3DXQuaternionNormalize(&unit, &orientation);
    D3DXMATRIX toPivot, rotation, fromPivot;
    // Moving the pivot to the origin, rotating and moving back leaves the pivot point itself in
    // place.
    D3DXMatrixTranslation(&toPivot, -p.x, -p.y, -p.z);
    D3DXMatrixRotationQuaternion(&rotation, &unit);
    D3DXMatrixTranslation(&fromPivot, p.x, p.y, p.z);
    rotationMatrix = toPivot * rotation * fromPivot;

    D3DXMatrixTranslation(&translationMatrix, position.x, position.y, position.z);
    D3DXMatrixScaling(&scaleMatrix, scale.x, scale.y, scale.z);
    // Vectors are rows, so the leftmost matrix applies first: scale, then rotation about the
    // pivot, then position.
    world = scaleMatrix * rotationMatrix * translationMatrix;

    // The directions come from the bare rotation, free of scale and pivot. A quarter turn about y
    // takes forward from (0, 0, 1) to (1, 0, 0).
    const D3DXVECTOR3 localForward(0.0f, 0.0f, 1.0f), localUp(0.0f, 1.0f, 0.0f);
    D3DXVec3TransformNormal(&forward, &localForward, &rotation);
    D3DXVec3Normalize(&forward, &forward);
    D3DXVec3TransformNormal(&up, &localUp, &rotation);
    D3DXVec3Normalize(&up, &up);
    D3DXVec3Normalize(&right, &right);

    // A zero scale has no inverse: keep the last one rather than fill the matrices with garbage.
    if (D3DXMatrixInverse(&worldInverse, nullptr, &world))
        D3DXMatrixTranspose(&worldInverseTranspose, &worldInverse);
}

// Parent and children are left out, so both objects keep their own links. The matrices come along,
// so the copy is usable before its next rebuild.
void Transform::CopyFrom(const Transform& source)
{
    label = source.label;
    active = source.active;
    position = source.position;
    velocity = source.velocity;
    orientation = source.orientation;
    scale = source.scale;
    world = source.world;
    worldInverse = source.worldInverse;
    worldInverseTranspose = source.worldInverseTranspose;
    forward = source.forward;
    up = source.up;
    right = source.right;
    angleX = source.angleX;
    angleY = source.angleY;
    angleZ = source.angleZ;
    turnX = source.turnX;
    turnY = source.turnY;
    turnZ = source.turnZ;
    pivot = source.pivot;
    translationMatrix = source.translationMatrix;
    scaleMatrix = source.scaleMatrix;
    rotationMatrix = source.rotationMatrix;
}

// Clears both directions, so no relative keeps a pointer to this object. A second call finds
// nothing to do, which lets the destructor follow Free.
void Transform::Unlink()
{
    for (Transform* child : children)
        if (child->parent == this) child->parent = nullptr;
    children.clear();
    LeaveParent();
}

void Transform::LeaveParent()
{
    if (!parent) return;
    std::vector<Transform*>& siblings = parent->children;
    // Erased before parent is cleared, because siblings refers to the parent's own list.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent = nullptr;
}
