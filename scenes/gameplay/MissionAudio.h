#pragma once
// MissionAudio: the gameplay scene's music source, the enemies' death clips and the HUD's two
// sounds, loaded from the content folder's sounds. A file that does not exist yet leaves its clip out with
// one log line; the music source then fades a silent clip and the kills play no death sound.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>
#include <vector>

namespace strike::gameplay_scene {

// Files under the content folder.
inline constexpr std::string_view kMusicFile = "sounds/gameplay_music.wav";
inline constexpr std::string_view kDeathClipFiles[] = {"sounds/enemy_death_1.wav", "sounds/enemy_death_2.wav",
                                                       "sounds/enemy_death_3.wav"};
inline constexpr std::string_view kClickFile = "sounds/ui_click.wav";       // the HUD's button click
inline constexpr std::string_view kCounterFile = "sounds/reward_count.wav"; // the reward counter

// The clip at `contentDir / file`, or null (logged) when the file is not there. An empty
// `contentDir` (content made in code) loads nothing and logs nothing.
inline std::shared_ptr<AudioClip> loadSound(const std::filesystem::path& contentDir, std::string_view file) {
    if (contentDir.empty()) return nullptr;
    const std::filesystem::path path = contentDir / std::filesystem::path(file);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        Log::info("buildGamePlayScene: no sound file ", path.string(), "; it stays silent");
        return nullptr;
    }
    return AudioClip::load(path.string());
}

inline std::vector<std::shared_ptr<AudioClip>> loadDeathClips(const std::filesystem::path& contentDir) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (std::string_view file : kDeathClipFiles)
        if (std::shared_ptr<AudioClip> clip = loadSound(contentDir, file)) clips.push_back(std::move(clip));
    return clips;
}

// The bangs a flash-bang plays on the music source, one picked per burst.
inline constexpr std::string_view kFlashClipFiles[] = {"sounds/flashbang_1.wav", "sounds/flashbang_2.wav"};

inline std::vector<std::shared_ptr<AudioClip>> loadFlashSounds(const std::filesystem::path& contentDir) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (std::string_view file : kFlashClipFiles)
        if (std::shared_ptr<AudioClip> clip = loadSound(contentDir, file)) clips.push_back(std::move(clip));
    return clips;
}

// The "Music" object: a looping 2D source the mission controller fades.
inline AudioSource& buildMusic(Scene& scene, const std::filesystem::path& contentDir) {
    AudioSource& music =
        scene.createObject("Music").addComponent<AudioSource>(loadSound(contentDir, kMusicFile));
    music.setLoop(true);
    music.setVolume(0.f);
    return music;
}

} // namespace strike::gameplay_scene
