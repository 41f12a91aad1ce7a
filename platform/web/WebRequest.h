#pragma once
// WebRequest: one download over https (or plain http to this machine), awaited from a waiting
// routine:
//
//   Routine Fetch(std::string url) {
//       WebRequest request = WebRequest::get(url);
//       co_await request.send();
//       if (!request.succeeded()) co_return;   // request.error() says why
//       use(request.text());
//   }
//
// The transfer runs on libcurl's multi interface, which the engine's WebClient drives once per
// frame on the main thread (no threads of ours); the awaiting routine resumes in the frame the
// transfer ends. Certificates are checked, the address is checked before connecting and before
// every redirect (see WebAddress), and the body is capped while it arrives (WebLimits).
//
// Failures are values, never exceptions: error() holds libcurl's text, or ours for a refused
// address, an HTTP status outside 200-299, a body over the limit or a picture that does not
// decode. A request destroyed while it runs (its routine or owner went away) cancels the
// transfer and frees its handle. Main thread only.

#include "platform/core/Routine.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"
#include "platform/web/WebLimits.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace strike {

class Engine;
class WebTransfer;

class WebRequest {
public:
    // A text download (1 MiB limit).
    static WebRequest get(std::string url);
    // A PNG or JPEG picture download (8 MiB limit), decoded into texture() when it arrives.
    static WebRequest getTexture(std::string url);

    WebRequest(std::string url, WebContent content, WebLimits limits);
    WebRequest(WebRequest&&) noexcept;
    WebRequest& operator=(WebRequest&&) noexcept;
    ~WebRequest();

    // Starts the transfer on the current engine's WebClient (once; later calls only wait) and
    // ends when it has finished: `co_await request.send()`. A refused address finishes at once,
    // before any connection.
    Routine send();
    // Starts the transfer without waiting (send() calls it).
    void start(Engine& engine);

    const std::string& url() const;
    bool isDone() const;
    // Done with a 2xx response (and, for a picture, a decoded texture).
    bool succeeded() const;
    // Empty unless the request failed.
    const std::string& error() const;
    // The final response's HTTP status, 0 when there was none.
    long responseCode() const;

    // The body as received (kept for pictures too).
    const std::string& text() const;
    std::span<const std::uint8_t> bytes() const;
    // Pictures: the decoded texture, or null.
    const std::shared_ptr<Texture>& texture() const;
    // Pictures: a sprite over the whole texture with the given pivot, or null.
    std::shared_ptr<Sprite> sprite(glm::vec2 pivot = glm::vec2(0.5f)) const;

private:
    std::unique_ptr<WebTransfer> transfer_;
};

} // namespace strike
