/*
 * Keeps each light's registration with the light manager in step with its life, and reads, writes
 * and copies its properties. One property table per kind drives both Deserialize and Serialize, so
 * the two directions agree on element and attribute names. A light enters the manager's list once
 * its properties are in place, through Deserialize or CopyInto, and leaves it through Free or the
 * destructor.
 */
#include "graphics/Light.h"

#include "core/StateDump.h"
#include "graphics/Debug.h"
#include "graphics/LightManager.h"
#include "objects/PropertyTable.h"

Light::~Light()
{
    // A light deleted without Free must not stay behind in the manager's list.
    if (LightManager::Exists()) LightManager::Instance()->RemoveLight(this);
}

// Free followed by deletion reaches RemoveLight twice for the same light, so removal has to accept
// a light that is no longer listed.
void Light::Free()
{
    if (LightManager::Exists()) LightManager::Instance()->RemoveLight(this);
}

namespace
{
// The colour and the attenuation are arrays the effects read as they stand: one element each, an
// attribute per entry.
template <std::size_t N>
prop::Row<Light> Entries(const char* element, const char* const (&names)[N], float (RenderLight::*array)[N])
{
    // N is deduced from both the names and the member array, so a name list of the wrong length
    // does not compile. The lambdas keep the element pointer and a reference to the names, and
    // they live on in static tables. Both must therefore have static storage, as the literals and
    // the arrays below do.
    return prop::Custom<Light>(
        element,
        [element, &names, array](Light& light, const tinyxml2::XMLElement* first)
        {
            for (std::size_t i = 0; i < N; ++i)
                prop::ReadFloat(first, element, names[i], (light.*array)[i]);
        },
        [element, &names, array](const Light& light, tinyxml2::XMLElement* component)
        {
            tinyxml2::XMLElement* entries = WriteElement(component, element);
            for (std::size_t i = 0; i < N; ++i)
                WriteFloatAttribute(entries, names[i], (light.*array)[i]);
        });
}

const char* const kChannels[] = {"r", "g", "b", "a"};
const char* const kFactors[] = {"c1", "c2", "c3"};
} // namespace

const PropertyTable<Light>& Light::Properties() const
{
    // Each table is built on the first call and then shared by all lights, so a row must hold
    // nothing that belongs to one light.
    static const PropertyTable<Light> directional{"DirectLight",
                                                  {
                                                      prop::Vector("Direction", &Light::direction),
                                                      Entries("Color", kChannels, &Light::colour),
                                                      Entries("Attenuation", kFactors, &Light::attenuation),
                                                  }};
    static const PropertyTable<Light> point{"PointLight",
                                            {
                                                Entries("Color", kChannels, &Light::colour),
                                                Entries("Attenuation", kFactors, &Light::attenuation),
                                            }};
    static const PropertyTable<Light> spot{"SpotLight",
                                           {
                                               prop::Vector("Direction", &Light::direction),
                                               Entries("Color", kChannels, &Light::colour),
                                               Entries("Attenuation", kFactors, &Light::attenuation),
                                               prop::Float("Angle", "innerAngle", &Light::innerAngle),
                                               prop::Float("Angle", "outerAngle", &Light::outerAngle),
                                               prop::Float("Angle", "spotFallOff", &Light::spotFallOff),
                                           }};
    // Any kind other than spot or point falls through to the directional table.
    if (kind == LIGHT_SPOT) return spot;
    return kind == LIGHT_POINT ? point : directional;
}

void Light::Deserialize(const tinyxml2::XMLElement* first)
{
    Properties().Read(*this, first);
    LightManager::Instance()->AddLight(this);
}

void Light::Serialize(tinyxml2::XMLElement*& element)
{
    Properties().Write(*this, element);
}

// Copies the fields the property tables cover, whatever the kind, so a property added to a table
// needs a line here too or clones lose it. Registration comes last, when the values are set.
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
    // Tells whether a map exists at this moment, which is separate from the castShadow setting
    // above.
    json.Field("hasShadowMap", shadowMap != nullptr);
    json.EndObject();
}
