#pragma once
// EnumNames: the JSON spelling of the content's enumerations, one small table per enumeration.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace strike {

template <class E> using EnumName = std::pair<E, std::string_view>;

template <class E> std::string_view nameOf(std::span<const EnumName<E>> table, E value) {
    for (const auto& [entry, name] : table)
        if (entry == value) return name;
    return {};
}

template <class E> std::optional<E> valueOf(std::span<const EnumName<E>> table, std::string_view name) {
    for (const auto& [entry, spelling] : table)
        if (spelling == name) return entry;
    return std::nullopt;
}

// "\"kill\", \"bomb\" or \"hostage\"" — for error messages.
template <class E> std::string quotedChoices(std::span<const EnumName<E>> table) {
    std::string text;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (i > 0) text += i + 1 == table.size() ? " or " : ", ";
        text += '"';
        text += table[i].second;
        text += '"';
    }
    return text;
}

} // namespace strike
