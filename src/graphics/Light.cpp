#include "graphics/Light.h"

#include "core/StateDump.h"
#include "graphics/Debug.h"
#include "graphics/LightManager.h"
#include "graphics/PropertyReader.h"
#include "objects/PropertyWriter.h"

Light::~Light()
{
    // A light deleted without Free must not stay behind in the manager's list.
    if (LightManager::Exists()) LightManager::Instance()->RemoveLight(this);
}

void Light::Free()
{
    if (LightManager::Exists()) LightManager::Instance()->RemoveLight(this);
}

void Light::ReadLight(const tinyxml2::XMLElement* first, bool withDirection, bool withAngle)
{
    if (withDirection)
    {
        ReadFloat(first, "x", "Direction", direction.x);
        ReadFloat(first, "y", "Direction", direction.y);
        ReadFloat(first, "z", "Direction", direction.z);
    }
    const char* channels[] = {"r", "g", "b", "a"};
    for (int i = 0; i < 4; ++i)
        ReadFloat(first, channels[i], "Color", colour[i]);
    const char* factors[] = {"c1", "c2", "c3"};
    for (int i = 0; i < 3; ++i)
        ReadFloat(first, factors[i], "Attenuation", attenuation[i]);
    if (withAngle)
    {
        ReadFloat(first, "innerAngle", "Angle", innerAngle);
        ReadFloat(first, "outerAngle", "Angle", outerAngle);
        ReadFloat(first, "spotFallOff", "Angle", spotFallOff);
    }
    LightManager::Instance()->AddLight(this);
}

void Light::WriteLight(tinyxml2::XMLElement*& element, const char* type, bool withDirection,
                       bool withAngle) const
{
    tinyxml2::XMLElement* component = BeginComponentElement(element, type);
    if (withDirection) WriteVector(component, "Direction", direction);
    tinyxml2::XMLElement* colourElement = WriteFloat(component, "Color", "r", colour[0]);
    WriteFloatAttribute(colourElement, "g", colour[1]);
    WriteFloatAttribute(colourElement, "b", colour[2]);
    WriteFloatAttribute(colourElement, "a", colour[3]);
    tinyxml2::XMLElement* attenuationElement = WriteFloat(component, "Attenuation", "c1", attenuation[0]);
    WriteFloatAttribute(attenuationElement, "c2", attenuation[1]);
    WriteFloatAttribute(attenuationElement, "c3", attenuation[2]);
    if (withAngle)
    {
        tinyxml2::XMLElement* angle = WriteFloat(component, "Angle", "innerAngle", innerAngle);
        WriteFloatAttribute(angle, "outerAngle", outerAngle);
        WriteFloatAttribute(angle, "spotFallOff", spotFallOff);
    }
}

void Light::CopyInto(Light& copy) const
{
    copy.direction = direction;
    for (int i = 0; i < 4; ++i)
        copy.colour[i] = colour[i];
    for (int i = 0; i < 3; ++i)
        copy.attenuation[i] = attenuation[i];
    copy.innerAngle = innerAngle;
    copy.outerAngle = outerAngle;
    copy.spotFallOff = spotFallOff;
    LightManager::Instance()->AddLight(&copy);
}

void Light::Mark(float radius, float r, float g, float b) const
{
    Debug::Instance()->AddMarker(radius, Position(), r, g, b, 1.0f);
}

void Light::DumpFields(JsonWriter& json) const
{
    json.BeginObject(TypeName().c_str());
    json.Vec3("direction", direction.x, direction.y, direction.z);
    json.Field("castShadow", castShadow);
    json.Field("hasShadowMap", shadowMap != nullptr);
    json.EndObject();
}
