/*
 * Gives game code a movable handle on one WebTransfer: it picks the limits for the kind of
 * content, starts the transfer, waits for it and reads its results. The transfer lives behind a
 * unique_ptr, so its address stays the same when the request is moved; libcurl and the WebClient
 * hold raw pointers to it. A moved-from request has no transfer and may only be assigned to or
 * destroyed.
 */
#include "platform/web/WebRequest.h"

#include "platform/core/Engine.h"
#include "platform/web/WebClient.h"
#include "platform/web/WebTransfer.h"

namespace strike {

namespace {

// The waiting half of send(): one cheap check per frame until the client ends the transfer.
Routine waitUntilDone(const WebTransfer* transfer) {
    // The pointer is borrowed, so the transfer must outlive this routine. One that is already done
    // passes without waiting for a frame.
    while (!transfer->done())
        co_await nextFrame();
}

} // namespace

WebRequest WebRequest::get(std::string url) {
    return WebRequest(std::move(url), WebContent::Text, WebLimits::forContent(WebContent::Text));
}

WebRequest WebRequest::getTexture(std::string url) {
    return WebRequest(std::move(url), WebContent::Picture, WebLimits::forContent(WebContent::Picture));
}

WebRequest::WebRequest(std::string url, WebContent content, WebLimits limits)
    : transfer_(std::make_unique<WebTransfer>(std::move(url), content, limits)) {}

// Defaulted here and not in the header because destroying the unique_ptr needs the complete
// WebTransfer type.
WebRequest::WebRequest(WebRequest&&) noexcept = default;
WebRequest& WebRequest::operator=(WebRequest&&) noexcept = default;
WebRequest::~WebRequest() = default;

void WebRequest::start(Engine& engine) { transfer_->start(WebClient::of(engine)); }

// Not a coroutine itself: the transfer starts during this call, and only the returned routine
// waits.
Routine WebRequest::send() {
    if (!transfer_->started()) {
        if (Engine* engine = Engine::current()) start(*engine);
    }
    return waitUntilDone(transfer_.get());
}

const std::string& WebRequest::url() const { return transfer_->url(); }
bool WebRequest::isDone() const { return transfer_->done(); }
bool WebRequest::succeeded() const { return transfer_->succeeded(); }
const std::string& WebRequest::error() const { return transfer_->error(); }
long WebRequest::responseCode() const { return transfer_->responseCode(); }
const std::string& WebRequest::text() const { return transfer_->body(); }

// The span views the transfer's own body and must not be used after the request is gone.
std::span<const std::uint8_t> WebRequest::bytes() const {
    const std::string& body = transfer_->body();
    return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
}

const std::shared_ptr<Texture>& WebRequest::texture() const { return transfer_->texture(); }

std::shared_ptr<Sprite> WebRequest::sprite(glm::vec2 pivot) const {
    if (!transfer_->texture()) return nullptr;
    return Sprite::create(transfer_->texture(), pivot);
}

} // namespace strike
