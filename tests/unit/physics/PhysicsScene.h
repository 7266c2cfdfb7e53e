// A small scene for the physics tests: objects built from component XML the way a level file
// builds them, and a frame stepped the way the level does it.
#pragma once

#include "core/Globals.h"
#include "app/ComponentRegistry.h"
#include "objects/GameObjectManager.h"
#include "objects/ObjectFactory.h"
#include "physics/CollisionManager.h"
#include "physics/PairManager.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdio>
#include <string>
#include <vector>

namespace physics_test
{
inline std::string Num(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Scale and Rotate are left out, so the object's Transform keeps the values it already has for
// them.
inline std::string At(float x, float y, float z = 0.0f)
{
    return "<Component type=\"Transform\"><Position x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" z=\"" + Num(z) +
           "\"/></Component>";
}

inline std::string AtScaled(float x, float y, float sx, float sy, float sz)
{
    return "<Component type=\"Transform\"><Position x=\"" + Num(x) + "\" y=\"" + Num(y) +
           "\" z=\"0\"/><Scale x=\"" + Num(sx) + "\" y=\"" + Num(sy) + "\" z=\"" + Num(sz) +
           "\"/></Component>";
}

// The text in more follows Mass as sibling elements, which is how a test adds flags such as
// CharacterController.
inline std::string Body(float mass, const std::string& more = "")
{
    return "<Component type=\"RigidBody\"><Mass value=\"" + Num(mass) + "\"/>" + more + "</Component>";
}

inline std::string Box(bool trigger = false)
{
    return std::string("<Component type=\"OBB\"><IsTrigger value=\"") + (trigger ? "true" : "false") +
           "\"/></Component>";
}

inline std::string Ball(bool trigger = false)
{
    return std::string("<Component type=\"BoundingSphere\"><IsTrigger value=\"") +
           (trigger ? "true" : "false") + "\"/></Component>";
}

// The element has no children, so Add passes a null first property to Deserialize for it.
inline std::string Behaviour(const std::string& type)
{
    return "<Component type=\"" + type + "\"/>";
}

// Fixture whose tests call Add for the objects, then Start, then Frame or Frames. The managers are
// singletons shared by the whole process, so TearDown destroys them to keep one test's objects and
// contacts out of the next.
class PhysicsScene : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Has to come before Add, which creates components by type name through the factory.
        RegisterComponents();
        frameTime = 1.0 / 60.0;
    }

    void TearDown() override
    {
        // Objects are freed while the collision and pair managers still exist; those two go
        // afterwards.
        GameObjectManager::Instance()->Free();
        GameObjectManager::Destroy();
        CollisionManager::Destroy();
        SortSweep::PairManager::Destroy();
        frameTime = 0.0;
    }

    // An object read from a run of "Component" elements, as the level loader reads one.
    GameObject* Add(const std::string& name, const std::string& components)
    {
        tinyxml2::XMLDocument document;
        const std::string text = "<GameObject>" + components + "</GameObject>";
        EXPECT_EQ(document.Parse(text.c_str()), tinyxml2::XML_SUCCESS) << text;
        GameObject* object = GameObjectManager::Instance()->CreateGameObject(name);
        for (const tinyxml2::XMLElement* element = document.RootElement()->FirstChildElement("Component");
             element; element = element->NextSiblingElement("Component"))
        {
            // Each Component element needs a type attribute, since a std::string cannot be built
            // from null.
            const std::string type = element->Attribute("type");
            if (type == "Transform")
            {
                // A new object already has its transform, so this element is read into it and no
                // component is created.
                object->transform->Deserialize(element->FirstChildElement());
                continue;
            }
            Component* component = ComponentFactory::Instance()->Create(type);
            EXPECT_NE(component, nullptr) << type;
            // Properties are read after the component has joined the object, and not at all if the
            // object refuses it.
            if (component && object->AddComponent(component))
                component->Deserialize(element->FirstChildElement());
        }
        return object;
    }

    // Load and Initialize of every object, as entering a level does.
    void Start() { GameObjectManager::Instance()->Initialize(); }

    // One frame of level play: objects, broad phase, narrow phase, solver.
    void Frame(double seconds = 1.0 / 60.0)
    {
        // The calls below take no time argument, so the global has to hold this frame's length
        // before they run.
        frameTime = seconds;
        GameObjectManager::Instance()->Update();
        SortSweep::PairManager::Instance()->Update();
        CollisionManager::Instance()->NarrowPhase();
        CollisionManager::Instance()->Step();
    }

    void Frames(int count, double seconds = 1.0 / 60.0)
    {
        for (int i = 0; i < count; ++i)
            Frame(seconds);
    }

    // Bound when the fixture is constructed, before SetUp. GoogleTest constructs a new fixture for
    // each test, so the reference is taken afresh after TearDown has destroyed the previous
    // manager.
    CollisionManager& collisions = *CollisionManager::Instance();
};
} // namespace physics_test
