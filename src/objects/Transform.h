// Position, velocity, orientation and scale of a game object in world space, the matrices built
// from them, and the chain of child transforms that follow every translation of their parent.
// Angles are degrees; the orientation quaternion is what the matrices use.
#pragma once

#include "objects/Component.h"
#include "platform/math/D3DXMath.h"

#include <vector>

template <typename T> class PropertyTable;

class Transform : public Component
{
  public:
    Transform();
    ~Transform() override;

    static const PropertyTable<Transform>& Properties();

    void Deserialize(const tinyxml2::XMLElement* first) override;
    void Serialize(tinyxml2::XMLElement*& element) override;
    void Update() override;
    void Initialize() override { BuildMatrices(); }
    void Free() override;
    void Load() override {}
    void PrintDebugInfo() override;
    // The object copies its transform itself (CopyFrom).
    Component* Clone(GameObject* newOwner) override;
    ComponentKind Kind() const override { return ComponentKind::Transform; }

    // Turn by delta degrees about right / up / forward.
    void RotateX(float delta);
    void RotateY(float delta);
    void RotateZ(float delta);
    // Face angle degrees about one axis; the other two angles no longer turn the orientation.
    void SetRotationX(float angle);
    void SetRotationY(float angle);
    void SetRotationZ(float angle);

    void Translate(const D3DXVECTOR3& delta);
    // Moves every descendant by delta, depth first in list order.
    void MoveChildren(const D3DXVECTOR3& delta);
    // Links both sides: child's parent becomes this transform (leaving any earlier parent).
    void AddChild(Transform* child);
    void BuildMatrices();

    // Everything but owner, owner name, parent and children: a copy is linked by whoever makes it.
    void CopyFrom(const Transform& source);

    D3DXVECTOR3 position{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 velocity{0.0f, 0.0f, 0.0f}; // units per second
    D3DXQUATERNION orientation{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR3 scale{1.0f, 1.0f, 1.0f};
    D3DXMATRIX world; // scale x pivot rotation x translation
    D3DXMATRIX worldInverse;
    D3DXMATRIX worldInverseTranspose; // for normals
    D3DXVECTOR3 forward{0.0f, 0.0f, 1.0f};
    D3DXVECTOR3 up{0.0f, 1.0f, 0.0f};
    D3DXVECTOR3 right{1.0f, 0.0f, 0.0f}; // axis of the X rotations; stays the world x axis
    float angleX = 0.0f;                 // degrees, kept in 0..360
    float angleY = 0.0f;
    float angleZ = 0.0f;
    // What the orientation was turned by about each axis, in 0..360: the file's Rotate angles plus
    // every turn since, and so what a saved file needs for the same orientation (reading turns by
    // the angles read while the stored angles above become twice them).
    float turnX = 0.0f;
    float turnY = 0.0f;
    float turnZ = 0.0f;
    D3DXVECTOR3 pivot{0.0f, 0.0f, 0.0f}; // local centre of rotation
    D3DXMATRIX translationMatrix;        // the factors of world, kept between rebuilds
    D3DXMATRIX scaleMatrix;
    D3DXMATRIX rotationMatrix;
    Transform* parent = nullptr;      // not owned
    std::vector<Transform*> children; // not owned

  private:
    // Forgets the parent and the children, on both sides of each link.
    void Unlink();
    void LeaveParent();
};
