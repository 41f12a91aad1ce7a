#pragma once
// The advertising network of a run: the simulated mediation network, with the settings of
// `contentDir`/ads.json and the fill of the command line's --ads when given.

#include "scenes/content/AdsRecord.h"

#include <filesystem>
#include <optional>

namespace strike {

class Engine;

// Installs the network on `engine` and returns what was read. Each problem of the file is logged
// in one line ("ads.json: fill: expected ..."); the network then keeps its default settings and
// the key stays empty, so no video is ever shown and the game plays on.
AdsRecord installAdsNetwork(Engine& engine, const std::filesystem::path& contentDir,
                            std::optional<bool> fill);

// Installs the network with settings already read (a run whose content check read ads.json with
// the rest of the folder) and returns them as used.
AdsRecord installAdsNetwork(Engine& engine, AdsRecord ads, std::optional<bool> fill);

} // namespace strike
