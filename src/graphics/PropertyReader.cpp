#include "graphics/PropertyReader.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstring>

namespace
{
template <typename Parse>
bool ReadFirstParsable(const tinyxml2::XMLElement* first, const char* attribute, const char* property,
                       Parse parse)
{
    for (const tinyxml2::XMLElement* element = first; element; element = element->NextSiblingElement())
    {
        if (std::strcmp(element->Name(), property) != 0) continue;
        const char* text = element->Attribute(attribute);
        if (text && parse(text)) return true;
    }
    return false;
}
} // namespace

bool ReadFloat(const tinyxml2::XMLElement* first, const char* attribute, const char* property, float& out)
{
    return ReadFirstParsable(first, attribute, property,
                             [&out](const char* text)
                             {
                                 double value = 0.0;
                                 if (std::sscanf(text, "%lf", &value) != 1) return false;
                                 out = static_cast<float>(value);
                                 return true;
                             });
}

bool ReadInt(const tinyxml2::XMLElement* first, const char* attribute, const char* property, int& out)
{
    return ReadFirstParsable(first, attribute, property,
                             [&out](const char* text) { return std::sscanf(text, "%d", &out) == 1; });
}

const char* ReadText(const tinyxml2::XMLElement* first, const char* property, const char* attribute)
{
    for (const tinyxml2::XMLElement* element = first; element; element = element->NextSiblingElement())
        if (std::strcmp(element->Name(), property) == 0) return element->Attribute(attribute);
    return nullptr;
}
