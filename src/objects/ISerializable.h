// Reading and writing an object's properties in the level XML.
#pragma once

namespace tinyxml2
{
class XMLElement;
}

class ISerializable
{
  public:
    // first: the first property element of the component's XML element (may be null). A property
    // that is absent or unreadable leaves its field unchanged.
    virtual void Deserialize(const tinyxml2::XMLElement* first) = 0;
    // element: in, the parent element; out, the "Component" element just appended to it.
    virtual void Serialize(tinyxml2::XMLElement*& element) = 0;
    virtual ~ISerializable() = default;
};
