#pragma once
// The generator: reads the manifest, expands variants, runs each entry's recipe and writes the
// file under the assets folder; checks what was written; composes a contact sheet of the
// pictures; lists names the content uses that the manifest does not make.

#include "Dsp.h"
#include "JsonFields.h"
#include "Raster.h"

#include <cstdint>
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

namespace assetgen {

struct Entry {
    std::string file;  // relative to the assets folder, e.g. "sounds/ui_click.wav"
    std::string kind;  // recipe name
    std::string about; // one line for the folder's README
    std::uint64_t seed = 0;
    bool sound = false;
    const Json* params = nullptr; // the manifest object (recipe parameters)
};

struct Options {
    std::string manifest = "tools/assetgen/manifest.json";
    std::string assetsDir = "assets";
    std::string only;    // when set, only entries whose file contains one of these comma-separated texts
    std::string sheet;   // when set, also write a contact sheet of the pictures here
    int sheetCell = 128; // largest side of a picture on the sheet
    bool check = false;  // measure existing files instead of generating
    bool refs = false;   // list content names the manifest does not make
};

// Stable 64-bit hash of a name (FNV-1a), the default seed of an entry.
std::uint64_t nameHash(const std::string& text);

// Every entry of the manifest, "variants" expanded ("{n}" in the file name becomes 1..N and
// the seed steps by one per variant).
std::vector<Entry> readEntries(const Json& manifest);

// The final samples of a sound entry: the recipe's output trimmed, faded and levelled.
Buffer renderSound(const Entry& entry);
Canvas renderPicture(const Entry& entry, const std::string& assetsDir);

// Whether `entry` is among those `options.only` selects.
bool selected(const Options& options, const Entry& entry);

// Writes every selected entry under the assets folder (and the folder READMEs when all are).
int generate(const std::vector<Entry>& entries, const Options& options, std::ostream& out);
// Measures every selected file already written; non-zero when one is missing, silent, clipped,
// in the wrong format or outside the picture size range.
int checkFiles(const std::vector<Entry>& entries, const Options& options, std::ostream& out,
               std::ostream& err);
// The sound and picture files the content JSON under `assetsDir` names, as paths relative to it.
std::set<std::string> contentReferences(const std::string& assetsDir);
// Lists the content's names; non-zero when the manifest does not make one of them.
int listMissingRefs(const std::vector<Entry>& entries, const Options& options, std::ostream& out);

// Runs the whole command; returns the process exit code.
int run(const Options& options, std::ostream& out, std::ostream& err);

} // namespace assetgen
