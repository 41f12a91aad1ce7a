#pragma once
// The boot scene (build index 0, "Boot"): the profile's first-run check and the advertising
// manager, which starts the network, stays for the rest of the run and loads the menu scene three
// seconds later.

#include <filesystem>
#include <string>

namespace strike {

class AdsManager;
class Engine;
class Scene;
class SceneLoader;

// The application key comes from `contentDir`/ads.json (an unusable file leaves it empty, and the
// network then refuses to start: the game runs without videos).
void buildBootScene(SceneLoader& loader, const std::filesystem::path& contentDir);

// The manager as the boot scene holds it; it keeps itself across loads when it wakes.
AdsManager& addAdsManager(Scene& scene, std::string appKey);

// For a run that starts past the boot scene: a manager that serves videos but does not hand over
// to the menu, made right away among the objects kept across loads.
AdsManager& addAdsManagerWithoutHandOver(Engine& engine, std::string appKey);

} // namespace strike
