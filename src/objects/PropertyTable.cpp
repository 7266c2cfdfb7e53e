#include "objects/PropertyTable.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
bool Named(const tinyxml2::XMLElement* element, const char* name)
{
    return element && std::strcmp(element->Name(), name) == 0;
}

// Numbers in a file are taken only when they fit their field: an integer past int, or a decimal
// that is NaN, infinite or past float, is passed over with a line as if it were unparsable (the
// field keeps what it had), so such a value never reaches a position or an index.
bool ParseNumber(const char* text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text;
}

bool ParseNumber(const char* text, int& value)
{
    char* end = nullptr;
    errno = 0;
    const long long read = std::strtoll(text, &end, 10);
    if (end == text) return false;
    if (errno == ERANGE || read < INT_MIN || read > INT_MAX) return false;
    value = static_cast<int>(read);
    return true;
}

bool Fits(double value) { return std::isfinite(value) && std::fabs(value) <= FLT_MAX; }

// The first element named name whose attribute reads as a number that fits; a failed one is
// passed over for a later element of the same name.
template <typename Value>
bool ReadParsed(const tinyxml2::XMLElement* first, const char* name, const char* attribute, Value& out)
{
    for (const tinyxml2::XMLElement* element = first; element; element = element->NextSiblingElement())
    {
        if (!Named(element, name)) continue;
        const char* text = element->Attribute(attribute);
        if (!text) continue;
        // An int's text is read as a decimal too, to tell an overflowing one from a word.
        double wide = 0.0;
        Value value{};
        if (!ParseNumber(text, wide)) continue;
        if (!ParseNumber(text, value) || !Fits(wide))
        {
            std::printf("Property %s %s=\"%s\" (line %d) is out of range, not read\n", name, attribute, text,
                        element->GetLineNum());
            continue;
        }
        out = value;
        return true;
    }
    return false;
}
} // namespace

namespace prop
{
bool ReadFloat(const tinyxml2::XMLElement* first, const char* element, const char* attribute, float& out)
{
    double value = 0.0;
    if (!ReadParsed(first, element, attribute, value)) return false;
    out = static_cast<float>(value);
    return true;
}

bool ReadInt(const tinyxml2::XMLElement* first, const char* element, const char* attribute, int& out)
{
    return ReadParsed(first, element, attribute, out);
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
