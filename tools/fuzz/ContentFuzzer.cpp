// The content fuzzer's target. Each input is one content file: a first line naming it relative to
// the content folder ("levels/level03.json", "enemies.json", ...) and then its text; an input
// without a known name is taken as the text of levels/level01.json. The file replaces the shipped
// one in a scratch copy of the content, which is loaded and checked as `strikeops --validate`
// does; when it validates, the level the file names (or level 1) is built by the real scene
// builder and played by the autoplay bot for a few seconds of game time. Content that validates
// must never crash or hang the game; content that does not must be refused with errors, never
// crash the loader. Under libFuzzer half of the mutations are libFuzzer's own byte changes (for
// the loader); the other half keep the file valid JSON and change one number (scaled by powers of
// ten, negated, zeroed or set to an extreme), so most of those inputs still validate, or just
// miss, and reach the game.

#include "app/autoplay/AutoplayBot.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "scenes/content/ContentDirectory.h"
#include "scenes/content/ContentLoader.h"
#include "scenes/gameplay/GamePlayScene.h"
#include "tools/fuzz/FuzzReplay.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace strike {
namespace {

constexpr float kStep = 1.f / 60.f;
// Past the spawn (one second after the start) and into the first moves and shots.
constexpr int kFramesPlayed = 300;
constexpr const char* kFallbackFile = "levels/level01.json";

// A copy of the shipped JSON content that inputs overwrite one file at a time.
class ScratchContent {
public:
    ScratchContent() {
        const fs::path source = defaultContentDirectory();
        dir_ = fs::temp_directory_path() / ("strike-content-fuzz-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            const std::string relative = entry.path().lexically_relative(source).generic_string();
            std::ifstream in(entry.path(), std::ios::binary);
            originals_[relative].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            fs::create_directories((dir_ / relative).parent_path());
            fs::copy_file(entry.path(), dir_ / relative);
        }
        if (originals_.empty()) {
            std::cerr << "content fuzzer: no content files under " << source << "\n";
            std::abort();
        }
    }
    ~ScratchContent() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    bool knows(const std::string& relative) const { return originals_.contains(relative); }

    // Puts back the file the last input replaced, then writes `text` in place of `relative`.
    void replace(const std::string& relative, std::string_view text) {
        if (!replaced_.empty()) write(replaced_, originals_.at(replaced_));
        write(relative, text);
        replaced_ = relative;
    }

    const fs::path& dir() const { return dir_; }

private:
    void write(const std::string& relative, std::string_view text) const {
        std::ofstream(dir_ / relative, std::ios::binary | std::ios::trunc)
            .write(text.data(), static_cast<std::streamsize>(text.size()));
    }

    fs::path dir_;
    std::map<std::string, std::string> originals_;
    std::string replaced_;
};

// The level an input's file is, when it is a level file that names its number.
int levelToPlay(const std::string& relative, std::string_view text, const GameContent& content) {
    if (!relative.starts_with("levels/")) return 1;
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("number") || !json["number"].is_number_integer()) return 1;
    const auto number = json["number"].get<long long>();
    return number >= 1 && number <= static_cast<long long>(content.levels.size()) ? static_cast<int>(number)
                                                                                  : 1;
}

void play(std::shared_ptr<const GameContent> content, int level) {
    const std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    PreferenceStore::setCurrent(store.get());
    store->setInt("default", 1);
    store->setInt("SelectedLevel", level);
    {
        Engine engine(1);
        engine.addService<Input>();
        SceneManager& scenes = engine.addService<SceneManager>(engine);
        scenes.registerScene(1, "MainMenu", [](SceneLoader&) {});
        scenes.registerScene(2, "GamePlay", [content](SceneLoader& l) { buildGamePlayScene(l, content); });
        AutoplayBot::install(engine, AutoplayMode::Mission);
        if (scenes.loadSceneNow("GamePlay"))
            for (int frame = 0; frame < kFramesPlayed && !engine.quitRequested(); ++frame)
                engine.tick(kStep);
    }
    PreferenceStore::setCurrent(nullptr);
}

std::size_t g_played = 0;

#ifdef STRIKE_LIBFUZZER
// Every number in a document, for the mutator to pick from.
void collectNumbers(nlohmann::json& value, std::vector<nlohmann::json*>& out) {
    if (value.is_number())
        out.push_back(&value);
    else if (value.is_structured())
        for (nlohmann::json& child : value)
            collectNumbers(child, out);
}

// A new value for `number`, near it in kind but not in size.
nlohmann::json mutatedNumber(const nlohmann::json& number, std::minstd_rand& rng) {
    const double v = number.get<double>();
    const double choices[] = {v * 10.0, v / 10.0, v * 1000.0, -v,      0.0,      v + 1.0,
                              v - 1.0,  1e37,     -1e37,      1e9,     100000.0, 1000.0,
                              2.0,      5.0,      1e300,      FLT_MAX, v * 1e-6, v * 100.0};
    const double chosen = choices[rng() % std::size(choices)];
    // Integers stay integers while they are whole and fit.
    if (number.is_number_integer() && std::abs(chosen) < 9e18 && chosen == std::trunc(chosen))
        return static_cast<long long>(chosen);
    return chosen;
}

#endif
} // namespace

// The replay program's closing line counts the inputs that validated and were played.
const FuzzReplayReport kFuzzReplayReport{"content fuzz replay", "no crash", [] { return g_played; },
                                         "valid and played"};

} // namespace strike

#ifdef STRIKE_LIBFUZZER
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    using namespace strike;
    std::minstd_rand rng(seed);
    if (rng() % 2 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    if (newline == std::string_view::npos) return LLVMFuzzerMutate(data, size, maxSize);
    nlohmann::json json = nlohmann::json::parse(input.substr(newline + 1), nullptr, false);
    std::vector<nlohmann::json*> numbers;
    if (!json.is_discarded()) collectNumbers(json, numbers);
    if (numbers.empty()) return LLVMFuzzerMutate(data, size, maxSize);
    nlohmann::json& target = *numbers[rng() % numbers.size()];
    target = mutatedNumber(target, rng);
    const std::string out = std::string(input.substr(0, newline + 1)) + json.dump(1);
    if (out.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, out.data(), out.size());
    return out.size();
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace strike;
    static ScratchContent scratchContent = [] {
        Log::setEcho(false);
        return ScratchContent();
    }();
    ScratchContent* scratch = &scratchContent;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    std::string relative =
        newline == std::string_view::npos ? std::string() : std::string(input.substr(0, newline));
    std::string_view text = input.substr(newline == std::string_view::npos ? 0 : newline + 1);
    if (!scratch->knows(relative)) {
        relative = kFallbackFile;
        text = input;
    }
    scratch->replace(relative, text);
    ContentLoadResult loaded = loadContent(scratch->dir());
    if (loaded.ok()) {
        const int level = levelToPlay(relative, text, loaded.content);
        play(std::make_shared<const GameContent>(std::move(loaded.content)), level);
        ++g_played;
    }
    Log::clear();
    return 0;
}
