// How a GameObject holds its components: through their Component base, read as the slot's class.
// The slot's class may be only declared where a slot is stored or passed along; reading the slot
// as that class (->, conversion to a pointer) needs the class's definition, as any use would.
#pragma once

#include "objects/Component.h"

#include <cstddef>
#include <iterator>
#include <map>
#include <memory>
#include <string>

class GameObject;

// Owned components by concrete class name.
using ComponentStorage = std::map<std::string, std::unique_ptr<Component>>;

// A reference to a component of class T that someone else owns.
template <typename T> class ComponentRef
{
  public:
    ComponentRef() = default;
    ComponentRef(std::nullptr_t) {}

    T* Get() const { return static_cast<T*>(component); }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    Component* Base() const { return component; }
    void Reset(Component* target = nullptr) { component = target; }

  private:
    Component* component = nullptr;
};

// A dedicated slot: one owned component of class T, or none. Only the object fills or empties it.
template <typename T> class OwnedComponent
{
  public:
    T* Get() const { return static_cast<T*>(component.get()); }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    Component* Base() const { return component.get(); }

  private:
    friend class GameObject;
    std::unique_ptr<Component> component;
};

// Owned components of class T keyed by their concrete class's name: at most one per concrete
// class, visited in name order whatever order they were added in. Iterating yields T pointers.
template <typename T> class ComponentMap
{
  public:
    using Storage = ComponentStorage;

    class Iterator
    {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T**;
        using reference = T*;

        Iterator() = default;
        explicit Iterator(typename Storage::const_iterator at) : at(at) {}
        T* operator*() const { return static_cast<T*>(at->second.get()); }
        Iterator& operator++()
        {
            ++at;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++at;
            return before;
        }
        bool operator==(const Iterator& other) const { return at == other.at; }
        bool operator!=(const Iterator& other) const { return at != other.at; }

      private:
        typename Storage::const_iterator at;
    };

    Iterator begin() const { return Iterator(entries.begin()); }
    Iterator end() const { return Iterator(entries.end()); }
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }

    // The entry of the concrete class with that name, or nullptr.
    Component* FindBase(const std::string& typeName) const
    {
        const auto found = entries.find(typeName);
        return found == entries.end() ? nullptr : found->second.get();
    }
    T* Find(const std::string& typeName) const { return static_cast<T*>(FindBase(typeName)); }
    // The entry of concrete class U, as a U.
    template <typename U> U* Find() const { return static_cast<U*>(FindBase(ComponentTypeName<U>())); }

    // Key-ordered access to the components through their base.
    const Storage& Entries() const { return entries; }

  private:
    friend class GameObject;
    Storage entries;
};
