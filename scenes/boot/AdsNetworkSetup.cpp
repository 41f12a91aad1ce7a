/*
 * Installs the simulated network from an advertising record; the folder overload reads that record
 * first and then delegates to the other, so both install the same way.
 */
#include "scenes/boot/AdsNetworkSetup.h"

#include "platform/ads/SimulatedMediation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "scenes/content/ContentLoader.h"

#include <memory>
#include <utility>

namespace strike {

AdsRecord installAdsNetwork(Engine& engine, const std::filesystem::path& contentDir,
                            std::optional<bool> fill) {
    AdsLoadResult loaded = loadAdsContent(contentDir);
    for (const ContentError& e : loaded.errors)
        Log::error("installAdsNetwork: ", e.toString());
    // Half-read settings are not trusted: defaults and no key (the network refuses to start).
    if (!loaded.ok()) loaded.ads = AdsRecord{};
    return installAdsNetwork(engine, std::move(loaded.ads), fill);
}

AdsRecord installAdsNetwork(Engine& engine, AdsRecord ads, std::optional<bool> fill) {
    // The test is for presence, not value: a given false still replaces a true from the record,
    // while no value leaves the record's fill alone.
    if (fill) ads.network.fill = *fill;
    AdsSdk::install(engine, std::make_unique<SimulatedMediation>(engine, ads.network));
    return ads;
}

} // namespace strike
