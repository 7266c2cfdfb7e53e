/*
 * Checks how spot, point and directional lights turn component XML into cones, colours, positions
 * and shadow matrices, and how they join and leave the light manager's list. Each test makes its
 * lights through the fixture's Read, which builds a game object, creates the component by type
 * name and deserialises it. The tests then call Initialize and Update themselves where derived
 * values matter, in that order. The light manager is state shared between tests, so teardown frees
 * the lights and then destroys it.
 */
#include "core/Globals.h"
#include "graphics/CameraBase.h"
#include "graphics/DirectLight.h"
#include "graphics/LightManager.h"
#include "graphics/PointLight.h"
#include "graphics/SpotLight.h"
#include "app/ComponentRegistry.h"
#include "objects/GameObject.h"
#include "objects/ObjectFactory.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cmath>
#include <string>

namespace
{
class LightTest : public testing::Test
{
  protected:
    void SetUp() override { RegisterComponents(); }
    // Components are freed while the manager still exists, because freeing a light takes it off
    // the manager's list. Destroying the manager afterwards gives the next test an empty one.
    void TearDown() override
    {
        for (GameObject* object : objects)
        {
            object->FreeComponents();
            delete object;
        }
        LightManager::Destroy();
        SetCurrentCamera(nullptr);
    }

    // An object at position carrying the component read from the given property elements.
    template <typename T>
    T* Read(const std::string& type, const D3DXVECTOR3& position, const std::string& properties)
    {
        // The count is taken before the object is stored, so names run "SpotLight0", "PointLight1"
        // and so on, and stay distinct within a test.
        auto* object = new GameObject(type + std::to_string(objects.size()));
        objects.push_back(object);
        object->transform->position = position;
        Component* component = ComponentFactory::Instance()->Create(type.c_str());
        EXPECT_NE(component, nullptr);
        EXPECT_TRUE(object->AddComponent(component));
        tinyxml2::XMLDocument xml;
        EXPECT_EQ(xml.Parse(("<Component>" + properties + "</Component>").c_str()), tinyxml2::XML_SUCCESS);
        // Deserialize receives the first property element, not the wrapper around it. With empty
        // properties there is no child and it receives null, as happens for the copy in the
        // write-and-read-back test.
        component->Deserialize(xml.RootElement()->FirstChildElement());
        // The cast is unchecked, so T must be the class registered under the type name.
        return static_cast<T*>(component);
    }

    // Owning raw pointers, deleted in TearDown. Components returned by Read therefore stay valid
    // until the end of the test unless it frees them itself.
    std::vector<GameObject*> objects;
};

const char* const WarmColour = R"(<Color r="1" g="0.8" b="0.6" a="1"/>)";
} // namespace

TEST_F(LightTest, SpotConeComesFromItsAnglesAndIsWideOpenWithoutThem)
{
    SpotLight* plain = Read<SpotLight>("SpotLight", {0, 50, 0}, R"(<Direction x="0" y="-1" z="0"/>)");
    SpotLight* cone = Read<SpotLight>("SpotLight", {0, 50, 0},
                                      R"(<Direction x="0" y="-2" z="0"/>
                                         <Angle innerAngle="20" outerAngle="60" spotFallOff="3"/>)");
    plain->Initialize();
    cone->Initialize();

    // Without an Angle element the inner angle is 180 degrees and both cosines are -1, so no
    // direction falls outside the cone. The angles are used whole, not halved: an outer angle of
    // 60 gives cos 60 = 0.5.
    EXPECT_FLOAT_EQ(plain->innerAngle, 180.0f);
    EXPECT_NEAR(plain->spotPower[0], -1.0f, 1e-6f);
    EXPECT_NEAR(plain->spotPower[1], -1.0f, 1e-6f);
    EXPECT_NEAR(cone->spotPower[0], std::cos(20.0f * 3.14159265f / 180.0f), 1e-6f);
    EXPECT_NEAR(cone->spotPower[1], 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(cone->spotPower[2], 3.0f);
    EXPECT_EQ(cone->castShadow, 1);
    EXPECT_FLOAT_EQ(cone->shadowMapSize, 512.0f);
    EXPECT_FLOAT_EQ(cone->range, 100.0f);
    // The culling radius is half the range of 100. The direction still has length 2 at this point,
    // so the centre's height is 50 - 2 * 50 = -50; a unit direction would have put it at 0.
    EXPECT_FLOAT_EQ(cone->cullRange, 50.0f);
    EXPECT_EQ(cone->cullCentre, D3DXVECTOR3(0, -50, 0)); // 50 along the direction as read

    // The shadow view looks along the normalised direction; even the open cone gives a usable one.
    for (SpotLight* light : {plain, cone})
    {
        light->Update();
        EXPECT_NEAR(D3DXVec3Length(&light->direction), 1.0f, 1e-6f);
        // A point 40 below the light, on its axis: it has to project to the middle in x and to a
        // depth strictly between the near and far planes.
        D3DXVECTOR3 below(0, 10, 0), projected;
        D3DXMATRIX viewProjection;
        D3DXMatrixMultiply(&viewProjection, &light->lightView, &light->lightProjection);
        D3DXVec3TransformCoord(&projected, &below, &viewProjection);
        EXPECT_TRUE(std::isfinite(projected.x) && std::isfinite(projected.y));
        EXPECT_NEAR(projected.x, 0.0f, 1e-5f);
        EXPECT_GT(projected.z, 0.0f);
        EXPECT_LT(projected.z, 1.0f);
    }
}

TEST_F(LightTest, LightsAreListedInReadingOrderAndLeaveWhenFreed)
{
    LightManager* manager = LightManager::Instance();
    Light* first = Read<DirectLight>("DirectLight", {0, 0, 0}, WarmColour);
    Light* second = Read<PointLight>("PointLight", {10, 0, 0}, WarmColour);
    Light* third = Read<SpotLight>("SpotLight", {20, 0, 0}, WarmColour);
    // Initialize has not been called, so the lights are listed by the time Read returns. The
    // separate count has to stay in step with the vector.
    ASSERT_EQ(manager->lights.size(), 3u);
    EXPECT_EQ(manager->lightCount, 3);
    // Pass i of the lit scene lights with lights[i].
    EXPECT_EQ(manager->lights[0], static_cast<RenderLight*>(first));
    EXPECT_EQ(manager->lights[1], static_cast<RenderLight*>(second));
    EXPECT_EQ(manager->lights[2], static_cast<RenderLight*>(third));
    EXPECT_EQ(manager->lights[1]->Kind(), LIGHT_POINT);

    // Removing the middle light keeps the order of the others, and the third moves down to index
    // 1. TearDown calls FreeComponents on this object again, so a second call has to be harmless.
    second->owner->FreeComponents();
    ASSERT_EQ(manager->lights.size(), 2u);
    EXPECT_EQ(manager->lightCount, 2);
    EXPECT_EQ(manager->lights[0], static_cast<RenderLight*>(first));
    EXPECT_EQ(manager->lights[1], static_cast<RenderLight*>(third));
}

TEST_F(LightTest, PointLightShinesTowardsTheOriginAndCastsNoShadow)
{
    PointLight* light = Read<PointLight>("PointLight", {0, 30, -40}, WarmColour);
    light->Initialize();
    light->Update();
    // The direction is the negated position scaled to unit length: (0, 30, -40) is 50 long, which
    // gives (0, -0.6, 0.8).
    EXPECT_NEAR(light->direction.y, -0.6f, 1e-6f);
    EXPECT_NEAR(light->direction.z, 0.8f, 1e-6f);
    EXPECT_EQ(light->castShadow, 0);
    EXPECT_EQ(light->shadowMap, nullptr);
    EXPECT_FLOAT_EQ(light->colour[1], 0.8f);
    EXPECT_FLOAT_EQ(light->attenuation[0], 1.0f); // defaults kept without "Attenuation"
}

TEST_F(LightTest, DirectLightStandsBackAlongItsDirectionAndFollowsTheTargetSideways)
{
    DirectLight* light =
        Read<DirectLight>("DirectLight", {0, 0, 0}, R"(<Direction x="0.5" y="-1" z="0.25"/>)");
    light->Initialize();
    EXPECT_EQ(light->castShadow, 1);
    EXPECT_FLOAT_EQ(light->shadowMapSize, 2048.0f);
    // The position is -180 times the direction as read, without normalising: 0.5, -1 and 0.25
    // become -90, 180 and -45.
    EXPECT_EQ(light->Position(), D3DXVECTOR3(-90, 180, -45));

    // Without a camera it looks at the origin.
    light->Update();
    // A point the light looks straight at has x and y of 0 in its view space, whatever its depth.
    D3DXVECTOR3 origin(0, 0, 0), seen;
    D3DXVec3TransformCoord(&seen, &origin, &light->lightView);
    EXPECT_NEAR(seen.x, 0.0f, 1e-4f);
    EXPECT_NEAR(seen.y, 0.0f, 1e-4f);

    GameObject target("target");
    target.transform->position = D3DXVECTOR3(300, 20, 5);
    CameraBase* camera =
        Read<CameraBase>("CameraBase", {0, 0, -100},
                         R"(<CameraProjection type="1"/><NearPlane value="1"/><FarPlane value="900"/>)");
    camera->target = target.transform.Get();
    // The light takes its camera from this member, and through it the target to follow.
    light->camera = camera;
    light->Update();
    // Only x follows the target, from -90 to 200; height and z stay as Initialize left them. The
    // view is aimed at (300, 0, 5), the target's x and z with its height of 20 dropped.
    EXPECT_EQ(light->Position(), D3DXVECTOR3(200, 180, -45));
    const D3DXVECTOR3 below(300, 0, 5);
    D3DXVec3TransformCoord(&seen, &below, &light->lightView);
    EXPECT_NEAR(seen.x, 0.0f, 1e-3f);
    EXPECT_NEAR(seen.y, 0.0f, 1e-3f);
    // The orthographic shadow view spans the screen in world units and the camera's depth.
    EXPECT_NEAR(light->lightProjection._11, 2.0f / screenWidth, 1e-7f);
    // This element of an orthographic matrix is 1 / (far - near). The far plane of 900 is the
    // camera's, while the near plane is 0.01 and not the camera's 1.
    EXPECT_NEAR(light->lightProjection._33, 1.0f / (900.0f - 0.01f), 1e-7f);
}

TEST_F(LightTest, WrittenLightsReadBackTheSame)
{
    SpotLight* spot =
        Read<SpotLight>("SpotLight", {0, 0, 0},
                        R"(<Direction x="0" y="-1" z="0.5"/><Color r="0.25" g="0.5" b="1" a="1"/>
                                         <Attenuation c1="1" c2="0.01" c3="0"/>
                                         <Angle innerAngle="15" outerAngle="40" spotFallOff="2"/>)");
    PointLight* point = Read<PointLight>("PointLight", {0, 0, 0}, WarmColour);
    tinyxml2::XMLDocument out;
    tinyxml2::XMLElement* root = out.NewElement("GameObject");
    out.InsertEndChild(root);
    for (Light* light : {static_cast<Light*>(spot), static_cast<Light*>(point)})
    {
        // Each light starts from the root through a fresh pointer, so that the two components
        // become siblings even if Serialize changes the pointer it is given.
        tinyxml2::XMLElement* element = root;
        light->Serialize(element);
    }
    const tinyxml2::XMLElement* spotElement = root->FirstChildElement("Component");
    const tinyxml2::XMLElement* pointElement = spotElement->NextSiblingElement("Component");
    EXPECT_STREQ(spotElement->Attribute("type"), "SpotLight");
    EXPECT_STREQ(pointElement->Attribute("type"), "PointLight");
    // A point light writes no direction, as it derives one from its position.
    EXPECT_EQ(pointElement->FirstChildElement("Direction"), nullptr);
    EXPECT_STREQ(spotElement->FirstChildElement()->Name(), "Direction");
    // Compared as text, so the number has to be written in its short form and not with the digits
    // of float rounding.
    EXPECT_STREQ(spotElement->FirstChildElement("Attenuation")->Attribute("c2"), "0.01");

    // Starts with default values, so the matches below can only come from the written element.
    // Neither light is initialised or updated, so the directions are compared as read, at (0, -1,
    // 0.5).
    SpotLight* copy = Read<SpotLight>("SpotLight", {0, 0, 0}, "");
    copy->Deserialize(spotElement->FirstChildElement());
    EXPECT_EQ(copy->direction, spot->direction);
    EXPECT_FLOAT_EQ(copy->colour[0], 0.25f);
    EXPECT_FLOAT_EQ(copy->attenuation[1], 0.01f);
    EXPECT_FLOAT_EQ(copy->innerAngle, 15.0f);
    EXPECT_FLOAT_EQ(copy->outerAngle, 40.0f);
    EXPECT_FLOAT_EQ(copy->spotFallOff, 2.0f);
}

TEST_F(LightTest, ACopiedLightLightsTooAndLeavesWithItsObject)
{
    SpotLight* spot = Read<SpotLight>(
        "SpotLight", {0, 40, 0},
        R"(<Direction x="0" y="-1" z="0"/><Angle innerAngle="10" outerAngle="30" spotFallOff="1"/>)");
    // The clone is not in the fixture's list, so the test owns it and has to free its components
    // itself.
    std::unique_ptr<GameObject> copy(spot->owner->Clone("palette"));
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->lights.Find<SpotLight>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, spot);
    EXPECT_FLOAT_EQ(copied->outerAngle, 30.0f);
    // Initialize was never called on the source, so this cosine of about 0.866 shows that cloning
    // initialises the new light.
    EXPECT_NEAR(copied->spotPower[1], std::cos(30.0f * 3.14159265f / 180.0f), 1e-6f); // initialised
    EXPECT_EQ(LightManager::Instance()->lights.size(), 2u);
    // Only the copy's light goes; the one remaining belongs to the source object.
    copy->FreeComponents();
    EXPECT_EQ(LightManager::Instance()->lights.size(), 1u);
}
