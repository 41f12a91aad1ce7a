/*
 * Loads a JSON file whole, parses it, and gives typed access to the members of an object. The
 * typed readers share one lookup that yields null for a missing key, so absence picks the fallback
 * while a member of another type throws an error carrying the key. Pointers and references handed
 * out point into the caller's document and last no longer than it does.
 */
#include "JsonFields.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assetgen {
namespace {

[[noreturn]] void wrongType(std::string_view key, const char* expected) {
    throw std::runtime_error("'" + std::string(key) + "' is not " + expected);
}

} // namespace

Json readJsonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::stringstream text;
    text << in.rdbuf();
    try {
        return Json::parse(text.str());
    } catch (const Json::parse_error& e) {
        // The parser's message already holds the line and column, so only the path is put in
        // front.
        throw std::runtime_error(path + ": " + e.what());
    }
}

const Json* member(const Json& value, std::string_view key) {
    if (!value.is_object()) return nullptr;
    auto it = value.find(std::string(key));
    return it == value.end() ? nullptr : &*it;
}

double num(const Json& value, std::string_view key, double fallback) {
    const Json* m = member(value, key);
    if (!m) return fallback;
    // An explicit null in the file is a present member: it throws here and does not take the
    // fallback.
    if (!m->is_number()) wrongType(key, "a number");
    return m->get<double>();
}

std::string str(const Json& value, std::string_view key, const std::string& fallback) {
    const Json* m = member(value, key);
    if (!m) return fallback;
    if (!m->is_string()) wrongType(key, "a string");
    return m->get<std::string>();
}

bool flag(const Json& value, std::string_view key, bool fallback) {
    const Json* m = member(value, key);
    if (!m) return fallback;
    if (!m->is_boolean()) wrongType(key, "true or false");
    return m->get<bool>();
}

std::vector<double> nums(const Json& value, std::string_view key, std::vector<double> fallback) {
    const Json* m = member(value, key);
    if (!m) return fallback;
    if (!m->is_array()) wrongType(key, "an array");
    std::vector<double> out;
    // An empty array gives an empty vector, not the fallback.
    for (const Json& item : m->get_ref<const Json::array_t&>()) {
        if (!item.is_number()) wrongType(key, "an array of numbers");
        out.push_back(item.get<double>());
    }
    return out;
}

const Json::array_t& items(const Json& value) {
    if (!value.is_array()) throw std::runtime_error("JSON value is not an array");
    return value.get_ref<const Json::array_t&>();
}

} // namespace assetgen
