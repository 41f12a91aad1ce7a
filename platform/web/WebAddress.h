#pragma once
// WebAddress: which addresses the game downloads from. https goes anywhere (with certificate
// checks); plain http only to this machine's loopback addresses (127.0.0.0/8, ::1, localhost),
// for local tools and tests. A request checks its address before it connects and again before it
// follows each redirect.

#include <string>
#include <string_view>

namespace strike {

class WebAddress {
public:
    // Empty when `url` may be downloaded; otherwise why not, as one phrase for a log line:
    // "refused 'file:///etc/passwd' (only https, or http to this machine)".
    static std::string refusal(std::string_view url);
    static bool allowed(std::string_view url) { return refusal(url).empty(); }

    // True for an http address (as opposed to https); meaningful for allowed addresses only.
    static bool isPlainHttp(std::string_view url);
    // A host as written in an address ("127.0.0.1", "[::1]", "localhost") or a connected peer's
    // IP ("127.0.0.1", "::1") that is this machine.
    static bool isLoopbackHost(std::string_view host);

    // `text` escaped as one path segment: every byte but A-Z a-z 0-9 - . _ ~ becomes %XX, and a
    // segment of dots only is escaped whole, so it can never climb out of its folder.
    static std::string escapePathSegment(std::string_view text);
};

} // namespace strike
