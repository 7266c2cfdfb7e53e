// Components for the object-model tests that write what happens to them into one shared log.
#pragma once

#include "objects/GameObject.h"

#include <string>
#include <vector>

namespace probe
{
inline std::vector<std::string>& ProbeLog()
{
    static std::vector<std::string> log;
    return log;
}

class Probe : public MonoBehaviour
{
  public:
    ~Probe() override { Record("deleted"); }
    void Update() override { Record("Update"); }
    void Initialize() override { Record("Initialize"); }
    void Free() override { Record("Free"); }
    void Load() override { Record("Load"); }
    void PausedUpdate() override { Record("PausedUpdate"); }
    void Serialize(tinyxml2::XMLElement*&) override {}

    void Record(const char* event) const { ProbeLog().push_back(tag + "." + event); }
    std::string tag;
};

// A probe of concrete class Self placed as kind K; Clone copies it member-wise.
template <typename Self, ComponentKind K = ComponentKind::Behaviour> class ProbeOf : public Probe
{
  public:
    ProbeOf() { tag = ComponentTypeName<Self>(); }
    ComponentKind Kind() const override { return K; }
    Component* Clone(GameObject*) override { return new Self(static_cast<const Self&>(*this)); }
};

struct TestRenderable : ProbeOf<TestRenderable, ComponentKind::Renderable>
{
};
struct TestRigidBody : ProbeOf<TestRigidBody, ComponentKind::RigidBody>
{
};
struct TestCamera : ProbeOf<TestCamera, ComponentKind::Camera>
{
};
struct LampA : ProbeOf<LampA, ComponentKind::Light>
{
};
struct LampB : ProbeOf<LampB, ComponentKind::Light>
{
};
struct TestCollider : ProbeOf<TestCollider, ComponentKind::Collider>
{
};
struct Alpha : ProbeOf<Alpha>
{
};
struct Beta : ProbeOf<Beta>
{
};
struct Gamma : ProbeOf<Gamma>
{
};
} // namespace probe
