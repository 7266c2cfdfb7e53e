/*
 * Implements a behaviour without settings or per-frame work; Run looks it up by the name
 * "Pushable" to tell which blocks can be pushed.
 */
#include "gameplay/Pushable.h"

#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"

const PropertyTable<Pushable>& Pushable::Properties()
{
    static const PropertyTable<Pushable> table{"Pushable", {}};
    return table;
}

void Pushable::Serialize(tinyxml2::XMLElement*& element)
{
    Properties().Write(*this, element);
}

Component* Pushable::Clone(GameObject* newOwner)
{
    (void)newOwner;
    Pushable* copy = ComponentFactory::Instance()->CreateByType<Pushable>();
    // The active flag is the only state this class copies.
    if (copy) copy->Component::active = Component::active;
    return copy;
}
