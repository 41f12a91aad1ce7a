#pragma once
// Helpers for download tests: a cpp-httplib server on 127.0.0.1 (an ephemeral port, its own
// thread) whose routes a test sets before starting it, pictures encoded in memory, and a frame
// loop that ticks the engine with a fixed step until a condition holds, sleeping on the network
// between frames instead of spinning.

#include "platform/core/Engine.h"
#include "platform/web/WebClient.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace strike::test {

constexpr float kWebDt = 1.f / 60.f;

class LocalWebServer {
public:
    httplib::Server http;

    LocalWebServer() = default;
    LocalWebServer(const LocalWebServer&) = delete;
    LocalWebServer& operator=(const LocalWebServer&) = delete;
    ~LocalWebServer() { stop(); }

    // Binds 127.0.0.1 and serves from a thread; routes must be set before. Returns once the
    // server runs, so that stop() always reaches it.
    void start() {
        port_ = http.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void stop() {
        stopping_ = true;
        http.stop();
        if (thread_.joinable()) thread_.join();
    }
    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // For slow handlers: sleeps up to `seconds`, less when the server is stopping.
    void linger(double seconds) const {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!stopping_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

private:
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    int port_ = 0;
};

// A PNG of `width` x `height` RGBA pixels in a simple pattern.
inline std::string encodePng(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<std::uint8_t>((i * 37u) ^ (i >> 5));
    std::string out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<std::size_t>(size));
        },
        &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

// The start of a PNG file whose header claims `width` x `height` pixels (no pixel data).
inline std::string pngHeaderClaiming(std::uint32_t width, std::uint32_t height) {
    auto be32 = [](std::string& s, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            s.push_back(static_cast<char>((v >> shift) & 0xFF));
    };
    auto crc32 = [](const std::string& bytes) {
        std::uint32_t crc = 0xFFFFFFFFu;
        for (unsigned char b : bytes) {
            crc ^= b;
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    };
    std::string chunk = "IHDR";
    be32(chunk, width);
    be32(chunk, height);
    chunk += std::string("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA, no interlace
    std::string png("\x89PNG\r\n\x1a\n", 8);
    be32(png, 13);
    png += chunk;
    be32(png, crc32(chunk));
    return png;
}

// Ticks with the fixed step until `done()` holds or about `budgetFrames` frames passed, waiting
// up to 10 ms on the network after each frame. True when `done()` held.
template <class Condition> bool tickUntil(Engine& engine, Condition done, int budgetFrames = 1000) {
    for (int i = 0; i < budgetFrames && !done(); ++i) {
        engine.tick(kWebDt);
        WebClient::of(engine).waitForActivity(10);
    }
    return done();
}

} // namespace strike::test
