// Level files and scenes: read into game objects in both modes, as every level start and the
// editor's palette do, then written back out and freed.
#include "FuzzQuiet.h"
#include "app/ComponentRegistry.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "objects/XMLLevelParser.h"

#include <tinyxml2.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzQuiet();
    static const bool registered = [] {
        RegisterComponents();
        return true;
    }();
    (void)registered;
    const std::string text(reinterpret_cast<const char*>(data), size);
    XMLLevelParser& parser = *XMLLevelParser::Instance();
    parser.LoadLevelText("fuzz.xml", text);
    tinyxml2::XMLDocument out;
    tinyxml2::XMLElement* root = out.NewElement("Level");
    out.InsertEndChild(root);
    for (const auto& object : GameObjectManager::Instance()->objects)
        if (object->transform && !object->transform->parent) parser.SaveObject(object.get(), root);
    GameObjectManager::Instance()->Free();

    std::vector<GameObject*> palette;
    parser.LoadLevelText("fuzz.xml", text, &palette, true);
    for (GameObject* object : palette)
        delete object;
    return 0;
}
