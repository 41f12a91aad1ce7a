// WebRequest against a local server: text and pictures awaited from a routine, redirects checked
// hop by hop, every failure an error value (status, size limit, time-out, refused address, bad
// picture), and a request whose owner goes away cancelled with its handle freed.

#include "platform/web/WebRequest.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/web/WebClient.h"
#include "tests/platform/web/WebTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace strike::test {
namespace {

// What a finished download looked like to the routine that awaited it.
struct Outcome {
    // Stays false if the routine is dropped while it is still awaiting, which is how the
    // scene-unload test tells a cancelled download from a failed one.
    bool finished = false;
    bool ok = false;
    std::string error;
    std::string text;
    long status = 0;
    std::string url;
    // These sizes keep their zeros when no texture or sprite came back, and the picture test
    // compares failed downloads against those zeros.
    int width = 0, height = 0;
    glm::vec2 spriteSize{0.f};
};

// Downloads one address when it starts and writes the outcome to `sink`, which may outlive it.
class Downloader : public Behaviour {
public:
    Downloader(std::string url, WebContent content, WebLimits limits, Outcome* sink)
        : url_(std::move(url)), content_(content), limits_(limits), sink_(sink) {}

protected:
    void start() override { startRoutine("Download", run()); }

private:
    Routine run() {
        // The request is a local of the coroutine, so destroying the suspended routine also
        // destroys the request. That is the path the scene-unload test exercises.
        WebRequest request(url_, content_, limits_);
        co_await request.send();
        Outcome& o = *sink_;
        // No co_await follows this point, so the remaining fields are filled in the same resume
        // that sets the flag.
        o.finished = true;
        o.ok = request.succeeded();
        o.error = request.error();
        o.text = request.text();
        o.status = request.responseCode();
        // Read after the download because redirects change it: a request for /old is expected to
        // report the /feed.json address here.
        o.url = request.url();
        if (const auto& texture = request.texture()) {
            o.width = texture->width();
            o.height = texture->height();
        }
        if (auto sprite = request.sprite({0.f, 0.f})) o.spriteSize = sprite->size();
    }

    std::string url_;
    WebContent content_;
    WebLimits limits_;
    Outcome* sink_;
};

const std::string kFeed = R"([{"name": "Other Game", "index": 0}])";

struct WebRig {
    // Declared before the engine so that it is destroyed after it; requests still held by the
    // engine's objects go away while the server exists.
    LocalWebServer server;
    Engine engine;

    WebRig() {
        // The log is shared static state, so it is emptied here; otherwise lines from an earlier
        // test would break the checks that a download logs nothing.
        Log::setEcho(false);
        Log::clear();
        auto& http = server.http;
        http.Get("/feed.json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kFeed, "application/json");
        });
        http.Get("/old",
                 [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/feed.json"); });
        // Redirects to itself, so only the client's limit on hops can end the download.
        http.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        // The target is neither https nor this machine. The test expects a refusal that names the
        // address, so nothing has to listen there.
        http.Get("/away", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("http://10.1.2.3/feed.json");
        });
        http.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // One byte over the limit, the smallest body that must be rejected.
            res.set_content(std::string(WebLimits::kTextBytes + 1, 'x'), "text/plain");
        });
        // The same size, sent in chunks without announcing a length.
        http.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
                // The offset counts the bytes already sent. With the limit of 1048576 bytes, 16
                // blocks of 65536 bring it exactly to the limit, which is not yet past it, so a
                // 17th block goes out before the body is ended. A client that stops reading makes
                // the write return false, which ends the sending early.
                if (offset > WebLimits::kTextBytes) {
                    sink.done();
                    return true;
                }
                const std::string block(64 * 1024, 'y');
                return sink.write(block.data(), block.size());
            });
        });
        // The delay has to outlast the 300 ms time-out of the failure test, and also the single
        // tick after which the cancellation tests expect the request to be still running.
        http.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server.linger(5.0);
            res.set_content(kFeed, "application/json");
        });
        http.Get("/picture", [](const httplib::Request& req, httplib::Response& res) {
            // Both pictures are labelled image/png, so the JPEG case passes only if the format is
            // recognised without relying on that header. Without a "kind" parameter the value is
            // empty and a PNG is sent.
            res.set_content(req.get_param_value("kind") == "jpeg" ? encodeJpeg(24, 8) : encodePng(32, 16),
                            "image/png");
        });
        http.Get("/gif", [](const httplib::Request&, httplib::Response& res) {
            // The length is passed explicitly because the literal contains zero bytes; built from
            // the bare pointer, the string would stop after 7 of the 13 bytes.
            res.set_content(std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00", 13), "image/gif");
        });
        http.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
            const std::string png = encodePng(64, 64);
            // Half of the file keeps the PNG signature at its start, so the expected error is a
            // damaged picture and not an unknown format.
            res.set_content(png.substr(0, png.size() / 2), "image/png");
        });
        http.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(pngHeaderClaiming(5000, 5000), "image/png");
        });
        http.Get("/absurd", [](const httplib::Request&, httplib::Response& res) {
            // 2^30 by 2^30 is 2^60 pixels, a product that wraps to 0 in 32 bits. The case
            // therefore needs each side checked against the limit, not just a multiplied size.
            res.set_content(pngHeaderClaiming(1u << 30, 1u << 30), "image/png");
        });
        // Started last, so every route is registered before the first request can arrive.
        server.start();
    }

    static std::string encodeJpeg(int width, int height) {
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * height * 3), 128);
        std::string out;
        // The encoder hands over its output in pieces, so the callback appends to the string
        // instead of assigning it.
        stbi_write_jpg_to_func(
            [](void* context, void* data, int size) {
                static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                           static_cast<std::size_t>(size));
            },
            &out, width, height, 3, rgb.data(), 90);
        return out;
    }

    // The default limits are those for text whatever the content is, so a caller fetching pictures
    // has to pass picture limits as well.
    Outcome download(const std::string& address, WebContent content = WebContent::Text,
                     WebLimits limits = WebLimits::forContent(WebContent::Text)) {
        Outcome outcome;
        GameObject& o = engine.scene().createObject("Downloader");
        o.addComponent<Downloader>(address, content, limits, &outcome);
        // A non-fatal check, so the clean-up below still runs if the download never finishes. The
        // Downloader points at the local outcome and must be gone before this function returns.
        EXPECT_TRUE(tickUntil(engine, [&] { return outcome.finished; })) << address;
        engine.scene().destroy(o);
        engine.tick(kWebDt);
        return outcome;
    }
};

TEST(WebRequest, TextArrivesInTheAwaitingRoutineDirectlyOrThroughRedirectsToThisMachine) {
    WebRig rig;
    for (const char* path : {"/feed.json", "/old"}) {
        Outcome o = rig.download(rig.server.url(path));
        EXPECT_TRUE(o.ok) << path << ": " << o.error;
        EXPECT_EQ(o.error, "") << path;
        EXPECT_EQ(o.text, kFeed) << path;
        EXPECT_EQ(o.status, 200) << path;
        EXPECT_EQ(o.url, rig.server.url("/feed.json")) << path;
        EXPECT_EQ(WebClient::of(rig.engine).activeCount(), 0u) << path;
    }
    EXPECT_TRUE(Log::lines().empty());
}

TEST(WebRequest, FailuresAreErrorValuesWithNoBodyAndNoLogLines) {
    WebRig rig;
    WebLimits quick = WebLimits::forContent(WebContent::Text);
    quick.totalTimeoutMs = 300;
    struct Case {
        const char* path;
        WebLimits limits;
        std::string error; // a fragment of the expected error
    };
    const WebLimits text = WebLimits::forContent(WebContent::Text);
    const std::string cap = "the response is larger than the limit of 1048576 bytes";
    const Case cases[] = {
        {"/missing", text, "HTTP error 404"},
        {"/big", text, cap},
        {"/big-chunked", text, cap},
        {"/slow", quick, "timed out"},
        {"/away", text, "redirect refused 'http://10.1.2.3/feed.json' (only https, or http to this machine)"},
        {"/loop", text, "too many redirects (more than 5)"},
    };
    for (const Case& c : cases) {
        Outcome o = rig.download(rig.server.url(c.path), WebContent::Text, c.limits);
        EXPECT_FALSE(o.ok) << c.path;
        EXPECT_NE(o.error.find(c.error), std::string::npos) << c.path << ": " << o.error;
        // For the two oversized bodies this also means that the part received before the limit was
        // hit is not exposed.
        EXPECT_EQ(o.text, "") << c.path;
        EXPECT_EQ(WebClient::of(rig.engine).activeCount(), 0u) << c.path;
    }
    EXPECT_TRUE(Log::lines().empty());
}

TEST(WebRequest, RefusedAddressesFailAtOnceWithoutAConnection) {
    Engine engine;
    const char* refused[] = {
        "file:///etc/passwd",
        "http://10.1.2.3/feed.json",
        "http://example.com/feed.json",
        "http://127.0.0.1.example.com/feed.json",
        "http://localhost.example.com/feed.json",
        "ftp://127.0.0.1/feed.json",
        "gopher://127.0.0.1/",
        "127.0.0.1/feed.json",
        "https://",
        "https://example.com/a b",
        "",
    };
    for (const char* address : refused) {
        WebRequest request = WebRequest::get(address);
        request.start(engine);
        // No tick runs between start and this check, so the refusal has to be decided inside start
        // itself.
        EXPECT_TRUE(request.isDone()) << address;
        EXPECT_FALSE(request.succeeded()) << address;
        // Searching backwards from position 0 can only match at the beginning, so this checks that
        // the error starts with the fragment.
        EXPECT_EQ(request.error().rfind("refused '", 0), 0u) << address << ": " << request.error();
        EXPECT_EQ(WebClient::of(engine).activeCount(), 0u) << address;
    }
}

TEST(WebRequest, PicturesDecodeFromPngOrJpegWithinTheirLimitsAndFailCleanlyOtherwise) {
    WebRig rig;
    const WebLimits picture = WebLimits::forContent(WebContent::Picture);
    struct Case {
        const char* path;
        int width, height; // 0: the download fails
        std::string error;
    };
    const Case cases[] = {
        {"/picture", 32, 16, ""},
        {"/picture?kind=jpeg", 24, 8, ""},
        {"/gif", 0, 0, "the download is not a PNG or JPEG picture"},
        {"/truncated", 0, 0, "the download is damaged"},
        {"/huge", 0, 0, "the download is 5000x5000, expected at most 4096x4096"},
        {"/absurd", 0, 0, "the download is 1073741824x1073741824, expected at most 4096x4096"},
        {"/missing", 0, 0, "HTTP error 404"},
    };
    for (const Case& c : cases) {
        Outcome o = rig.download(rig.server.url(c.path), WebContent::Picture, picture);
        EXPECT_EQ(o.ok, c.width > 0) << c.path << ": " << o.error;
        EXPECT_EQ(o.width, c.width) << c.path;
        EXPECT_EQ(o.height, c.height) << c.path;
        // The sprite is expected to measure one unit per pixel, so a 32x16 picture gives a size of
        // 32 by 16.
        EXPECT_EQ(o.spriteSize, glm::vec2(float(c.width), float(c.height))) << c.path;
        EXPECT_EQ(o.error.rfind(c.error, 0), 0u) << c.path << ": " << o.error;
    }
    EXPECT_TRUE(Log::lines().empty());
}

TEST(WebRequest, UnloadingTheSceneMidDownloadCancelsTheRequestAndFreesItsHandle) {
    WebRig rig;
    SceneManager& scenes = rig.engine.addService<SceneManager>(rig.engine);
    Outcome outcome;
    const std::string slow = rig.server.url("/slow");
    scenes.registerScene(0, "Downloading", [&](SceneLoader& loader) {
        loader.scene()
            .createObject("Downloader")
            .addComponent<Downloader>(slow, WebContent::Text, WebLimits::forContent(WebContent::Text),
                                      &outcome);
    });
    scenes.registerScene(1, "Next", [](SceneLoader&) {});
    ASSERT_TRUE(scenes.loadSceneNow("Downloading"));
    // This tick lets the Downloader start and send its request, so there is one in flight to
    // cancel.
    rig.engine.tick(kWebDt);
    WebClient& client = WebClient::of(rig.engine);
    EXPECT_EQ(client.activeCount(), 1u);

    scenes.loadScene("Next");
    rig.engine.tick(kWebDt);
    EXPECT_EQ(client.activeCount(), 0u);
    // The routine was never resumed past its co_await, so nothing was written to the sink.
    EXPECT_FALSE(outcome.finished);
}

TEST(WebRequest, ARequestOutlivingItsEngineEndsAsCancelled) {
    WebRig rig;
    // Declared outside the inner block so that the request survives the engine it is started on;
    // the rig supplies only the server here.
    std::optional<WebRequest> request;
    {
        Engine engine;
        request.emplace(WebRequest::get(rig.server.url("/slow")));
        request->start(engine);
        engine.tick(kWebDt);
        EXPECT_FALSE(request->isDone());
    }
    // No engine is left to tick, so the request must have been completed during the engine's
    // destruction.
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "cancelled: the web client shut down");
}

} // namespace
} // namespace strike::test
