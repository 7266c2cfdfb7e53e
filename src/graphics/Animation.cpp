/*
 * Saves the component as a bare named element and clones it as a fresh instance, there being no
 * state to carry over.
 */
#include "graphics/Animation.h"

#include "objects/ObjectFactory.h"
#include "objects/PropertyWriter.h"

void Animation::Serialize(tinyxml2::XMLElement*& element)
{
    BeginComponentElement(element, "Animation");
}

Component* Animation::Clone(GameObject* newOwner)
{
    (void)newOwner;
    return ComponentFactory::Instance()->CreateByType<Animation>();
}
