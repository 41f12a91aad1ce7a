/*
 * Reads the menu's JSON root into a MenuRecord, checking both web addresses, the store host and
 * the slider range. Problems are reported and reading continues, so the record returned may hold
 * rejected values and the caller has to consult the errors.
 */
#include "scenes/content/MenuReader.h"

#include "platform/app/Application.h"
#include "scenes/content/JsonObjectReader.h"

#include <cctype>
#include <sstream>

namespace strike {

namespace {

void readAddress(JsonObjectReader& r, std::string_view key, std::string& out) {
    if (!r.readString(key, Need::Required, out, true)) return;
    // rfind with position 0 can match only at the very start, which makes it a prefix test.
    if (out.rfind("https://", 0) != 0 || !Application::isSafeWebAddress(out))
        r.errors().report(r.pathOf(key),
                          "expected an https address without spaces or control characters, got \"" + out +
                              "\"");
}

std::string number(float value) {
    std::ostringstream out;
    // Stream formatting keeps messages short: 0.1 prints as 0.1, where std::to_string would give
    // 0.100000.
    out << value;
    return out.str();
}

} // namespace

bool isHostName(std::string_view host) {
    // The empty test comes first because front() and back() are undefined on an empty view.
    if (host.empty() || host.size() > 253 || host.front() == '-' || host.front() == '.' || host.back() == '.')
        return false;
    for (char c : host) {
        // std::isalnum is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes.
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '-' && c != '.') return false;
    }
    return host.find("..") == std::string_view::npos;
}

MenuRecord readMenuFile(FileErrors& errors, const Json& root) {
    MenuRecord menu;
    JsonObjectReader r(errors, root, "");
    if (!r.isObject()) return menu;
    readAddress(r, "privacyPolicy", menu.privacyPolicyAddress);
    readAddress(r, "moreGames", menu.moreGamesAddress);
    if (r.readString("storeHost", Need::Required, menu.storeHost, true) && !isHostName(menu.storeHost))
        errors.report(
            r.pathOf("storeHost"),
            "expected a host name such as \"play.google.com\" (letters, digits, '-' and '.'), got \"" +
                menu.storeHost + "\"");
    r.readFloat("sensitivityMin", Need::Optional, menu.sensitivityMin, between(0.0, 1.0));
    r.readFloat("sensitivityMax", Need::Optional, menu.sensitivityMax, between(0.0, 1.0));
    // Compares the final values, defaults included: a file giving only a sensitivityMax of 0.05 is
    // reported against the default minimum of 0.1.
    if (menu.sensitivityMin >= menu.sensitivityMax)
        errors.report(r.pathOf("sensitivityMax"), "expected a maximum above sensitivityMin (" +
                                                      number(menu.sensitivityMin) + "), got " +
                                                      number(menu.sensitivityMax));
    r.finish();
    return menu;
}

} // namespace strike
