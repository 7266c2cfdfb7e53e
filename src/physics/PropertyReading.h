// The physics components' flags in the level file: an integer attribute, non-zero meaning true.
#pragma once

#include "objects/XMLLevelParser.h"

// False, leaving out as it was, when no element named property has a readable attribute.
inline bool ReadFlag(const tinyxml2::XMLElement* first, const char* attribute, const char* property,
                     bool& out)
{
    int value = 0;
    if (!XMLLevelParser::ReadInt(first, attribute, property, value)) return false;
    out = value != 0;
    return true;
}
