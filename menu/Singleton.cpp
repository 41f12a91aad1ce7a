/*
 * Makes a readable type name by demangling the runtime's one, or keeps the raw name if that fails,
 * and cuts the leading namespaces.
 */
#include "menu/Singleton.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace strike {

std::string singletonTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop namespaces, keeping template arguments intact ("a::B<c::D>" stays readable as "B<c::D>").
    std::size_t depth = 0, cut = 0;
    // Only a "::" outside angle brackets moves the cut: "strike::Foo<a::B>" gives cut 8 and so
    // "Foo<a::B>".
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<')
            ++depth;
        else if (name[i] == '>' && depth > 0)
            --depth;
        else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':')
            cut = i + 2;
    }
    return name.substr(cut);
}

} // namespace strike
