/*
 * Writes a marker component as a "MouseIcon" element and answers cloning with null.
 */
#include "input/MouseIcon.h"

#include "objects/PropertyWriter.h"

void MouseIcon::Serialize(tinyxml2::XMLElement*& element)
{
    BeginComponentElement(element, "MouseIcon");
}

Component* MouseIcon::Clone(GameObject* newOwner)
{
    (void)newOwner;
    return nullptr;
}
