/*
 * Reads JSON text into a tree of Json values and gives typed access to it. JsonParser makes a
 * single pass by recursive descent: parseValue picks a branch from the next character, and objects
 * and arrays call back into it, all moving one shared position. The first error throws with its
 * line and column, and no partial tree is returned. Lookups by key then treat an absent key as a
 * request for the fallback, but a value of the wrong type as an error.
 */
#include "Json.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assetgen {

class JsonParser {
public:
    // Keeps a view and not a copy, so the text must stay alive while parsing runs.
    explicit JsonParser(std::string_view text) : text_(text) {}

    Json document() {
        Json value = parseValue();
        skipSpace();
        // Without this check, text such as 1 2 would be taken as the number 1 and the rest
        // ignored.
        if (pos_ != text_.size()) fail("unexpected text after the value");
        return value;
    }

private:
    std::string_view text_;
    // Index of the next unread byte; it does not go past the size of the text.
    std::size_t pos_ = 0;
    // Number of parseValue calls now open.
    int depth_ = 0;

    [[noreturn]] void fail(const std::string& what) const {
        int line = 1, column = 1;
        for (std::size_t i = 0; i < pos_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw std::runtime_error("JSON line " + std::to_string(line) + " column " + std::to_string(column) +
                                 ": " + what);
    }

    void skipSpace() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r')) {
            ++pos_;
        }
    }

    // Skips white space before looking, which is what permits it between tokens. It does not
    // consume the character, and it must not be used inside a string, where spaces count.
    char peek() {
        skipSpace();
        if (pos_ >= text_.size()) fail("unexpected end of text");
        return text_[pos_];
    }

    void expect(char c) {
        // On a mismatch pos_ stays at the offending character, so the message points to it.
        if (peek() != c) fail(std::string("expected '") + c + "'");
        ++pos_;
    }

    // Moves past word if the text continues with it and otherwise leaves pos_ alone, so callers
    // can try one word after another. Near the end substr returns a shorter piece, which simply
    // does not match.
    bool literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    Json parseValue() {
        // Limits recursion so that deeply nested input gives an error instead of exhausting the
        // stack. Scalars count as a level as well: a number inside 200 arrays is level 201 and
        // fails.
        if (++depth_ > 200) fail("nested too deeply");
        Json value;
        char c = peek();
        if (c == '{')
            value = parseObject();
        else if (c == '[')
            value = parseArray();
        else if (c == '"') {
            value.type_ = Json::Type::String;
            value.string_ = parseString();
        } else if (literal("true")) {
            value.type_ = Json::Type::Bool;
            value.bool_ = true;
        } else if (literal("false")) {
            value.type_ = Json::Type::Bool;
        } else if (literal("null")) {
            value.type_ = Json::Type::Null;
        } else
            value = parseNumber();
        --depth_;
        return value;
    }

    Json parseObject() {
        Json value;
        value.type_ = Json::Type::Object;
        expect('{');
        if (peek() == '}') {
            ++pos_;
            return value;
        }
        for (;;) {
            // Also reached after a comma, so a trailing comma before the closing brace is
            // rejected.
            if (peek() != '"') fail("expected a key string");
            std::string key = parseString();
            expect(':');
            // Members keep their order in the text, and a repeated key is stored again; find
            // returns the first.
            value.members_.emplace_back(std::move(key), parseValue());
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            expect('}');
            return value;
        }
    }

    Json parseArray() {
        Json value;
        value.type_ = Json::Type::Array;
        expect('[');
        if (peek() == ']') {
            ++pos_;
            return value;
        }
        for (;;) {
            // After a trailing comma this meets the closing bracket, which falls through to
            // parseNumber and fails there.
            value.items_.push_back(parseValue());
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            expect(']');
            return value;
        }
    }

    // The last resort of parseValue, so unknown words end here too. It gathers characters that can
    // occur in a number and requires strtod to use them all: 1.2.3 stops after 1.2 and is refused.
    Json parseNumber() {
        std::size_t start = pos_;
        while (pos_ < text_.size() &&
               std::string_view("+-.eE0123456789").find(text_[pos_]) != std::string_view::npos) {
            ++pos_;
        }
        // strtod needs a terminating null, which a string_view does not promise, hence the copy.
        std::string digits(text_.substr(start, pos_ - start));
        char* end = nullptr;
        double number = digits.empty() ? 0.0 : std::strtod(digits.c_str(), &end);
        if (digits.empty() || end != digits.c_str() + digits.size()) {
            // Goes back so that the error points to the start of the token.
            pos_ = start;
            fail("expected a value");
        }
        Json value;
        value.type_ = Json::Type::Number;
        value.number_ = number;
        return value;
    }

    // Appends one code point as one to four UTF-8 bytes. The lead byte carries the top bits and
    // each following byte six more: 0xE9 becomes C3 A9, and 0x20AC becomes E2 82 AC.
    static void appendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
            return;
        }
        if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
        } else {
            if (code < 0x10000) {
                out += static_cast<char>(0xE0 | (code >> 12));
            } else {
                out += static_cast<char>(0xF0 | (code >> 18));
                out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            }
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        }
        out += static_cast<char>(0x80 | (code & 0x3F));
    }

    unsigned hex4() {
        // Checking the length once here lets the loop read four characters without further tests.
        if (pos_ + 4 > text_.size()) fail("short \\u escape");
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            char h = text_[pos_++];
            code <<= 4;
            if (h >= '0' && h <= '9')
                code |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f')
                code |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                code |= static_cast<unsigned>(h - 'A' + 10);
            else
                fail("bad \\u escape");
        }
        return code;
    }

    // Expects the backslash to be consumed already and appends what the escape stands for.
    void escape(std::string& out) {
        if (pos_ >= text_.size()) fail("unfinished escape");
        char e = text_[pos_++];
        switch (e) {
        case '"':
            out += '"';
            break;
        case '\\':
            out += '\\';
            break;
        case '/':
            out += '/';
            break;
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'u': {
            unsigned code = hex4();
            // Code points above 0xFFFF are written as two escapes. For D83D followed by DE00, 0x3D
            // shifted left by ten is 0xF400; adding 0x200 and 0x10000 gives 0x1F600.
            if (code >= 0xD800 && code < 0xDC00 && literal("\\u")) {
                unsigned low = hex4();
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            }
            appendUtf8(out, code);
            break;
        }
        default:
            fail("unknown escape");
        }
    }

    std::string parseString() {
        // White space is skipped up to the opening quote; from there bytes are read directly, so
        // spaces inside the string are kept and UTF-8 passes through unchanged.
        expect('"');
        std::string out;
        for (;;) {
            if (pos_ >= text_.size()) fail("unfinished string");
            char c = text_[pos_++];
            if (c == '"') return out;
            if (c == '\\')
                escape(out);
            else
                out += c;
        }
    }
};

// The tree owns its strings, so the text can be dropped once this returns.
Json Json::parse(std::string_view text) { return JsonParser(text).document(); }

Json Json::parseFile(const std::string& path) {
    // Binary mode avoids line-ending translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        return parse(buffer.str());
    } catch (const std::runtime_error& e) {
        // Puts the path in front of the position, since the parser knows nothing of files.
        throw std::runtime_error(path + ": " + e.what());
    }
}

// The accessors by type do not convert: a string holding digits is still not a number here.
double Json::number() const {
    if (type_ != Type::Number) throw std::runtime_error("JSON value is not a number");
    return number_;
}

bool Json::boolean() const {
    if (type_ != Type::Bool) throw std::runtime_error("JSON value is not true or false");
    return bool_;
}

const std::string& Json::string() const {
    if (type_ != Type::String) throw std::runtime_error("JSON value is not a string");
    return string_;
}

// The reference points into this value and is valid as long as the value lives unchanged.
const std::vector<Json>& Json::items() const {
    if (type_ != Type::Array) throw std::runtime_error("JSON value is not an array");
    return items_;
}

const std::vector<std::pair<std::string, Json>>& Json::members() const {
    if (type_ != Type::Object) throw std::runtime_error("JSON value is not an object");
    return members_;
}

// Null means either that the key is absent or that this is not an object, so the lookups below
// give their fallback in both cases. The search is linear, and the pointer refers into this
// object.
const Json* Json::find(std::string_view key) const {
    if (type_ != Type::Object) return nullptr;
    for (const auto& [name, value] : members_) {
        if (name == key) return &value;
    }
    return nullptr;
}

double Json::num(std::string_view key, double fallback) const {
    const Json* value = find(key);
    // The fallback covers an absent key alone; a key present with null throws.
    if (!value) return fallback;
    if (!value->isNumber()) throw std::runtime_error("'" + std::string(key) + "' is not a number");
    return value->number_;
}

std::string Json::str(std::string_view key, const std::string& fallback) const {
    const Json* value = find(key);
    if (!value) return fallback;
    if (!value->isString()) throw std::runtime_error("'" + std::string(key) + "' is not a string");
    return value->string_;
}

bool Json::flag(std::string_view key, bool fallback) const {
    const Json* value = find(key);
    if (!value) return fallback;
    if (value->type_ != Type::Bool)
        throw std::runtime_error("'" + std::string(key) + "' is not true or false");
    return value->bool_;
}

std::vector<double> Json::nums(std::string_view key, std::vector<double> fallback) const {
    const Json* value = find(key);
    if (!value) return fallback;
    if (!value->isArray()) throw std::runtime_error("'" + std::string(key) + "' is not an array");
    // A present but empty array yields an empty list, not the fallback, and one item that is not a
    // number fails the whole call.
    std::vector<double> out;
    for (const Json& item : value->items_)
        out.push_back(item.number());
    return out;
}

} // namespace assetgen
