// A component whose properties are all in its table gets the four property passes from it:
//
//   class Lamp : public PropertyComponent<Lamp>
//   {
//     public:
//       static const PropertyTable<Lamp>& Properties();   // the rows, in Lamp.cpp
//       ...
//   };
//
// Deserialize reads the rows, Serialize writes them, Clone makes a Lamp from the factory with the
// update flag and every row copied, PrintDebugInfo prints a rule and the rows. A component that
// needs more overrides the pass and calls the table itself.
#pragma once

#include "objects/InfoPrinter.h"
#include "objects/MonoBehaviour.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"

template <typename T, typename Base = MonoBehaviour> class PropertyComponent : public Base
{
  public:
    void Deserialize(const tinyxml2::XMLElement* first) override { T::Properties().Read(Self(), first); }
    void Serialize(tinyxml2::XMLElement*& element) override { T::Properties().Write(Self(), element); }
    Component* Clone(GameObject* newOwner) override
    {
        (void)newOwner;
        T* copy = ComponentFactory::Instance()->template CreateByType<T>();
        if (!copy) return nullptr;
        copy->Component::active = this->Component::active;
        T::Properties().Copy(Self(), *copy);
        return copy;
    }
    void PrintDebugInfo() override
    {
        IInfoPrinter& printer = InfoPrinter();
        printer.AddInfoText("=============================", true);
        T::Properties().Print(Self(), printer);
    }

  private:
    T& Self() { return static_cast<T&>(*this); }
};
