// Reads scene files (levels, the menu backdrop, the sandbox, the editor's palette) into game
// objects and writes the current objects back out. Components read their own properties with
// ReadFloat, ReadInt, ReadText and ReadBool from the first property element they are given.
#pragma once

#include "core/Singleton.h"

#include <string>
#include <vector>

class GameObject;

namespace tinyxml2
{
class XMLElement;
}

class XMLLevelParser : public Singleton<XMLLevelParser>
{
  public:
    // Normal mode: the objects are created in the object manager, each before its children.
    // Palette mode: they are free-standing and appended to palette (children before their
    // parent); the caller owns them. Nothing is loaded or initialised here.
    void LoadLevel(const std::string& file, std::vector<GameObject*>* palette = nullptr,
                   bool paletteMode = false);
    // Writes every root object of the object manager with its children. False, with a line, when
    // the file cannot be written; the old file is then untouched.
    bool SaveLevel(const std::string& file);
    // Appends object's "GameObject" element, its components and, recursively, its children.
    void SaveObject(GameObject* object, tinyxml2::XMLElement* parent);

    // Walk first and its following siblings; at each element named property, parse attribute
    // ("%lf" / "%d"). The first success is stored in out and gives true; otherwise out is left
    // unchanged. Note the order: attribute, then property.
    static bool ReadFloat(const tinyxml2::XMLElement* first, const char* attribute, const char* property,
                          float& out);
    static bool ReadInt(const tinyxml2::XMLElement* first, const char* attribute, const char* property,
                        int& out);
    // The attribute of the first element named property, or nullptr. Note the order: property,
    // then attribute.
    static const char* ReadText(const tinyxml2::XMLElement* first, const char* property,
                                const char* attribute);
    // A "true"/"false" flag read as ReadText: true exactly when the text is "true".
    static bool ReadBool(const tinyxml2::XMLElement* first, const char* attribute, const char* property,
                         bool& out);
};
