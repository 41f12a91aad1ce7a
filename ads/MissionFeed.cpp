/*
 * Parses the feed text and checks it record by record, so one bad record costs only itself.
 * readMissionFeed makes sure the whole is an array and passes each element to readRecord, which
 * has readText and readIndex fill a MissionStats. Those two report through a shared problems
 * string instead of stopping, and a record is kept only if that string is still empty at the end.
 */
#include "ads/MissionFeed.h"

#include "platform/core/Log.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

namespace strike {

namespace {

using Json = nlohmann::json;

// The words fit after "is" in a log line. The library stores integers as two types, signed and
// unsigned, and both read the same here.
std::string kindOf(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::number_float:
        return "a number with a fraction";
    default:
        return "another kind of value";
    }
}

// Appends to what is already there, so two faults read: "name" is missing; "index" is a string,
// expected an integer.
void note(std::string& problems, std::string_view key, std::string_view problem) {
    if (!problems.empty()) problems += "; ";
    problems += "\"";
    problems += key;
    problems += "\" ";
    problems += problem;
}

// On a problem out keeps its old value, which is how readRecord can tell that it has no name to
// show.
void readText(const Json& object, const char* key, std::string& out, std::string& problems) {
    auto it = object.find(key);
    if (it == object.end())
        note(problems, key, "is missing");
    else if (!it->is_string())
        note(problems, key, "is " + kindOf(*it) + ", expected a string");
    else
        out = it->get<std::string>();
}

void readIndex(const Json& object, std::int32_t& out, std::string& problems) {
    auto it = object.find("index");
    if (it == object.end()) {
        note(problems, "index", "is missing");
        return;
    }
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    // The unsigned test has to come first, because is_number_integer() is also true for unsigned
    // values. Read as signed, 18446744073709551615 would turn into -1 and pass the range check.
    if (it->is_number_unsigned()) {
        const std::uint64_t v = it->get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(hi)) {
            out = static_cast<std::int32_t>(v);
            return;
        }
    } else if (it->is_number_integer()) {
        const std::int64_t v = it->get<std::int64_t>();
        if (v >= lo && v <= hi) {
            out = static_cast<std::int32_t>(v);
            return;
        }
    } else {
        note(problems, "index", "is " + kindOf(*it) + ", expected an integer");
        return;
    }
    // Reached only by integers outside the range, such as 2147483648, so the message can show the
    // number itself.
    note(problems, "index", "is " + it->dump() + ", expected a 32-bit integer");
}

// The record, or nothing after one log line naming what is wrong with it.
std::optional<MissionStats> readRecord(const Json& value, std::size_t position) {
    // The position is the element's zero-based place in the JSON array, not its "index" value,
    // which may be the very thing that is wrong.
    const std::string where = "DynamicMissionScreen: feed record " + std::to_string(position);
    if (!value.is_object()) {
        Log::warning(where, " dropped: it is ", kindOf(value), ", expected an object");
        return std::nullopt;
    }
    MissionStats record;
    std::string problems;
    readText(value, "name", record.name, problems);
    readText(value, "status", record.status, problems);
    readText(value, "bundle_id", record.bundle_id, problems);
    readText(value, "thumbnail_id", record.thumbnail_id, problems);
    readText(value, "game_link", record.game_link, problems);
    readIndex(value, record.index, problems);
    if (problems.empty()) return record;
    // The name is added only if it was read, and at most 80 bytes of it, so a long one cannot
    // flood the log.
    const std::string named =
        record.name.empty() ? std::string() : " (\"" + record.name.substr(0, 80) + "\")";
    Log::warning(where, named, " dropped: ", problems);
    return std::nullopt;
}

} // namespace

std::optional<std::vector<MissionStats>> readMissionFeed(std::string_view text) {
    try {
        const Json feed = Json::parse(text.begin(), text.end());
        if (!feed.is_array()) {
            Log::warning("DynamicMissionScreen: the feed is ", kindOf(feed), ", expected an array of games");
            return std::nullopt;
        }
        std::vector<MissionStats> records;
        records.reserve(feed.size());
        for (std::size_t i = 0; i < feed.size(); ++i)
            if (std::optional<MissionStats> record = readRecord(feed[i], i))
                records.push_back(std::move(*record));
        // An empty array gives an empty vector, which is not the same as the nullopt given for
        // unusable text.
        return records;
    } catch (const Json::exception& error) {
        // Json::exception derives from std::exception, so this handler must stand before the
        // general one to be reached.
        Log::warning("DynamicMissionScreen: the feed is not valid JSON (", error.what(), ")");
    } catch (const std::exception& error) {
        Log::warning("DynamicMissionScreen: the feed could not be read (", error.what(), ")");
    }
    return std::nullopt;
}

} // namespace strike
