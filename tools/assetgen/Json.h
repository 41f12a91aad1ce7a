#pragma once
// A small JSON reader for the generator's manifest and the level files it draws maps from.
// Objects keep their key order; numbers are doubles. Parse errors throw std::runtime_error with
// the line and column of the problem.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace assetgen {

class Json {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    static Json parse(std::string_view text);
    static Json parseFile(const std::string& path);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isObject() const { return type_ == Type::Object; }
    bool isArray() const { return type_ == Type::Array; }
    bool isNumber() const { return type_ == Type::Number; }
    bool isString() const { return type_ == Type::String; }

    // Typed reads of this value; throw when the type differs.
    double number() const;
    bool boolean() const;
    const std::string& string() const;
    const std::vector<Json>& items() const;
    const std::vector<std::pair<std::string, Json>>& members() const;

    // Object member or nullptr.
    const Json* find(std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != nullptr; }
    // Object member reads with a fallback when the key is missing.
    double num(std::string_view key, double fallback) const;
    std::string str(std::string_view key, const std::string& fallback) const;
    bool flag(std::string_view key, bool fallback) const;
    // A number array member (e.g. a colour or a point); fallback when missing.
    std::vector<double> nums(std::string_view key, std::vector<double> fallback) const;

private:
    friend class JsonParser;
    Type type_ = Type::Null;
    bool bool_ = false;
    double number_ = 0.0;
    std::string string_;
    std::vector<Json> items_;
    std::vector<std::pair<std::string, Json>> members_;
};

} // namespace assetgen
