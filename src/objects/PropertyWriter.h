// Writing component properties into the level XML: a component's "Component" element and one
// element per property, numbers formatted with "%g".
#pragma once

#include "platform/math/D3DXMath.h"

#include <string>

namespace tinyxml2
{
class XMLElement;
}

// Appends <Component type="..."> to element and makes element refer to it; returns it, or
// nullptr (element unchanged) when element is null.
tinyxml2::XMLElement* BeginComponentElement(tinyxml2::XMLElement*& element, const char* type);

// Each appends <property attribute="value"/> to component and returns it (nullptr when component
// is null), so further attributes can be set on the same element.
tinyxml2::XMLElement* WriteFloat(tinyxml2::XMLElement* component, const char* property, const char* attribute,
                                 double value);
tinyxml2::XMLElement* WriteInt(tinyxml2::XMLElement* component, const char* property, const char* attribute,
                               int value);
tinyxml2::XMLElement* WriteText(tinyxml2::XMLElement* component, const char* property, const char* attribute,
                                const std::string& value);
// An empty <property/> appended to component, or nullptr when component is null.
tinyxml2::XMLElement* WriteElement(tinyxml2::XMLElement* component, const char* property);
// One more attribute on a property element written above ("%g", "%d", as it stands); nullptr is
// ignored.
void WriteFloatAttribute(tinyxml2::XMLElement* element, const char* attribute, double value);
void WriteIntAttribute(tinyxml2::XMLElement* element, const char* attribute, int value);
void WriteTextAttribute(tinyxml2::XMLElement* element, const char* attribute, const std::string& value);
// "true" or "false".
tinyxml2::XMLElement* WriteFlag(tinyxml2::XMLElement* component, const char* property, const char* attribute,
                                bool value);
// <property x="..." y="..." z="..."/>
tinyxml2::XMLElement* WriteVector(tinyxml2::XMLElement* component, const char* property,
                                  const D3DXVECTOR3& value);
