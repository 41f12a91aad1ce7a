/*
 * Decides which addresses may be downloaded from and escapes text for use inside one. refusal()
 * first turns away spaces and control characters, then lets libcurl split the address and judges
 * only the scheme and host that come back. Nothing here keeps state or touches the network: a host
 * is compared as text and not resolved.
 */
#include "platform/web/WebAddress.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace strike {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlTextDeleter {
    void operator()(char* text) const { curl_free(text); }
};
using CurlText = std::unique_ptr<char, CurlTextDeleter>;

// One part of a parsed address, empty when it has none.
std::string part(CURLU* url, CURLUPart which) {
    // libcurl allocates this string and wants it back through curl_free, which CurlText sees to on
    // each way out.
    char* raw = nullptr;
    if (curl_url_get(url, which, &raw, 0) != CURLUE_OK) return {};
    CurlText text(raw);
    return text ? std::string(text.get()) : std::string();
}

struct ParsedAddress {
    bool ok = false;
    std::string scheme; // lower case
    std::string host;   // IPv6 hosts keep their brackets
};

// Parsed the way libcurl will parse it when it connects.
ParsedAddress parse(std::string_view text) {
    ParsedAddress out;
    // Both cases leave ok false, which refusal() reports as not being a web address.
    if (text.empty() || text.size() > 8192) return out;
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url) return out;
    // The copy adds the terminating zero that curl_url_set needs and a string_view need not have.
    const std::string copy(text);
    // With no flags set libcurl does not guess a scheme, so 'localhost/feed' fails here and is not
    // taken as http.
    if (curl_url_set(url.get(), CURLUPART_URL, copy.c_str(), 0) != CURLUE_OK) return out;
    out.scheme = part(url.get(), CURLUPART_SCHEME);
    out.host = part(url.get(), CURLUPART_HOST);
    std::transform(out.scheme.begin(), out.scheme.end(), out.scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // isLoopbackHost() compares exactly, so 'LOCALHOST' only matches after this.
    std::transform(out.host.begin(), out.host.end(), out.host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    out.ok = !out.scheme.empty();
    return out;
}

// Four decimal parts of 0..255 with the first one 127.
bool isLoopbackIpv4(std::string_view host) {
    int parts = 0;
    std::size_t i = 0;
    while (i <= host.size()) {
        std::size_t end = host.find('.', i);
        if (end == std::string_view::npos) end = host.size();
        const std::string_view digits = host.substr(i, end - i);
        // Three digits at most keep value at 999 or less, so it cannot overflow.
        if (digits.empty() || digits.size() > 3) return false;
        int value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        if (value > 255 || (parts == 0 && value != 127)) return false;
        ++parts;
        i = end + 1;
    }
    return parts == 4;
}

bool hasControlOrSpace(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

} // namespace

bool WebAddress::isLoopbackHost(std::string_view host) {
    return host == "localhost" || host == "[::1]" || host == "::1" || isLoopbackIpv4(host);
}

std::string WebAddress::refusal(std::string_view url) {
    const std::string quoted = "'" + std::string(url.substr(0, 200)) + (url.size() > 200 ? "...'" : "'");
    const std::string why = " (only https, or http to this machine)";
    if (hasControlOrSpace(url)) return "refused " + quoted + " (spaces or control characters)";
    const ParsedAddress a = parse(url);
    if (!a.ok) return "refused " + quoted + " (not a web address)";
    if (a.scheme == "https" && !a.host.empty()) return {};
    if (a.scheme == "http" && isLoopbackHost(a.host)) return {};
    return "refused " + quoted + why;
}

// An address that does not parse has an empty scheme and so gives false.
bool WebAddress::isPlainHttp(std::string_view url) { return parse(url).scheme == "http"; }

std::string WebAddress::escapePathSegment(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // '..' becomes '%2E%2E', while 'a.b' keeps its dot.
    const bool dotsOnly = !text.empty() && text.find_first_not_of('.') == std::string_view::npos;
    std::string out;
    out.reserve(text.size() * 3);
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        const bool plain = std::isalnum(u) || c == '-' || c == '_' || c == '~' || (c == '.' && !dotsOnly);
        // isalnum depends on the locale and may accept bytes above 0x7F; the second test has them
        // escaped all the same.
        if (plain && u < 0x80) {
            out.push_back(c);
        } else {
            out.push_back('%');
            // High half first: a space, 0x20, gives '%20'.
            out.push_back(kHex[u >> 4]);
            out.push_back(kHex[u & 0xF]);
        }
    }
    return out;
}

} // namespace strike
