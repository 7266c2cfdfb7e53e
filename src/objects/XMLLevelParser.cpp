/*
 * Turns scene XML into game objects and writes game objects back out as XML. Both load calls parse
 * the whole text into a tinyxml2 document before ReadDocument starts a SceneReader on the root's
 * children, so a malformed scene creates nothing. ReadRun and ReadObject call each other to follow
 * the nesting; each object is created, linked to its parent, given its transform, then its other
 * components, and last its children. Saving starts from the manager's parentless objects and
 * recurses through the transforms' child lists, putting components before children because the
 * reader depends on that order.
 */
#include "objects/XMLLevelParser.h"

#include "objects/FileReplace.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "objects/ObjectFactory.h"
#include "platform/os/Paths.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstring>

namespace
{
bool Named(const tinyxml2::XMLElement* element, const char* name)
{
    // A null element matches no name, so the sibling loops that test with this also stop at the
    // end of the list.
    return element && std::strcmp(element->Name(), name) == 0;
}

// Builds the objects of one file.
class SceneReader
{
  public:
    SceneReader(const std::string& file, std::vector<GameObject*>* palette, bool paletteMode)
        : file(file), palette(palette), paletteMode(paletteMode)
    {
    }

    // A run of "GameObject" elements from first on; it ends at the first element of another name.
    void ReadRun(const tinyxml2::XMLElement* first, GameObject* parent)
    {
        for (const tinyxml2::XMLElement* element = first; Named(element, "GameObject");
             element = element->NextSiblingElement())
            ReadObject(element, parent);
    }

  private:
    void ReadObject(const tinyxml2::XMLElement* element, GameObject* parent)
    {
        // The name is the first attribute, whatever it is called.
        const tinyxml2::XMLAttribute* nameAttribute = element->FirstAttribute();
        if (!nameAttribute)
        {
            std::printf("XMLLevelParser: %s line %d: GameObject without a name%s skipped\n", file.c_str(),
                        element->GetLineNum(), Inside(parent).c_str());
            // Children are reached only through their parent's element, so everything nested in
            // this one is skipped with it.
            return;
        }
        GameObject* object = Create(nameAttribute->Value());
        if (!object) return;

        // Linked first, so the child's components can already see their parent.
        if (parent) parent->transform->AddChild(object->transform);

        const tinyxml2::XMLElement* firstChild = element->FirstChildElement();
        // Stays the object's own first child when no Transform component is found, and null when
        // the element is empty; the transform's Deserialize is called with it either way.
        const tinyxml2::XMLElement* transformElement = firstChild;
        for (const tinyxml2::XMLElement* c = firstChild; Named(c, "Component"); c = c->NextSiblingElement())
        {
            // Attribute gives null when there is no such attribute, hence the test before strcmp.
            const char* type = c->Attribute("type");
            if (type && std::strcmp(type, "Transform") == 0)
            {
                transformElement = c->FirstChildElement();
                // The first Transform component wins; ReadComponent passes over all of them.
                break;
            }
        }
        // Must come before the other components: a collider, for example, sizes itself from its
        // owner's position and scale while it is being deserialized.
        object->transform->Deserialize(transformElement);

        // After this loop child is the first element that is not a Component, and the nested
        // objects are read from there. In the sequence Component, GameObject, Component, the last
        // element is therefore never read.
        const tinyxml2::XMLElement* child = firstChild;
        for (; Named(child, "Component"); child = child->NextSiblingElement())
            ReadComponent(child, object);

        if (child) ReadRun(child, object);

        // Appended after the nested run has returned, so an object A holding B and C gives the
        // palette B, C, A.
        if (paletteMode) palette->push_back(object);
    }

    GameObject* Create(const char* name)
    {
        // The manager creates the object in normal mode; a palette object is a plain new that the
        // manager is not told about, which leaves it to the caller to delete.
        if (!paletteMode) return GameObjectManager::Instance()->CreateGameObject(name);
        return palette ? new GameObject(name) : nullptr;
    }

    void ReadComponent(const tinyxml2::XMLElement* element, GameObject* object)
    {
        const tinyxml2::XMLAttribute* typeAttribute = element->FirstAttribute();
        if (!typeAttribute)
        {
            std::printf("XMLLevelParser: %s line %d: Component without a type on \"%s\" skipped\n",
                        file.c_str(), element->GetLineNum(), object->name.c_str());
            return;
        }
        const char* type = typeAttribute->Value();
        if (std::strcmp(type, "Transform") == 0) return; // read before the others
        Component* component = ComponentFactory::Instance()->Create(type);
        if (!component)
        {
            std::printf("XMLLevelParser: %s line %d: unknown component type \"%s\" on \"%s\" skipped\n",
                        file.c_str(), element->GetLineNum(), type, object->name.c_str());
            // Only this component is lost; the loop in ReadObject goes on with the next one.
            return;
        }
        // Attached before its properties are read: Deserialize may look at its owner.
        if (object->AddComponent(component)) component->Deserialize(element->FirstChildElement());
    }

    // Brings its own leading space and quotes so that it fits straight into the message, and is
    // empty for a root object.
    static std::string Inside(const GameObject* parent)
    {
        return parent ? " inside \"" + parent->name + "\"" : std::string();
    }

    // A reference, so the string has to outlive the reader; ReadDocument uses the reader as a
    // temporary within one statement.
    const std::string& file;
    std::vector<GameObject*>* palette;
    bool paletteMode;
};

void SaveComponent(Component* component, tinyxml2::XMLElement* objectElement)
{
    if (!component) return;
    // Serialize takes the pointer by reference and may change it. Passing a local copy keeps the
    // caller's element in place for the next component.
    tinyxml2::XMLElement* element = objectElement;
    component->Serialize(element);
}
} // namespace

void XMLLevelParser::LoadLevel(const std::string& file, std::vector<GameObject*>* palette, bool paletteMode)
{
    if (paletteMode && !palette) return;
    FILE* opened = os::OpenFile(file, "rb"); // refuses, with a line, what is no regular file
    if (!opened)
    {
        if (!os::FileExists(file)) std::printf("XMLLevelParser: cannot read %s (file not found)\n", file.c_str());
        return;
    }
    tinyxml2::XMLDocument document;
    const tinyxml2::XMLError result = document.LoadFile(opened);
    // LoadFile has read the whole file into the document's own memory, so the handle is not needed
    // past this point, whether parsing worked or not.
    std::fclose(opened);
    if (result != tinyxml2::XML_SUCCESS)
    {
        std::printf("XMLLevelParser: cannot read %s (%s)\n", file.c_str(), document.ErrorStr());
        return;
    }
    ReadDocument(file, document, palette, paletteMode);
}

void XMLLevelParser::LoadLevelText(const std::string& name, const std::string& text, std::vector<GameObject*>* palette,
                                   bool paletteMode)
{
    if (paletteMode && !palette) return;
    tinyxml2::XMLDocument document;
    // The length is passed along, so parsing does not rely on a terminating zero.
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
    {
        std::printf("XMLLevelParser: cannot read %s (%s)\n", name.c_str(), document.ErrorStr());
        return;
    }
    ReadDocument(name, document, palette, paletteMode);
}

void XMLLevelParser::ReadDocument(const std::string& file, const tinyxml2::XMLDocument& document,
                                  std::vector<GameObject*>* palette, bool paletteMode)
{
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    if (!root) return;
    // The root's name is not checked; its first child starts the run, and these objects get no
    // parent.
    SceneReader(file, palette, paletteMode).ReadRun(root->FirstChildElement(), nullptr);
}

bool XMLLevelParser::SaveLevel(const std::string& file)
{
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* root = document.NewElement("Level");
    document.InsertEndChild(root);
    // Without a manager the file is still written, holding an empty Level. Objects with a parent
    // are passed over here because SaveObject reaches them through that parent.
    if (GameObjectManager::Exists())
        for (const auto& object : GameObjectManager::Instance()->objects)
            if (object->transform && !object->transform->parent) SaveObject(object.get(), root);

    // The scene is complete in memory before the file is touched. The printer owns the text that
    // CStr returns, so it must live until ReplaceFile is done.
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    std::string error;
    if (!ReplaceFile(os::ResolvePath(file), printer.CStr(), error))
    {
        std::printf("XMLLevelParser: cannot write %s (%s)\n", file.c_str(), error.c_str());
        return false;
    }
    return true;
}

void XMLLevelParser::SaveObject(GameObject* object, tinyxml2::XMLElement* parent)
{
    if (!object || !parent || !parent->GetDocument()) return;
    // tinyxml2 links only nodes made by the same document, so the element comes from the parent's
    // document.
    tinyxml2::XMLElement* element = parent->GetDocument()->NewElement("GameObject");
    // Has to stay the first attribute: the reader takes the name from that place, not from the
    // word "name".
    element->SetAttribute("name", object->name.c_str());
    parent->InsertEndChild(element);

    SaveComponent(object->camera.Base(), element);
    SaveComponent(object->transform.Base(), element);
    SaveComponent(object->rigidBody.Base(), element);
    SaveComponent(object->renderable.Base(), element);
    for (const ComponentStorage* map :
         {&object->colliders.Entries(), &object->lights.Entries(), &object->behaviours.Entries()})
        for (const auto& entry : *map)
            SaveComponent(entry.second.get(), element);

    if (!object->transform) return;
    for (Transform* child : object->transform->children)
        if (child->owner) SaveObject(child->owner, element);
}
