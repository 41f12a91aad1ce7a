#include "scenes/content/JsonTextParser.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace strike {
namespace {

using Json = nlohmann::json;

// Walks the text for the JSON library and remembers how far it has read, so a key can be placed
// on its line when the library hands it over (it has just read the key's closing quote then).
class TrackingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackingIterator(const char* at, const char** furthest) : at_(at), furthest_(furthest) {}
    reference operator*() const { return *at_; }
    TrackingIterator& operator++() {
        *furthest_ = ++at_;
        return *this;
    }
    TrackingIterator operator++(int) {
        TrackingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const TrackingIterator& other) const { return at_ == other.at_; }

private:
    const char* at_;
    const char** furthest_;
};

// "line 4" (and ", column 9" when asked) of the byte at `offset`.
std::string placeOf(std::string_view text, std::size_t offset, bool withColumn) {
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    std::string place = "line " + std::to_string(line);
    if (withColumn) {
        const std::size_t lineStart = before.rfind('\n');
        const std::size_t column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
        place += ", column " + std::to_string(column);
    }
    return place;
}

// The library's SAX interface, building the document as its own parser would. Paths of values are
// only spelled out when a problem is reported: the open containers are enough to rebuild them.
class DocumentBuilder {
public:
    DocumentBuilder(std::string_view text, const char* const* furthest, FileErrors& errors)
        : text_(text), furthest_(furthest), errors_(errors) {}

    bool null() { return put(nullptr); }
    bool boolean(bool value) { return put(value); }
    bool number_integer(Json::number_integer_t value) { return put(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return put(value); }
    bool number_float(Json::number_float_t value, const std::string&) { return put(value); }
    bool string(std::string& value) { return put(std::move(value)); }
    bool binary(Json::binary_t& value) { return put(std::move(value)); }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(std::string& key) {
        Level& top = levels_.back();
        // The value's slot is made now; a key given again keeps its first slot, which the later
        // value then fills (the last value is kept).
        auto [slot, added] = top.value->get_ref<Json::object_t&>().try_emplace(std::move(key));
        top.slot = &*slot;
        if (!added)
            errors_.report(nextPath(), "expected each key once in an object, found \"" + slot->first +
                                           "\" again (" + placeOf(text_, offset(), false) + ")");
        return true;
    }

    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) {
        if (error.id == 406) {
            // The one out-of-range error the parser raises: a number beyond double range.
            errors_.report(nextPath(), "expected a number within about ±1.8e308, found " + token + " (" +
                                           placeOf(text_, position - std::min(position, token.size()), true) +
                                           ")");
            return false;
        }
        errors_.report("", syntaxMessage(error.what()));
        return false;
    }

    Json& document() { return root_; }

private:
    struct Level {
        Json* value;
        // In an object, the slot of the key whose value comes next (or is open below).
        Json::object_t::value_type* slot = nullptr;
    };

    // "[json.exception.parse_error.101] parse error at line 4, column 1: syntax error …" becomes
    // "invalid JSON at line 4, column 1: syntax error …".
    static std::string syntaxMessage(const std::string& what) {
        const std::string marker = "parse error at ";
        const std::size_t at = what.find(marker);
        if (at != std::string::npos) return "invalid JSON at " + what.substr(at + marker.size());
        const std::size_t bracket = what.find("] ");
        return "invalid JSON: " + (bracket == std::string::npos ? what : what.substr(bracket + 2));
    }

    std::size_t offset() const { return static_cast<std::size_t>(*furthest_ - text_.data()); }

    // The path of the value that comes next: each open container names its child (an open array's
    // child is its last element, the next value of the innermost array goes after its last one).
    std::string nextPath() const {
        std::string path;
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            const Level& level = levels_[i];
            const bool innermost = i + 1 == levels_.size();
            if (level.value->is_array())
                path = indexPath(path, level.value->size() - (innermost ? 0 : 1));
            else
                path = fieldPath(path, level.slot ? std::string_view(level.slot->first) : std::string_view());
        }
        return path;
    }

    // Places `value` where the next value goes; returns where it went.
    Json* place(Json value) {
        if (levels_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Level& top = levels_.back();
        if (top.value->is_array()) {
            top.value->push_back(std::move(value));
            return &top.value->back();
        }
        Json& slot = top.slot->second;
        slot = std::move(value);
        return &slot;
    }

    template <class T> bool put(T&& value) {
        place(Json(std::forward<T>(value)));
        return true;
    }

    bool open(Json container) {
        // Children are only ever added to the innermost container, so pointers to the outer ones hold.
        levels_.push_back({place(std::move(container))});
        return true;
    }

    bool close() {
        levels_.pop_back();
        return true;
    }

    std::string_view text_;
    const char* const* furthest_;
    FileErrors& errors_;
    Json root_;
    std::vector<Level> levels_;
};

} // namespace

std::optional<nlohmann::json> JsonTextParser::parse(std::string_view text, FileErrors& errors) {
    const char* furthest = text.data();
    DocumentBuilder builder(text, &furthest, errors);
    const TrackingIterator begin(text.data(), &furthest);
    const TrackingIterator end(text.data() + text.size(), &furthest);
    if (!Json::sax_parse(begin, end, &builder)) return std::nullopt;
    return std::move(builder.document());
}

} // namespace strike
