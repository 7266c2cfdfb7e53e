/*
 * Turns a component's runtime type into a readable class name, demangled once per type and then
 * served from a table that lives as long as the program.
 */
#include "objects/Component.h"

#include "core/StateDump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <typeindex>

void Component::DumpSlot(JsonWriter& json) const
{
    json.Null();
}

const std::string& Component::TypeName() const
{
    // Component is polymorphic, so typeid of the dereferenced pointer gives the concrete class,
    // not Component.
    return ComponentTypeName(typeid(*this));
}

const std::string& ComponentTypeName(const std::type_info& type)
{
    static std::map<std::type_index, std::string> names;
    const auto found = names.find(type);
    if (found != names.end()) return found->second;

    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // Map nodes do not move, so references handed out earlier survive later insertions. If
    // demangling fails, the raw type name is stored instead.
    return names.emplace(type, status == 0 && demangled ? demangled.get() : type.name()).first->second;
}
