#pragma once
// WebClient: the engine service that drives every download. It owns one libcurl multi handle and
// advances all running transfers once per frame, in FramePhase::Input, on the main thread: a
// routine awaiting a WebRequest resumes in the same frame its transfer ends. Idle frames cost a
// check of an empty list. Lives as long as the engine; transfers still running when it goes end
// as cancelled.

#include "platform/core/Service.h"

#include <cstddef>
#include <vector>

namespace strike {

class Engine;
class WebTransfer;

class WebClient final : public Service {
public:
    // The engine's client, added on first use.
    static WebClient& of(Engine& engine);

    WebClient();
    ~WebClient() override;
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Transfers with a handle in flight.
    std::size_t activeCount() const { return active_.size(); }

    // Advances the transfers now (the frame does this in its input phase).
    void poll();
    // Sleeps until some transfer has network activity or `timeoutMs` passed; for tools and tests
    // that wait on downloads between frames instead of spinning.
    void waitForActivity(int timeoutMs);

    void onPhase(FramePhase phase, Engine& engine) override;

    // WebTransfer use. add() is false when libcurl refuses the handle.
    bool add(WebTransfer& transfer);
    void remove(WebTransfer& transfer);

private:
    void* multi_ = nullptr;
    std::vector<WebTransfer*> active_;
};

} // namespace strike
