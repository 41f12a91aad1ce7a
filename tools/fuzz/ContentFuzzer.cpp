// The content fuzzer's target. Each input is one content file: a first line naming it relative to
// the content folder ("levels/level03.json", "enemies.json", ...) and then its text; an input
// without a known name is taken as the text of levels/level01.json. The file replaces the shipped
// one in a scratch copy of the content, which is loaded and checked as `strikeops --validate`
// does; when it validates, the level the file names (or level 1) is built by the real scene
// builder and played by the autoplay bot for a few seconds of game time. Content that validates
// must never crash or hang the game; content that does not must be refused with errors, never
// crash the loader.

#include "app/autoplay/AutoplayBot.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "scenes/content/ContentDirectory.h"
#include "scenes/content/ContentLoader.h"
#include "scenes/gameplay/GamePlayScene.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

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

} // namespace

std::size_t contentFuzzInputsPlayed() { return g_played; }

} // namespace strike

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
