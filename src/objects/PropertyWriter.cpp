/*
 * Builds a component's XML: BeginComponentElement opens the Component element, then the other
 * writers append property elements to it or set more attributes on one already made. A null parent
 * passes through as a null result. New elements go in at the end, so the order of calls is the
 * order in the file.
 */
#include "objects/PropertyWriter.h"

#include <tinyxml2.h>

#include <cstdio>

namespace
{
// The document that creates the element also owns it, so callers use the returned pointer to add
// attributes and must not delete it.
tinyxml2::XMLElement* AppendProperty(tinyxml2::XMLElement* component, const char* property)
{
    if (!component || !component->GetDocument()) return nullptr;
    tinyxml2::XMLElement* element = component->GetDocument()->NewElement(property);
    component->InsertEndChild(element);
    return element;
}

// "%g" keeps six significant digits: the float 0.1, widened to double, still comes out as "0.1",
// and 1234567 as "1.23457e+06".
void SetNumber(tinyxml2::XMLElement* element, const char* attribute, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    element->SetAttribute(attribute, text);
}
} // namespace

tinyxml2::XMLElement* BeginComponentElement(tinyxml2::XMLElement*& element, const char* type)
{
    tinyxml2::XMLElement* component = AppendProperty(element, "Component");
    if (!component) return nullptr;
    component->SetAttribute("type", type);
    // The caller's own pointer now names the new element, so properties written through it land
    // inside this component and not beside it.
    element = component;
    return component;
}

tinyxml2::XMLElement* WriteFloat(tinyxml2::XMLElement* component, const char* property, const char* attribute,
                                 double value)
{
    tinyxml2::XMLElement* element = AppendProperty(component, property);
    if (element) SetNumber(element, attribute, value);
    return element;
}

tinyxml2::XMLElement* WriteElement(tinyxml2::XMLElement* component, const char* property)
{
    return AppendProperty(component, property);
}

void WriteFloatAttribute(tinyxml2::XMLElement* element, const char* attribute, double value)
{
    if (element) SetNumber(element, attribute, value);
}

void WriteIntAttribute(tinyxml2::XMLElement* element, const char* attribute, int value)
{
    if (element) element->SetAttribute(attribute, value);
}

// Setting the same attribute name again replaces its value. The text ends at the first null
// character in value.
void WriteTextAttribute(tinyxml2::XMLElement* element, const char* attribute, const std::string& value)
{
    if (element) element->SetAttribute(attribute, value.c_str());
}

tinyxml2::XMLElement* WriteInt(tinyxml2::XMLElement* component, const char* property, const char* attribute,
                               int value)
{
    tinyxml2::XMLElement* element = AppendProperty(component, property);
    if (element) element->SetAttribute(attribute, value);
    return element;
}

tinyxml2::XMLElement* WriteText(tinyxml2::XMLElement* component, const char* property, const char* attribute,
                                const std::string& value)
{
    tinyxml2::XMLElement* element = AppendProperty(component, property);
    if (element) element->SetAttribute(attribute, value.c_str());
    return element;
}

// Writes words, unlike the table's Flag rows, which write 1 or 0, so it has to be read back as
// text.
tinyxml2::XMLElement* WriteFlag(tinyxml2::XMLElement* component, const char* property, const char* attribute,
                                bool value)
{
    return WriteText(component, property, attribute, value ? "true" : "false");
}

tinyxml2::XMLElement* WriteVector(tinyxml2::XMLElement* component, const char* property,
                                  const D3DXVECTOR3& value)
{
    tinyxml2::XMLElement* element = AppendProperty(component, property);
    if (element)
    {
        SetNumber(element, "x", value.x);
        SetNumber(element, "y", value.y);
        SetNumber(element, "z", value.z);
    }
    return element;
}
