/*
 * A service on the engine holds the one installed ad backend and passes it each frame phase;
 * install and find both reach the backend through that service.
 */
#include "platform/ads/AdsSdk.h"

#include "platform/core/Engine.h"

#include <cassert>

namespace strike {

namespace {

// The engine service that owns the installed backend and gives it its frames.
class AdsSdkHost final : public Service {
public:
    std::unique_ptr<AdsSdk> sdk;

    void onPhase(FramePhase phase, Engine& engine) override {
        if (sdk) sdk->onPhase(phase, engine);
    }
};

} // namespace

AdsSdk& AdsSdk::install(Engine& engine, std::unique_ptr<AdsSdk> sdk) {
    assert(sdk && "AdsSdk::install: pass a backend, e.g. std::make_unique<SimulatedMediation>(settings)");
    AdsSdkHost* host = engine.findService<AdsSdkHost>();
    if (!host) host = &engine.addService<AdsSdkHost>();
    // Assigning destroys the backend installed before, so references to it from earlier calls end
    // here.
    host->sdk = std::move(sdk);
    return *host->sdk;
}

AdsSdk* AdsSdk::find(Engine& engine) {
    AdsSdkHost* host = engine.findService<AdsSdkHost>();
    return host ? host->sdk.get() : nullptr;
}

} // namespace strike
