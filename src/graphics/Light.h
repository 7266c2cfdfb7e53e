// The light components: directional, point and spot lights. Each joins the light manager when it
// is read from a level and leaves it when freed; directional and spot lights cast shadows into
// their own shadow map. What the frame and the effects read lives in RenderLight.
#pragma once

#include "graphics/RenderLight.h"
#include "objects/Component.h"
#include "objects/ObjectFactory.h"

template <typename T> class PropertyTable;

enum LightKind : int
{
    LIGHT_DIRECTIONAL = 0,
    LIGHT_POINT = 1,
    LIGHT_SPOT = 2,
};

class Light : public Component, public RenderLight
{
  public:
    ~Light() override;
    // The properties of this light's kind: "Direction" (unless a point light), "Color",
    // "Attenuation" and, for a spot light, "Angle".
    const PropertyTable<Light>& Properties() const;
    // Reads the properties; then the light joins the light manager.
    void Deserialize(const tinyxml2::XMLElement* first) override;
    void Serialize(tinyxml2::XMLElement*& element) override;
    // Leaves the light manager.
    void Free() override;
    ComponentKind Kind() const override { return ComponentKind::Light; }
    void DumpFields(JsonWriter& json) const override;

    float outerAngle = 180.0f; // degrees
    float innerAngle = 180.0f; // degrees
    float spotFallOff = 0.0f;

  protected:
    // A light of the same kind with this one's properties; it joins the light manager like a
    // light read from a file.
    template <typename Kind> Component* CloneAs() const
    {
        Kind* copy = ComponentFactory::Instance()->CreateByType<Kind>();
        if (copy) CopyInto(*copy);
        return copy;
    }
    void CopyInto(Light& copy) const;
    // The debug marker at the light's position.
    void Mark(float radius, float r, float g, float b) const;
};
