// Reading component properties from the level XML: the readers walk the property elements from
// the first one through its siblings, as the level loader hands them to Deserialize.
#pragma once

namespace tinyxml2
{
class XMLElement;
}

// The first element named property whose attribute parses ("%lf", "%d"); false leaves out as it was.
bool ReadFloat(const tinyxml2::XMLElement* first, const char* attribute, const char* property, float& out);
bool ReadInt(const tinyxml2::XMLElement* first, const char* attribute, const char* property, int& out);
// The attribute of the first element named property, or nullptr.
const char* ReadText(const tinyxml2::XMLElement* first, const char* property, const char* attribute);
