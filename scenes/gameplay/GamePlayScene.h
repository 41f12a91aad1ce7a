#pragma once
// The gameplay scene (build index 2, "GamePlay"), built from the content folder as a level
// editor would have set it up: the profile's first-run defaults, the player rig, the music, one
// inactive object per level (geometry, start point, objectives, scene events, level
// controller), the navigation mesh of the level that will be played, the HUD, the "NPC Manager"
// and the mission controller with every reference set.
//
// The work is split into loader steps (reading the content, the player, the level geometry, the
// navigation bake, the HUD and the wiring), each weighted by its share of the time, so a
// background load's progress follows the work. Content that fails to load gives a scene that says why in
// the log and ends the run.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace strike {

class SceneLoader;
struct GameContent;

// The content folder the scene is built from; defaultContentDirectory() until this is called
// (the command line's --content). The folder is read on the first build after it changes and
// kept for the rest of the run.
void setGamePlayContentDirectory(std::filesystem::path dir);

// The folder of the shipped navigation tiles the played level's tile is taken from first;
// shippedNavTileDirectory(content folder) while unset (nullopt). An empty path: none, so each load
// takes the profile's tile or bakes (benchmarks of a bake).
void setGamePlayShippedTileDirectory(std::optional<std::filesystem::path> dir);

// The builder registered as scene 2 "GamePlay".
void buildGamePlayScene(SceneLoader& loader);

// "kill", "bomb" or "hostage": the mission of the level the gameplay scene plays now (by
// "SelectedLevel"); empty when no content has been loaded.
std::string playedMissionName();

// The same from content already in memory (tests, tools). Sounds are read from `contentDir`;
// empty: the scene has no sound files.
void buildGamePlayScene(SceneLoader& loader, std::shared_ptr<const GameContent> content,
                        std::filesystem::path contentDir = {});

} // namespace strike
