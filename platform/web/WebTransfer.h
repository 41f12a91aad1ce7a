#pragma once
// WebTransfer: the state of one WebRequest's download, kept at a fixed address so libcurl's
// callbacks and the WebClient can point at it while the request object moves. Engine use: game
// code goes through WebRequest.
//
// Life: created idle → start() checks the address and hands a libcurl easy handle to the client
// → the client reports the end of each hop to finished() (a permitted redirect starts the next
// hop) → done with a result. The destructor cancels a running transfer and frees its handle.

#include "platform/ui/Texture.h"
#include "platform/web/WebLimits.h"

#include <cstddef>
#include <memory>
#include <string>

namespace strike {

class WebClient;

class WebTransfer {
public:
    WebTransfer(std::string url, WebContent content, WebLimits limits);
    ~WebTransfer();
    WebTransfer(const WebTransfer&) = delete;
    WebTransfer& operator=(const WebTransfer&) = delete;

    // Once; later calls do nothing. A refused address or a handle that cannot be made finishes
    // the transfer at once with an error.
    void start(WebClient& client);

    bool started() const { return started_; }
    bool done() const { return done_; }
    bool succeeded() const { return done_ && error_.empty(); }
    const std::string& url() const { return url_; }
    const std::string& error() const { return error_; }
    long responseCode() const { return status_; }
    const std::string& body() const { return body_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }

    // WebClient use: the easy handle of the running hop, and the end of that hop with libcurl's
    // result code.
    void* handle() const { return easy_; }
    void finished(int curlCode);
    // The client is going away: end as cancelled, without touching the client again.
    void abandon();

private:
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self);
    static int onConnected(void* self, char* peerIp, char* localIp, int peerPort, int localPort);

    // Makes the easy handle for the current address and adds it to the client.
    bool beginHop();
    void endHop();
    void fail(std::string error);
    void succeed();
    void followRedirect(const std::string& next);
    std::string curlError(int curlCode) const;

    std::string url_;
    WebContent content_;
    WebLimits limits_;
    WebClient* client_ = nullptr;
    void* easy_ = nullptr;
    bool started_ = false;
    bool done_ = false;
    bool plainHttp_ = false;
    int redirects_ = 0;
    long status_ = 0;
    std::string body_;
    std::string error_;
    std::string stopReason_; // why one of our callbacks stopped the hop
    std::shared_ptr<Texture> texture_;
    std::unique_ptr<char[]> curlMessage_; // libcurl's error buffer
};

} // namespace strike
