// The generator's commands: generate (and write the folder READMEs), check, contact sheet and
// content references.
#include "Generator.h"

#include "Pictures.h"
#include "Sounds.h"
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace assetgen {

namespace fs = std::filesystem;

namespace {

std::string kib(std::uintmax_t bytes) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(1) << static_cast<double>(bytes) / 1024.0 << " KiB";
    return s.str();
}

// Shrinks a picture to fit `side` pixels (box filter on premultiplied colour), for the sheet.
Canvas thumbnail(const Canvas& src, int side) {
    int factor =
        std::max(1, static_cast<int>(std::ceil(static_cast<float>(std::max(src.width(), src.height())) /
                                               static_cast<float>(side))));
    Canvas out(std::max(1, src.width() / factor), std::max(1, src.height() / factor));
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    Color c = src.pixel(x * factor + dx, y * factor + dy);
                    acc[0] += c.r * c.a, acc[1] += c.g * c.a, acc[2] += c.b * c.a, acc[3] += c.a;
                }
            }
            float a = acc[3] / static_cast<float>(factor * factor);
            if (a > 0.f) out.blend(x, y, {acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], a});
        }
    }
    return out;
}

void writeSheet(const std::vector<std::pair<std::string, Canvas>>& pictures, const Options& o,
                std::ostream& out) {
    const int cell = o.sheetCell + 8, columns = std::max(1, 1088 / cell);
    const std::string& path = o.sheet;
    int rows = static_cast<int>((pictures.size() + columns - 1) / columns);
    Canvas sheet(columns * cell, std::max(1, rows) * cell);
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < sheet.width(); ++x) {
            bool dark = ((x / 8) + (y / 8)) % 2 == 0, edge = x % cell == 0 || y % cell == 0;
            float v = edge ? 0.1f : dark ? 0.32f : 0.4f;
            sheet.blend(x, y, {v, v, v * 1.1f, 1.f});
        }
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        Canvas small = thumbnail(pictures[i].second, cell - 8);
        int cx = static_cast<int>(i % columns) * cell, cy = static_cast<int>(i / columns) * cell;
        sheet.draw(small, cx + (cell - small.width()) / 2, cy + (cell - small.height()) / 2);
        out << "sheet " << std::setw(3) << i << " (row " << i / columns << ", column " << i % columns
            << "): " << pictures[i].first << "\n";
    }
    sheet.savePng(path);
    out << "wrote contact sheet " << path << "\n";
}

std::string markdownCell(std::string text) {
    std::replace(text.begin(), text.end(), '|', '/');
    return text;
}

void writeReadme(const std::vector<Entry>& entries, bool sounds, const Options& o) {
    std::string dir = sounds ? "sounds" : "pictures";
    fs::create_directories(o.assetsDir + "/" + dir);
    std::ofstream f(o.assetsDir + "/" + dir + "/README.md", std::ios::trunc);
    if (!f) throw std::runtime_error("cannot write the " + dir + " README");
    f << "# assets/" << dir << "\n\n";
    if (sounds) {
        f << "Every sound the game plays: 16-bit mono PCM WAV at " << kRate
          << " Hz. Made by code, not recorded: "
          << "`tools/assetgen` synthesises each file from the recipe and fixed seed in "
             "`tools/assetgen/manifest.json` "
          << "(noise bursts, filters, envelopes, formant voices, step-pattern music). The enemy voice lines "
             "are spoken "
          << "by the espeak-ng speech synthesizer and put through a radio filter. `tools/install-deps.sh` "
             "installs espeak-ng, so a regeneration gives the committed files; without it the generator "
             "says so and makes formant syllables instead.\n\n";
    } else {
        f << "Every picture the game shows: PNG with alpha. Drawn by code with the generator's own "
             "anti-aliased "
          << "rasteriser (`tools/assetgen/Raster.cpp`: distance-field shapes, gradients). Icons are white on "
             "transparent "
          << "so the game can tint them; level thumbnails are top-down maps drawn from the level files' "
             "geometry.\n\n";
    }
    f << "Names: a clip or sprite name in the content JSON (say `\"step_boot_1\"` or `\"icon_smg_wasp\"`) is "
         "the file "
      << "`sounds/<name>.wav` or `pictures/<name>.png`; a weapon's sounds are `sounds/<model>_fire.wav` and "
      << "`sounds/<model>_reload.wav`. The table below is written by the generator from the manifest.\n\n";
    f << "Do not edit these files by hand: change the manifest or the recipes and run the generator from the "
      << "repository root:\n\n```\ncmake --build build --target assets\n```\n\n"
      << "The generator links the game library: level thumbnails read their levels with the game's own "
         "content readers, so a level the game would refuse stops the generator with its file and field.\n\n"
      << "`--check` prints each file's length and level (sounds) or size (pictures) and fails on a missing, "
         "silent or "
      << "clipped file; `--sheet FILE.png` also writes a contact sheet of every picture; `--refs` lists "
         "names the content "
      << "files use that the manifest does not make.\n\n| file | what it is |\n| --- | --- |\n";
    for (const Entry& e : entries) {
        if (e.sound != sounds) continue;
        f << "| `" << e.file.substr(dir.size() + 1) << "` | "
          << markdownCell(e.about.empty() ? e.kind : e.about) << " |\n";
    }
}

} // namespace

int generate(const std::vector<Entry>& entries, const Options& o, std::ostream& out) {
    std::uintmax_t soundBytes = 0, pictureBytes = 0;
    std::vector<std::pair<std::string, Canvas>> pictures;
    bool speech = std::any_of(entries.begin(), entries.end(),
                              [&](const Entry& e) { return e.kind == "speech" && selected(o, e); });
    if (speech && !speechSynthAvailable()) {
        out << "espeak-ng is not installed: the spoken lines are made of formant syllables instead\n";
    }
    for (const Entry& e : entries) {
        if (!selected(o, e)) continue;
        std::string path = o.assetsDir + "/" + e.file;
        fs::create_directories(fs::path(path).parent_path());
        if (e.sound) {
            Buffer b = renderSound(e);
            writeWavFile(path, b, kRate);
            soundBytes += fs::file_size(path);
            out << std::left << std::setw(44) << e.file << std::right << std::setw(7) << std::fixed
                << std::setprecision(2) << static_cast<double>(b.size()) / kRate << " s " << std::setw(11)
                << kib(fs::file_size(path)) << "\n";
        } else {
            Canvas c = renderPicture(e, o.assetsDir);
            c.savePng(path);
            pictureBytes += fs::file_size(path);
            out << std::left << std::setw(44) << e.file << std::right << std::setw(4) << c.width() << "x"
                << c.height() << " " << std::setw(11) << kib(fs::file_size(path)) << "\n";
            if (!o.sheet.empty()) pictures.emplace_back(e.file, std::move(c));
        }
    }
    out << "sounds " << kib(soundBytes) << ", pictures " << kib(pictureBytes) << ", total "
        << kib(soundBytes + pictureBytes) << "\n";
    if (o.only.empty()) {
        writeReadme(entries, true, o);
        writeReadme(entries, false, o);
    }
    if (!o.sheet.empty()) writeSheet(pictures, o, out);
    return 0;
}

} // namespace assetgen
