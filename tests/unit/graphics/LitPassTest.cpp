// Lights read from a level light the lit scene pass by pass, in reading order.
#include "GraphicsTestScene.h"

#include "graphics/CameraBase.h"
#include "graphics/LightFX.h"
#include "graphics/PointLight.h"
#include "graphics/SpotLight.h"
#include "app/ComponentRegistry.h"
#include "objects/ObjectFactory.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

namespace
{
class LitPassTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Skipping returns from SetUp at once, but TearDown still runs, so StopGraphics has to
        // cope with a start that failed.
        if (!scene::StartGraphics()) GTEST_SKIP() << "no OpenGL context";
        RegisterComponents();
    }
    void TearDown() override
    {
        // The lights have to leave the manager's list before StopGraphics destroys the manager and
        // releases the device.
        for (auto& object : objects)
            object->FreeComponents();
        objects.clear();
        scene::StopGraphics();
    }

    // The order of calls decides the pass that uses each light. The type has to name a light, as
    // the result is cast unchecked; the fixture's object keeps the component.
    Light* ReadLight(const char* type, const std::string& properties)
    {
        objects.push_back(std::make_unique<GameObject>(type));
        Component* light = ComponentFactory::Instance()->Create(type);
        objects.back()->AddComponent(light);
        tinyxml2::XMLDocument xml;
        xml.Parse(("<Component>" + properties + "</Component>").c_str());
        light->Deserialize(xml.RootElement()->FirstChildElement());
        light->Initialize();
        return static_cast<Light*>(light);
    }

    std::vector<std::unique_ptr<GameObject>> objects;
};
} // namespace

TEST_F(LitPassTest, PassIUsesTheIthLightRead)
{
    // Each light has its own red value, so the value read back from the effect tells which light a
    // pass used.
    ReadLight("PointLight", R"(<Color r="0.25" g="0" b="0" a="1"/>)");
    ReadLight("SpotLight", R"(<Direction x="0" y="-1" z="0"/><Color r="0.5" g="0" b="0" a="1"/>)");
    ReadLight("PointLight", R"(<Color r="0.75" g="0" b="0" a="1"/>)");
    scene::Camera camera(D3DXVECTOR3(0, 10, -50), D3DXVECTOR3(0, 0, 0));
    GameObject box("Box");
    box.transform->BuildMatrices();

    LightFX& lit = *graphicsManager.lightFx;
    ShaderManager::Instance()->InitAll();
    ASSERT_EQ(LightManager::Instance()->lights.size(), 3u);
    const float reds[] = {0.25f, 0.5f, 0.75f};
    for (int pass = 0; pass < 3; ++pass)
    {
        lit.SetObjectParameters(&box, &camera, pass, nullptr);
        float red = 0.0f;
        // Reading the colour parameter as a single float gives its first component, the red.
        ASSERT_TRUE(lit.effect->GetFloat(lit.lightDiffuse, &red));
        EXPECT_FLOAT_EQ(red, reds[pass]) << "pass " << pass;
    }
    int kind = -1;
    // The loop ended on pass 2, a point light, so pass 1 is set again to read the spot light's
    // kind.
    lit.SetObjectParameters(&box, &camera, 1, nullptr);
    ASSERT_TRUE(lit.effect->GetInt(lit.lightKind, &kind));
    EXPECT_EQ(kind, LIGHT_SPOT);
}
