// What a component writes, as compact text: the element it appends to a fresh "GameObject".
#pragma once

#include "objects/Component.h"

#include <tinyxml2.h>

#include <string>

// write(element) appends to the "GameObject" element it is given and makes element refer to what it
// appended, as Serialize does.
template <typename Write> std::string WrittenBy(Write write)
{
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* element = document.NewElement("GameObject");
    document.InsertEndChild(element);
    write(element);
    tinyxml2::XMLPrinter printer(nullptr, true);
    element->Accept(&printer);
    return printer.CStr();
}

inline std::string Written(Component& component)
{
    return WrittenBy([&](tinyxml2::XMLElement*& element) { component.Serialize(element); });
}
