// Creates objects of registered classes by type name (level files) or by class (an object's
// transform, Clone). One instance makes components, another the UI widgets.
#pragma once

#include "core/Singleton.h"
#include "objects/FactoryMaker.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

class Component;

template <typename Base> class ObjectFactory : public Singleton<ObjectFactory<Base>>
{
  public:
    ObjectFactory() = default;
    ObjectFactory(const ObjectFactory&) = delete;
    ObjectFactory& operator=(const ObjectFactory&) = delete;
    ~ObjectFactory() override = default;

    // Registers class T under name. Refused (false, the creator is deleted and nothing changes)
    // when T is already registered or there is no creator. A name registered before now names T.
    template <typename T>
    bool Register(const std::string& name, std::unique_ptr<FactoryMakerBase<Base>> creator)
    {
        if (!creator || byType.count(std::type_index(typeid(T)))) return false;
        byName[name] = creator.get();
        byType.emplace(std::type_index(typeid(T)), Record{std::move(creator), name});
        return true;
    }
    template <typename T> bool Register(const std::string& name)
    {
        return Register<T>(name, std::make_unique<FactoryMaker<T, Base>>());
    }

    // A new object of the class registered under name (exact, case-sensitive), or nullptr.
    Base* Create(const std::string& name) const
    {
        const auto found = byName.find(name);
        return found == byName.end() ? nullptr : found->second->Create();
    }

    // A new T, or nullptr when T is not registered.
    template <typename T> T* CreateByType() const
    {
        const auto found = byType.find(std::type_index(typeid(T)));
        return found == byType.end() ? nullptr : static_cast<T*>(found->second.creator->Create());
    }

    // Deletes every registration and its creator.
    void Clear()
    {
        byName.clear();
        byType.clear();
    }

  private:
    struct Record
    {
        std::unique_ptr<FactoryMakerBase<Base>> creator;
        std::string name;
    };
    std::map<std::type_index, Record> byType;
    std::map<std::string, FactoryMakerBase<Base>*> byName; // creators owned by byType
};

using ComponentFactory = ObjectFactory<Component>;
