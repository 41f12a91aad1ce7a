// WebAddress: https anywhere, plain http only to this machine, and path segments escaped so a
// file id cannot leave its folder or add a query.

#include "platform/web/WebAddress.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

TEST(WebAddress, AllowsHttpsAnywhereAndHttpOnlyToThisMachine) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.com/feed.json", true},
        {"HTTPS://Example.com/s/", true},
        {"http://127.0.0.1:8080/feed.json", true},
        {"http://127.1.2.3/feed.json", true},
        {"http://[::1]:9000/feed.json", true},
        {"http://localhost/feed.json", true},
        {"http://128.0.0.1/feed.json", false},
        {"http://[::2]/feed.json", false},
        {"file:///etc/passwd", false},
        {"-https://example.com", false},
        {"https://example.com/\n", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebAddress::allowed(c.url), c.allowed) << c.url;
}

TEST(WebAddress, EscapesOnePathSegmentSoItStaysInItsFolder) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    const Case cases[] = {
        {"abc-DEF_0.9~", "abc-DEF_0.9~"},
        {"a/b", "a%2Fb"},
        {"x?dl=0#y", "x%3Fdl%3D0%23y"},
        {"..", "%2E%2E"},
        {".", "%2E"},
        {"a..b", "a..b"},
        {"ü %", "%C3%BC%20%25"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebAddress::escapePathSegment(c.text), c.escaped) << c.text;
}

} // namespace
} // namespace strike::test
