/*
 * Turns sound paths relative to the content folder into clips for the gameplay scene. Each path
 * goes through loadSound, which gives null for an absent file. The list loaders drop those nulls,
 * while the music source is created even with one.
 */
#include "scenes/common/MissionAudio.h"

#include "platform/app/Application.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <span>
#include <system_error>

namespace strike::gameplay_scene {

namespace {

// Order is kept but gaps close up: with the second of three files absent, the result holds two
// clips and index 1 is the third file. The result can be empty.
std::vector<std::shared_ptr<AudioClip>> loadSounds(const std::filesystem::path& contentDir,
                                                   std::span<const std::string_view> files) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (std::string_view file : files)
        if (std::shared_ptr<AudioClip> clip = loadSound(contentDir, file)) clips.push_back(std::move(clip));
    return clips;
}

} // namespace

std::shared_ptr<AudioClip> loadSound(const std::filesystem::path& contentDir, std::string_view file) {
    if (contentDir.empty()) return nullptr;
    const std::filesystem::path path = contentDir / std::filesystem::path(file);
    std::error_code error;
    // With the error_code overload, a failed lookup returns false instead of throwing, so it takes
    // the same path as an absent file: one log line and null.
    if (!std::filesystem::is_regular_file(path, error)) {
        Log::info("buildGamePlayScene: no sound file ", path.string(), "; it stays silent");
        return nullptr;
    }
    // A headless run hears nothing: its clips keep their length, not their samples.
    return AudioClip::load(path.string(),
                           Application::headless() ? AudioClip::Keep::LengthOnly : AudioClip::Keep::Samples);
}

std::vector<std::shared_ptr<AudioClip>> loadDeathClips(const std::filesystem::path& contentDir) {
    return loadSounds(contentDir, kDeathClipFiles);
}

std::vector<std::shared_ptr<AudioClip>> loadFlashSounds(const std::filesystem::path& contentDir) {
    return loadSounds(contentDir, kFlashClipFiles);
}

AudioSource& buildMusic(Scene& scene, const std::filesystem::path& contentDir) {
    AudioSource& music =
        scene.createObject("Music").addComponent<AudioSource>(loadSound(contentDir, kMusicFile));
    music.setLoop(true);
    music.setVolume(0.f);
    return music;
}

} // namespace strike::gameplay_scene
