// JsonTextParser: a repeated key and a number beyond double range are named by their full path and
// line however deep they sit, and the document keeps the last value of a repeated key.

#include "scenes/content/JsonTextParser.h"
#include "scenes/content/FileErrors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace strike::test {
namespace {

// The two parts of a ContentError that these tests compare; the file name is left out because it
// is the same throughout.
struct Problem {
    std::string field;
    std::string message;
};

// Parses the text and returns the reported problems in the order they were added. A non-null
// document also receives the parse result, moved out since it isn't needed afterwards.
std::vector<Problem> problemsOf(const std::string& text, std::optional<nlohmann::json>* document = nullptr) {
    std::vector<ContentError> errors;
    FileErrors fileErrors("file.json", errors);
    std::optional<nlohmann::json> parsed = JsonTextParser::parse(text, fileErrors);
    if (document) *document = std::move(parsed);
    std::vector<Problem> problems;
    for (const ContentError& e : errors)
        problems.push_back({e.field, e.message});
    return problems;
}

TEST(JsonTextParser, NamesEachProblemByItsFullPathAndLine) {
    // Shared openings of the two messages; each row appends the offending key or number and its
    // position.
    const std::string again = "expected each key once in an object, found ";
    const std::string huge = "expected a number within about ±1.8e308, found ";
    struct Case {
        const char* text;
        std::vector<Problem> expected;
    };
    // Lines and columns count from 1, and the column is that of the number's first character: in
    // the second row 1e400 starts at character 17, and for -1e500 the minus sign counts. In the
    // fourth row "k" appears in a[0] and in b, yet only the second "k" within b is a repeat,
    // because keys are compared per object. Its problems come in document order, b.k before a.
    const Case cases[] = {
        {"{\"a\": {\"b\": [1, {\"c\": 1,\n \"c\": 2}]}}", {{"a.b[1].c", again + "\"c\" again (line 2)"}}},
        {"{\"list\": [1, 2, 1e400]}", {{"list[2]", huge + "1e400 (line 1, column 17)"}}},
        {"[{\"x\": 1}, {\"y\": [0,\n1e999]}]", {{"[1].y[1]", huge + "1e999 (line 2, column 1)"}}},
        {"{\"a\": [{\"k\": 1}, []],\n\"b\": {\"k\": 1,\n\"k\": [2]}, \"a\": 3}",
         {{"b.k", again + "\"k\" again (line 3)"}, {"a", again + "\"a\" again (line 3)"}}},
        {"{\"outer\": {\"deep\": {\"n\": -1e500}}}", {{"outer.deep.n", huge + "-1e500 (line 1, column 26)"}}},
        {"{\"fine\": [1, {\"a\": true}], \"also\": null}", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<Problem> got = problemsOf(c.text);
        // Stops the test before the loop can index past the end of the shorter list.
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].field, c.expected[i].field);
            EXPECT_EQ(got[i].message, c.expected[i].message);
        }
    }
}

TEST(JsonTextParser, ARepeatedKeyKeepsItsLastValueAndParsingGoesOn) {
    std::optional<nlohmann::json> document;
    // The returned problems are ignored here; only the document matters. "z" and "b" come after
    // the repeat, so they show that reading went on in both the inner and the outer object.
    problemsOf("{\"a\": {\"k\": 1, \"k\": [2, 3], \"z\": 4}, \"b\": 5}", &document);
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(*document, nlohmann::json::parse("{\"a\": {\"k\": [2, 3], \"z\": 4}, \"b\": 5}"));
}

} // namespace
} // namespace strike::test
