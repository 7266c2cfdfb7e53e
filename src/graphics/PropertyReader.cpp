/*
 * Forwards property reads to the level parser's static readers, so callers need only these free
 * functions.
 */
#include "graphics/PropertyReader.h"

#include "objects/XMLLevelParser.h"

bool ReadFloat(const tinyxml2::XMLElement* first, const char* attribute, const char* property, float& out)
{
    return XMLLevelParser::ReadFloat(first, attribute, property, out);
}

bool ReadInt(const tinyxml2::XMLElement* first, const char* attribute, const char* property, int& out)
{
    return XMLLevelParser::ReadInt(first, attribute, property, out);
}

// The property comes before the attribute here, the reverse of the numeric readers; both are plain
// strings, so a swap still compiles.
const char* ReadText(const tinyxml2::XMLElement* first, const char* property, const char* attribute)
{
    return XMLLevelParser::ReadText(first, property, attribute);
}
