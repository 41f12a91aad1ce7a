/*
 * Runs the downloads of one engine on a shared libcurl multi handle. A transfer joins through
 * add(), poll() moves the whole set forward and hands each ended one its result through
 * finished(), and remove() takes it out again. active_ holds bare pointers to transfers owned
 * elsewhere, so a transfer must leave the list before it is destroyed.
 */
#include "platform/web/WebClient.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/web/WebTransfer.h"

#include <algorithm>
#include <curl/curl.h>

namespace strike {

namespace {

// libcurl's process-wide set-up, once, before the first handle; never undone (other handles may
// live until exit).
bool curlReady() {
    // A failed set-up is remembered as well: it is logged once and not tried again.
    static const bool ready = [] {
        const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (code != CURLE_OK)
            Log::error("WebClient: libcurl could not start (", curl_easy_strerror(code), ")");
        return code == CURLE_OK;
    }();
    return ready;
}

} // namespace

WebClient& WebClient::of(Engine& engine) {
    if (WebClient* client = engine.findService<WebClient>()) return *client;
    return engine.addService<WebClient>();
}

WebClient::WebClient() {
    if (curlReady()) multi_ = curl_multi_init();
    if (!multi_) Log::error("WebClient: no libcurl multi handle; every download will fail");
}

// Each abandon() comes back through remove() and shortens active_, which is what ends the loop and
// why no iterator is held across the call. The multi handle goes last because those removals still
// use it.
WebClient::~WebClient() {
    // Transfers that outlive the engine end as cancelled and forget us.
    while (!active_.empty())
        active_.back()->abandon();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

bool WebClient::add(WebTransfer& transfer) {
    if (!multi_ || !transfer.handle()) return false;
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(transfer.handle())) != CURLM_OK)
        return false;
    // Listed only once libcurl has accepted the handle, so a refused transfer leaves no pointer
    // behind.
    active_.push_back(&transfer);
    return true;
}

void WebClient::remove(WebTransfer& transfer) {
    auto it = std::find(active_.begin(), active_.end(), &transfer);
    // endHop() also calls this for transfers that were never added, which must do nothing.
    if (it == active_.end()) return;
    active_.erase(it);
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(transfer.handle()));
}

void WebClient::poll() {
    if (active_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    // finished() may add a new handle for a redirect during this loop; that one is first advanced
    // by a later poll().
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // The message dies with its handle, which finished() removes: copy what we need first.
        CURL* easy = message->easy_handle;
        const CURLcode code = message->data.result;
        char* owner = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
        if (owner) reinterpret_cast<WebTransfer*>(owner)->finished(static_cast<int>(code));
    }
}

void WebClient::waitForActivity(int timeoutMs) {
    if (!multi_ || active_.empty()) return;
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, timeoutMs, nullptr);
}

void WebClient::onPhase(FramePhase phase, Engine&) {
    if (phase == FramePhase::Input) poll();
}

} // namespace strike
