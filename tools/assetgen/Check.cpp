// Checking what the generator wrote, and finding content names it does not make.
#include "Generator.h"

#include "Wav.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// Turns a linear level into decibels with one decimal: 1.0 gives 0.0 and 0.5 gives -6.0. Levels of
// 1e-9 or less print as -99.0, because the logarithm of zero is minus infinity.
std::string db(float level) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(1) << (level > 1e-9f ? 20.f * std::log10(level) : -99.f);
    return s.str();
}

// Problems of one sound file, empty when it is fine; `line` gets its measurements.
std::string checkSound(const Entry& e, const std::string& path, std::string& line) {
    WavData w = readWavFile(path);
    float peak = 0.f;
    // Summed in double, since a float total would lose the small squares of quiet samples late in
    // a long file.
    double sum = 0.0;
    std::size_t clipped = 0;
    for (float s : w.mono) {
        peak = std::max(peak, std::abs(s));
        sum += static_cast<double>(s) * s;
        if (std::abs(s) >= 32767.f / 32768.f) ++clipped;
    }
    float rms =
        w.mono.empty() ? 0.f : static_cast<float>(std::sqrt(sum / static_cast<double>(w.mono.size())));
    // The rate is validated only further down, so a header rate of zero must not reach this
    // division.
    double seconds = static_cast<double>(w.mono.size()) / std::max(1, w.rate);
    std::ostringstream m;
    m << std::fixed << std::setprecision(3) << seconds << " s  peak " << db(peak) << " dB  rms " << db(rms)
      << " dB";
    // Filled before the first return, so a rejected file still shows its measurements in the
    // report.
    line = m.str();
    // Only the first problem is returned, so the order matters: a wrong format hides silence, and
    // silence hides clipping.
    if (w.rate != 22050 || w.channels != 1 || w.bitsPerSample != 16) return "not 16-bit mono 22050 Hz";
    // A peak of 0.05 is about -26 dB, so very quiet files count as silent too, not just all-zero
    // ones.
    if (w.mono.empty() || peak < 0.05f) return "silent";
    if (clipped > 0) return std::to_string(clipped) + " clipped samples";
    if (flag(*e.params, "loop", false) && w.mono.size() > 2) {
        // The step from the last sample back to the first may be no larger than its neighbours'.
        const std::size_t n = w.mono.size(), span = std::min<std::size_t>(32, n / 2);
        float largest = 0.f;
        for (std::size_t i = 1; i < span; ++i) {
            // Takes the largest step between neighbouring samples at either end of the loop, up to
            // 31 steps from each side.
            largest = std::max(
                {largest, std::abs(w.mono[i] - w.mono[i - 1]), std::abs(w.mono[n - i] - w.mono[n - i - 1])});
        }
        float seam = std::abs(w.mono.front() - w.mono.back());
        // The limit follows the material: with a largest step of 0.02 it is 0.031, so a seam of
        // 0.03 passes and one of 0.05 fails. The constant 0.001 leaves some room where both ends
        // are nearly flat.
        if (seam > largest * 1.5f + 1e-3f) return "loop seam jumps by " + db(seam) + " dB";
    }
    return {};
}

// Judges a picture from its PNG header alone; the pixel data is never decoded.
std::string checkPicture(const std::string& path, std::string& line) {
    std::vector<std::uint8_t> b = readBytes(path);
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The signature takes 8 bytes and the IHDR chunk 25, which makes 33. Testing the size first
    // keeps this comparison and the fixed offsets below inside the buffer.
    if (b.size() < 33 || !std::equal(signature, signature + 8, b.begin()) ||
        std::string(b.begin() + 12, b.begin() + 16) != "IHDR") {
        return "not a PNG file";
    }
    // PNG stores integers with the high byte first: 00 00 01 00 reads as 256.
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned>(b[at]) << 24) | (static_cast<unsigned>(b[at + 1]) << 16) |
               (static_cast<unsigned>(b[at + 2]) << 8) | b[at + 3];
    };
    unsigned w = be32(16), h = be32(20);
    line = std::to_string(w) + "x" + std::to_string(h) + "  " + std::to_string(b.size()) + " bytes";
    // Byte 25 is the IHDR colour type, where 6 means truecolour with alpha.
    if (b[25] != 6) return "not RGBA";
    if (w < 16 || h < 16 || w > 256 || h > 256) return "size outside 16..256 px";
    return {};
}

// Matches anywhere in the key, so "fire_sound" and "sounds" both count. The words are lower case,
// so the caller must lower the key first, as collect does.
bool isSoundKey(const std::string& key) {
    for (const char* word : {"sound", "clip", "music", "voice"}) {
        if (key.find(word) != std::string::npos) return true;
    }
    return false;
}

bool isPictureKey(const std::string& key) {
    for (const char* word : {"icon", "sprite", "image", "picture", "thumbnail", "spr"}) {
        if (key.find(word) != std::string::npos) return true;
    }
    return false;
}

std::string lower(std::string s) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char may hold.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool endsWith(const std::string& s, const std::string& tail) {
    // The size test must come first, or the unsigned subtraction would wrap for a short string.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The file a content name stands for: "name" is sounds/name.wav or pictures/name.png.
std::string resolve(const std::string& name, bool sound) {
    // The extension is compared in lower case but the name keeps its own: "Boom.WAV" becomes
    // "sounds/Boom.WAV". A name with a slash gets no folder, so "ui/click" becomes "ui/click.wav".
    std::string ext = sound ? ".wav" : ".png", file = endsWith(lower(name), ext) ? name : name + ext;
    return file.find('/') != std::string::npos ? file : std::string(sound ? "sounds/" : "pictures/") + file;
}

// Walks the JSON recursively. Array items inherit the key of their array, so {"sounds": ["a",
// "b"]} yields sounds/a.wav and sounds/b.wav, while object members are judged by their own key.
void collect(const Json& v, const std::string& key, std::set<std::string>& found) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s.find("://") != std::string::npos) return; // a web address, not a file of ours
        std::string l = lower(s);
        // An explicit .wav is enough under any key. A bare name needs a telling key and no space,
        // which keeps descriptive text out.
        if (endsWith(l, ".wav") || (isSoundKey(key) && !s.empty() && s.find(' ') == std::string::npos))
            found.insert(resolve(s, true));
        else if (endsWith(l, ".png") || (isPictureKey(key) && !s.empty() && s.find(' ') == std::string::npos))
            found.insert(resolve(s, false));
    } else if (v.is_array()) {
        for (const Json& item : items(v))
            collect(item, key, found);
    } else if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it)
            collect(it.value(), lower(it.key()), found);
    }
}

} // namespace

// Checks the selected entries and returns 0 when all pass, otherwise 1. Each problem goes to the
// full listing on `out` and again to `err`.
int checkFiles(const std::vector<Entry>& entries, const Options& o, std::ostream& out, std::ostream& err) {
    int problems = 0;
    for (const Entry& e : entries) {
        if (!selected(o, e)) continue;
        std::string path = o.assetsDir + "/" + e.file, line, problem;
        if (!fs::exists(path))
            problem = "missing";
        else
            problem = e.sound ? checkSound(e, path, line) : checkPicture(path, line);
        out << std::left << std::setw(44) << e.file << " " << line
            << (problem.empty() ? "" : "  <- " + problem) << "\n";
        if (!problem.empty()) {
            ++problems;
            err << e.file << ": " << problem << "\n";
        }
    }
    out << (problems == 0 ? "all files fine" : std::to_string(problems) + " problem(s)") << "\n";
    return problems == 0 ? 0 : 1;
}

std::set<std::string> contentReferences(const std::string& assetsDir) {
    std::set<std::string> found;
    // Iterating a folder that does not exist would throw, so it counts as having no references.
    if (!fs::exists(assetsDir)) return found;
    for (const auto& item : fs::recursive_directory_iterator(assetsDir)) {
        if (!item.is_regular_file() || item.path().extension() != ".json") continue;
        // The root has no key, so a string outside any object is found only by its extension.
        collect(readJsonFile(item.path().string()), "", found);
    }
    return found;
}

int listMissingRefs(const std::vector<Entry>& entries, const Options& o, std::ostream& out) {
    // Holds every manifest entry, whatever the selection, and names are compared exactly,
    // including case.
    std::set<std::string> made;
    for (const Entry& e : entries)
        made.insert(e.file);
    int missing = 0;
    for (const std::string& file : contentReferences(o.assetsDir)) {
        bool have = made.count(file) > 0;
        out << (have ? "made     " : "MISSING  ") << file << "\n";
        missing += have ? 0 : 1;
    }
    out << missing << " name(s) the manifest does not make\n";
    return missing == 0 ? 0 : 1;
}

// Listing references wins over checking when both options are set. An exception ends here as exit
// code 2, which keeps a failed run apart from the 1 that reports problems found.
int run(const Options& o, std::ostream& out, std::ostream& err) {
    try {
        Json manifest = readJsonFile(o.manifest);
        std::vector<Entry> entries = readEntries(manifest);
        if (o.refs) return listMissingRefs(entries, o, out);
        if (o.check) return checkFiles(entries, o, out, err);
        return generate(entries, o, out);
    } catch (const std::exception& e) {
        err << "assetgen: " << e.what() << "\n";
        return 2;
    }
}

} // namespace assetgen
