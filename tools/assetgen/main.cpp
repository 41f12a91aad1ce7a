// assetgen: makes every sound and picture of the game from tools/assetgen/manifest.json.
// Run from the repository root; see assets/sounds/README.md for the options.
#include "Generator.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    assetgen::Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Captures `i` by reference, so taking a value also moves the loop past it. The next
        // argument is taken whatever it looks like: `--only --check` searches for the text
        // "--check" and does not switch checking on.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                std::cerr << "assetgen: " << a << " needs a value\n";
                return false;
            }
            into = argv[++i];
            return true;
        };
        bool ok = true;
        if (a == "--manifest")
            ok = value(o.manifest);
        else if (a == "--assets")
            ok = value(o.assetsDir);
        else if (a == "--only")
            ok = value(o.only);
        else if (a == "--sheet")
            ok = value(o.sheet);
        else if (a == "--sheet-cell") {
            std::string cell;
            ok = value(cell);
            // atoi gives 0 for text that is not a number, which the minimum turns into 16.
            if (ok) o.sheetCell = std::max(16, std::atoi(cell.c_str()));
        } else if (a == "--check")
            o.check = true;
        else if (a == "--refs")
            o.refs = true;
        else {
            std::cerr << "usage: assetgen [--manifest FILE] [--assets DIR] [--only TEXT] [--sheet FILE.png "
                         "[--sheet-cell PX]] [--check] [--refs]\n";
            // Asking for help counts as success; an unknown option ends with 2, as a missing value
            // does below.
            return a == "--help" ? 0 : 2;
        }
        if (!ok) return 2;
    }
    return assetgen::run(o, std::cout, std::cerr);
}
