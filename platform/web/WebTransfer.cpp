/*
 * Carries one download from its first address through its redirects, with a fresh libcurl handle
 * for each hop. start() checks the address and beginHop() sets up the handle and passes it to the
 * client; during the client's poll() onBody() collects the data, and finished() closes the hop and
 * then fails, succeeds or begins the next one. Each ending has to go through fail() or succeed(),
 * because the waiting routine watches done_, which they set.
 */
#include "platform/web/WebTransfer.h"

#include "platform/web/WebAddress.h"
#include "platform/web/WebClient.h"

#include <curl/curl.h>
#include <span>

namespace strike {

namespace {

constexpr const char* kUserAgent = "StrikeOps/1.0";

std::string limitText(std::size_t bytes) {
    return "the response is larger than the limit of " + std::to_string(bytes) + " bytes";
}

} // namespace

WebTransfer::WebTransfer(std::string url, WebContent content, WebLimits limits)
    : url_(std::move(url)), content_(content), limits_(limits) {}

// Leaves the client and frees the handle first, so libcurl cannot call back into a destroyed
// transfer.
WebTransfer::~WebTransfer() { endHop(); }

void WebTransfer::start(WebClient& client) {
    if (started_) return;
    // Set before the address check, so a refused transfer counts as started too and is not tried
    // again.
    started_ = true;
    client_ = &client;
    if (std::string refusal = WebAddress::refusal(url_); !refusal.empty()) {
        fail(std::move(refusal));
        return;
    }
    beginHop();
}

bool WebTransfer::beginHop() {
    CURL* easy = curl_easy_init();
    if (!easy) {
        fail("cannot create a libcurl handle");
        return false;
    }
    easy_ = easy;
    // libcurl writes its message here for as long as the handle lives, so the buffer is a member
    // that outlasts each hop. It is emptied for each hop so that an old message is not reported
    // for a new failure.
    if (!curlMessage_) curlMessage_ = std::make_unique<char[]>(CURL_ERROR_SIZE);
    curlMessage_[0] = '\0';
    plainHttp_ = WebAddress::isPlainHttp(url_);
    // Plain http is only ever for this machine: no proxy, and the connected peer is checked.
    const char* protocols = plainHttp_ ? "http" : "https";
    // These settings decide which protocols are allowed and that certificates are checked, so the
    // hop does not go ahead unless each one was accepted.
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, url_.c_str()) == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols) == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, protocols) == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    if (plainHttp_) {
        ok = ok && curl_easy_setopt(easy, CURLOPT_PROXY, "") == CURLE_OK &&
             curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &WebTransfer::onConnected) == CURLE_OK &&
             curl_easy_setopt(easy, CURLOPT_PREREQDATA, this) == CURLE_OK;
    }
    if (!ok) {
        // The client does not know this handle yet; its remove() finds nothing and the handle is
        // just freed.
        endHop();
        fail("cannot set up the download of '" + url_ + "'");
        return false;
    }
    // Redirects are followed by finished(), which checks each new address first.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A transfer cancelled while its host name is being resolved leaves libcurl's resolver
    // thread to finish on its own instead of making the frame wait for it.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    // Both times start again with each hop's handle. With the defaults, a first address and five
    // redirects may take up to 6 x 30 s = 180 s.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
    // Stops a reply whose announced size is over the limit; onBody() counts the bytes that arrive,
    // for replies that announce none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebTransfer::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    // poll() reads this pointer back to find the transfer a finished handle belongs to.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<char*>(this));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, curlMessage_.get());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
    if (!client_->add(*this)) {
        endHop();
        fail("cannot start the download of '" + url_ + "'");
        return false;
    }
    return true;
}

void WebTransfer::endHop() {
    if (!easy_) return;
    // The handle has to leave the multi handle before it is cleaned up. Clearing easy_ afterwards
    // makes a second call do nothing.
    if (client_) client_->remove(*this);
    curl_easy_cleanup(static_cast<CURL*>(easy_));
    easy_ = nullptr;
}

std::size_t WebTransfer::onBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto& t = *static_cast<WebTransfer*>(self);
    const std::size_t bytes = size * count;
    // body_ never grows past maxBytes, so the subtraction cannot wrap, whereas adding the sizes
    // could. With a limit of 1048576 and 1048000 bytes held, 576 more are taken and 577 end the
    // download.
    if (bytes > t.limits_.maxBytes - t.body_.size()) {
        t.stopReason_ = limitText(t.limits_.maxBytes);
        return 0; // libcurl ends the hop with a write error
    }
    t.body_.append(data, bytes);
    return bytes;
}

// Runs when the connection stands but before the request is sent, so a 'localhost' that resolves
// to some other machine is given up without a request.
int WebTransfer::onConnected(void* self, char* peerIp, char*, int, int) {
    auto& t = *static_cast<WebTransfer*>(self);
    if (peerIp && WebAddress::isLoopbackHost(peerIp)) return CURL_PREREQFUNC_OK;
    t.stopReason_ = "refused plain http to " + std::string(peerIp ? peerIp : "an unknown peer") +
                    " (only https, or http to this machine)";
    return CURL_PREREQFUNC_ABORT;
}

void WebTransfer::finished(int curlCode) {
    auto* easy = static_cast<CURL*>(easy_);
    long status = 0;
    char* location = nullptr;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location);
    // Copied now because location points into memory of the handle that endHop() frees.
    const std::string next = location ? location : "";
    const std::string curlText = curlCode == CURLE_OK ? std::string() : curlError(curlCode);
    // easy_ must be free before a redirect stores the next handle in it.
    endHop();
    status_ = status;
    if (curlCode != CURLE_OK) {
        // After a callback stopped the hop, libcurl's own text would only speak of a failed write
        // or an aborted callback, so the recorded reason comes first.
        fail(stopReason_.empty() ? curlText : stopReason_);
        return;
    }
    // A 3xx status without a target, such as 304, falls through and ends as an HTTP error.
    if (status >= 300 && status < 400 && !next.empty()) {
        followRedirect(next);
        return;
    }
    if (status < 200 || status >= 300) {
        fail("HTTP error " + std::to_string(status));
        return;
    }
    succeed();
}

void WebTransfer::followRedirect(const std::string& next) {
    // With a limit of 5 the fifth redirect is followed and the sixth fails; 0 follows none.
    if (++redirects_ > limits_.maxRedirects) {
        fail("too many redirects (more than " + std::to_string(limits_.maxRedirects) + ")");
        return;
    }
    // libcurl has already made a relative target absolute, so the check sees a full address.
    if (std::string refusal = WebAddress::refusal(next); !refusal.empty()) {
        fail("redirect " + refusal);
        return;
    }
    url_ = next;
    // The redirect's own page must neither precede the real body nor use up its byte limit.
    body_.clear();
    stopReason_.clear();
    status_ = 0;
    // The result can be ignored: when beginHop() fails it has already called fail().
    beginHop();
}

std::string WebTransfer::curlError(int curlCode) const {
    const auto code = static_cast<CURLcode>(curlCode);
    // Gives the same wording whether libcurl or onBody() noticed the size.
    if (code == CURLE_FILESIZE_EXCEEDED) return limitText(limits_.maxBytes);
    if (curlMessage_ && curlMessage_[0] != '\0') return curlMessage_.get();
    return curl_easy_strerror(code);
}

void WebTransfer::abandon() {
    // endHop() needs client_ to take the transfer off its list, so the pointer is cleared only
    // afterwards.
    endHop();
    client_ = nullptr;
    if (!done_) fail("cancelled: the web client shut down");
}

// Drops a partly received body, so a failed download shows no data. The status stays, so after a
// 404 the code can still be read.
void WebTransfer::fail(std::string error) {
    done_ = true;
    error_ = error.empty() ? std::string("unknown error") : std::move(error);
    body_.clear();
    texture_.reset();
}

void WebTransfer::succeed() {
    if (content_ == WebContent::Picture) {
        const auto* data = reinterpret_cast<const std::uint8_t*>(body_.data());
        // Decoding happens inside the client's poll(), so a large picture adds to that frame's
        // time.
        TextureDecodeResult picture = Texture::tryDecode(std::span<const std::uint8_t>(data, body_.size()),
                                                         url_, limits_.maxPictureSide);
        if (!picture.texture) {
            fail("the download " + picture.error);
            return;
        }
        texture_ = std::move(picture.texture);
    }
    done_ = true;
}

} // namespace strike
