// The single-value readers: what each stores from a fit value, and the exact problem (with the
// path of the very component at fault) each reports for one that is not, leaving the field as it was.

#include "scenes/content/JsonValueReading.h"
#include "scenes/content/FileErrors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace strike::test {
namespace {

// One table row: a JSON text, the reader to run on it, and what that reader must store and report.
struct Case {
    const char* json;
    // Reads the value at path "f" into a field and returns it as text ("" when unchanged).
    std::function<std::string(FileErrors&, const Json&)> read;
    // Empty when the reader must refuse the value; a row expecting problems therefore has "" here.
    std::string stored;
    std::vector<std::string> problems; // "field: message"
};

// Gives the shortest plain form the rows are written in, "7" or "2.5", where std::to_string would
// pad with zeros.
std::string text(float v) { return formatNumber(v); }

// Builds a reader for one row. The bounds are captured by value because the returned function
// outlives this call.
std::function<std::string(FileErrors&, const Json&)> asInt(Bounds bounds = kAnyNumber) {
    return [bounds](FileErrors& e, const Json& v) {
        // -7 marks an untouched field; no row supplies it as input, so finding it after a refusal
        // shows nothing was written.
        int out = -7;
        // A refusal that still altered the field yields "changed", which no row expects, so the
        // comparison fails.
        return readInt(e, v, "f", out, bounds) ? std::to_string(out) : (out == -7 ? "" : "changed");
    };
}

std::function<std::string(FileErrors&, const Json&)> asFloat(Bounds bounds = kAnyNumber) {
    return [bounds](FileErrors& e, const Json& v) {
        float out = -7.f;
        return readFloat(e, v, "f", out, bounds) ? text(out) : (out == -7.f ? "" : "changed");
    };
}

// The vector is compared as a whole after a refusal: in [5000, 1, "x"] the middle component is
// fit, yet it must not be stored on its own.
std::function<std::string(FileErrors&, const Json&)> asVec3(Bounds bounds = kAnyNumber) {
    return [bounds](FileErrors& e, const Json& v) {
        glm::vec3 out(-7.f);
        if (readVec3(e, v, "f", out, bounds)) return text(out.x) + "," + text(out.y) + "," + text(out.z);
        return out == glm::vec3(-7.f) ? std::string() : std::string("changed");
    };
}

TEST(JsonValueReading, FitValuesAreStoredAndOthersNamedAtTheirOwnPath) {
    const auto asBool = [](FileErrors& e, const Json& v) {
        bool out = false;
        return readBool(e, v, "f", out) ? std::string(out ? "true" : "false") : std::string();
    };
    // Takes the nonEmpty flag and returns the reader, so the same JSON "" can be accepted in one
    // row and refused in another.
    const auto asString = [](bool nonEmpty) {
        return [nonEmpty](FileErrors& e, const Json& v) {
            std::string out = "unchanged";
            // The quotes keep a stored empty string, shown as '', apart from the bare "" that
            // stands for a refusal.
            return readString(e, v, "f", out, nonEmpty) ? "'" + out + "'"
                                                        : (out == "unchanged" ? "" : "changed");
        };
    };
    // Several rows fix which limit a message names. With atLeast(1), 2147483648 meets the given
    // bound but overflows int, so the message adds int's own maximum; "ten" has the wrong type and
    // gets only the given bound. Likewise 1e39 is measured against the float range when no bounds
    // are set, but against the level size limit when they are. The [5000, 1, "x"] row expects two
    // problems, so a reader must go on to the remaining components after the first bad one.
    const Case cases[] = {
        {"12", asInt(), "12", {}},
        {"-2147483648", asInt(), "-2147483648", {}},
        {"5", asInt(between(0, 3)), "", {"f: expected an integer from 0 to 3, found a number (5)"}},
        {"2147483648",
         asInt(atLeast(1)),
         "",
         {"f: expected an integer from 1 to 2147483647, found a number (2147483648)"}},
        {"-3000000000",
         asInt(),
         "",
         {"f: expected an integer from -2147483648 to 2147483647, found a number (-3000000000)"}},
        {"1.5", asInt(), "", {"f: expected an integer, found a number (1.5)"}},
        {"\"ten\"",
         asInt(atLeast(0)),
         "",
         {"f: expected an integer of at least 0, found a string (\"ten\")"}},
        {"2.5", asFloat(), "2.5", {}},
        {"7", asFloat(kPositive), "7", {}},
        {"1e39",
         asFloat(),
         "",
         {"f: expected a number that fits a float (at most about ±3.4e38), found a number (1e+39)"}},
        {"1e39",
         asFloat(kLevelSize),
         "",
         {"f: expected a number greater than 0 and of at most 1000, found a number (1e+39)"}},
        {"0", asFloat(kPositive), "", {"f: expected a number greater than 0, found a number (0)"}},
        {"null", asFloat(), "", {"f: expected a number, found null"}},
        {"[1, 2.5, -3]", asVec3(), "1,2.5,-3", {}},
        {"[1, 2]", asVec3(), "", {"f: expected an array of 3 numbers, found an array of 2 values"}},
        {"[5000, 1, \"x\"]",
         asVec3(kLevelSize),
         "",
         {"f[0]: expected a number greater than 0 and of at most 1000, found a number (5000)",
          "f[2]: expected a number greater than 0 and of at most 1000, found a string (\"x\")"}},
        {"true", asBool, "true", {}},
        {"1", asBool, "", {"f: expected true or false, found a number (1)"}},
        {"\"\"", asString(false), "''", {}},
        {"\"\"", asString(true), "", {"f: expected a non-empty string, found a string (\"\")"}},
        {"[\"a\"]", asString(false), "", {"f: expected a string, found an array of 1 value"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<ContentError> errors;
        FileErrors fileErrors("file.json", errors);
        // Reading is what fills errors, so it has to come before the loop below. EXPECT rather
        // than ASSERT lets a row with a wrong stored value still show its problems.
        EXPECT_EQ(c.read(fileErrors, Json::parse(c.json)), c.stored);
        std::vector<std::string> problems;
        for (const ContentError& e : errors)
            problems.push_back(e.field + ": " + e.message);
        // Comparing whole vectors checks number, order and wording together, and an empty list
        // proves that a fit value raised no problem.
        EXPECT_EQ(problems, c.problems);
    }
}

} // namespace
} // namespace strike::test
