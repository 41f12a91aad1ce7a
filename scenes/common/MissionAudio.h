#pragma once
// MissionAudio: the gameplay scene's music source, the enemies' death clips and the HUD's two
// sounds, loaded from the content folder's sounds. A file that does not exist yet leaves its clip
// out with one log line; the music source then fades a silent clip and the kills play no death
// sound. The enemy templates read their own clips through loadSound as well.

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace strike {
class AudioClip;
class AudioSource;
class Scene;
} // namespace strike

namespace strike::gameplay_scene {

// Files under the content folder.
inline constexpr std::string_view kMusicFile = "sounds/gameplay_music.wav";
inline constexpr std::string_view kDeathClipFiles[] = {"sounds/enemy_death_1.wav", "sounds/enemy_death_2.wav",
                                                       "sounds/enemy_death_3.wav"};
inline constexpr std::string_view kClickFile = "sounds/ui_click.wav";       // the HUD's button click
inline constexpr std::string_view kCounterFile = "sounds/reward_count.wav"; // the reward counter
// The bangs a flash-bang plays on the music source, one picked per burst.
inline constexpr std::string_view kFlashClipFiles[] = {"sounds/flashbang_1.wav", "sounds/flashbang_2.wav"};

// The clip at `contentDir / file`, or null (logged) when the file is not there. An empty
// `contentDir` (content made in code) loads nothing and logs nothing.
std::shared_ptr<AudioClip> loadSound(const std::filesystem::path& contentDir, std::string_view file);

// The clips of kDeathClipFiles and kFlashClipFiles that exist, in that order.
std::vector<std::shared_ptr<AudioClip>> loadDeathClips(const std::filesystem::path& contentDir);
std::vector<std::shared_ptr<AudioClip>> loadFlashSounds(const std::filesystem::path& contentDir);

// The "Music" object: a looping 2D source the mission controller fades, silent at first.
AudioSource& buildMusic(Scene& scene, const std::filesystem::path& contentDir);

} // namespace strike::gameplay_scene
