// Reads scene files (levels, the menu backdrop, the sandbox, the editor's palette) into game
// objects and writes the current objects back out. Components read their own properties from the
// first property element they are given, through their property tables (objects/PropertyTable.h).
#pragma once

#include "core/Singleton.h"

#include <string>
#include <vector>

class GameObject;

namespace tinyxml2
{
class XMLDocument;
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
    // As LoadLevel, from a scene's text; name stands for the file in messages.
    void LoadLevelText(const std::string& name, const std::string& text, std::vector<GameObject*>* palette = nullptr,
                       bool paletteMode = false);
    // Writes every root object of the object manager with its children. False, with a line, when
    // the file cannot be written; the old file is then untouched.
    bool SaveLevel(const std::string& file);
    // Appends object's "GameObject" element, its components and, recursively, its children.
    void SaveObject(GameObject* object, tinyxml2::XMLElement* parent);

  private:
    void ReadDocument(const std::string& file, const tinyxml2::XMLDocument& document,
                      std::vector<GameObject*>* palette, bool paletteMode);
};
