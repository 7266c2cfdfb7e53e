#include "objects/PropertyTable.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstring>

namespace
{
bool Named(const tinyxml2::XMLElement* element, const char* name)
{
    return element && std::strcmp(element->Name(), name) == 0;
}

// The first element named name whose attribute scanf's format reads; a failed one is passed over
// for a later element of the same name.
template <typename Value>
bool ReadParsed(const tinyxml2::XMLElement* first, const char* name, const char* attribute,
                const char* format, Value& out)
{
    for (const tinyxml2::XMLElement* element = first; element; element = element->NextSiblingElement())
    {
        if (!Named(element, name)) continue;
        const char* text = element->Attribute(attribute);
        Value value{};
        if (text && std::sscanf(text, format, &value) == 1)
        {
            out = value;
            return true;
        }
    }
    return false;
}
} // namespace

namespace prop
{
bool ReadFloat(const tinyxml2::XMLElement* first, const char* element, const char* attribute, float& out)
{
    double value = 0.0;
    if (!ReadParsed(first, element, attribute, "%lf", value)) return false;
    out = static_cast<float>(value);
    return true;
}

bool ReadInt(const tinyxml2::XMLElement* first, const char* element, const char* attribute, int& out)
{
    return ReadParsed(first, element, attribute, "%d", out);
}

bool ReadFlag(const tinyxml2::XMLElement* first, const char* element, const char* attribute, bool& out)
{
    int value = 0;
    if (!ReadInt(first, element, attribute, value)) return false;
    out = value != 0;
    return true;
}

const char* ReadText(const tinyxml2::XMLElement* first, const char* element, const char* attribute)
{
    for (const tinyxml2::XMLElement* e = first; e; e = e->NextSiblingElement())
        if (Named(e, element)) return e->Attribute(attribute);
    return nullptr;
}

bool ReadBool(const tinyxml2::XMLElement* first, const char* element, const char* attribute, bool& out)
{
    const char* text = ReadText(first, element, attribute);
    if (!text) return false;
    out = std::strcmp(text, "true") == 0;
    return true;
}

const char* ElementName(const tinyxml2::XMLElement* element)
{
    return element->Name();
}

bool ReadVector(const tinyxml2::XMLElement* first, const char* element, D3DXVECTOR3& out)
{
    const bool x = ReadFloat(first, element, "x", out.x);
    const bool y = ReadFloat(first, element, "y", out.y);
    const bool z = ReadFloat(first, element, "z", out.z);
    return x || y || z;
}
} // namespace prop
