// feed-server: serves a cross-promotion feed and its thumbnails on 127.0.0.1 only.
//
//   feed-server [--port N] [DIR]
//
// Without DIR it serves a demo feed of three games. With DIR it serves DIR/feed.json as
// /feed.json and each file of DIR/s/ as /s/<name>. Everything is read once at start and served
// from memory; nothing outside those files can be reached. It prints the strikeops options that
// point the game at it, then runs until interrupted (Ctrl-C) or terminated.

#include "FeedFiles.h"

#include <httplib.h>

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

namespace {

struct Options {
    int port = 0; // 0: any free port
    std::string dir;
};

bool parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port") {
            if (i + 1 >= argc) {
                error = "--port needs a number";
                return false;
            }
            const std::string value = argv[++i];
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), o.port);
            if (ec != std::errc() || end != value.data() + value.size() || o.port < 0 || o.port > 65535) {
                error = "--port: expected 0 to 65535, got '" + value + "'";
                return false;
            }
        } else if (!arg.empty() && arg[0] == '-') {
            error = "unknown option '" + arg + "'";
            return false;
        } else if (o.dir.empty()) {
            o.dir = arg;
        } else {
            error = "only one folder may be served";
            return false;
        }
    }
    return true;
}

void route(httplib::Server& server, const feedserver::FeedFiles& files) {
    server.Get("/feed.json", [&files](const httplib::Request&, httplib::Response& res) {
        res.set_content(files.feed, "application/json");
    });
    server.Get(R"(/s/([^/]+))", [&files](const httplib::Request& req, httplib::Response& res) {
        auto it = files.thumbnails.find(req.matches[1].str());
        if (it == files.thumbnails.end()) {
            res.status = 404;
            return;
        }
        const bool jpeg =
            it->first.size() > 4 && (it->first.ends_with(".jpg") || it->first.ends_with(".jpeg"));
        res.set_content(it->second, jpeg ? "image/jpeg" : "image/png");
    });
    server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        std::printf("feed-server: %s %s -> %d\n", req.method.c_str(), req.path.c_str(), res.status);
        std::fflush(stdout);
    });
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!parse(argc, argv, options, error)) {
        std::fprintf(stderr, "feed-server: %s\nusage: feed-server [--port N] [DIR]\n", error.c_str());
        return 2;
    }
    feedserver::FeedFiles files;
    if (options.dir.empty())
        files = feedserver::demoFeed();
    else if (!feedserver::readFeedFolder(options.dir, files, error)) {
        std::fprintf(stderr, "feed-server: %s\n", error.c_str());
        return 1;
    }

    // Interrupts are taken by sigwait below, not by whichever thread they land on.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    httplib::Server server;
    route(server, files);
    const int port = options.port == 0 ? server.bind_to_any_port("127.0.0.1")
                                       : (server.bind_to_port("127.0.0.1", options.port) ? options.port : -1);
    if (port < 0) {
        std::fprintf(stderr, "feed-server: cannot listen on 127.0.0.1:%d\n", options.port);
        return 1;
    }
    std::thread serving([&server] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1)); // so stop() reaches it
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    std::printf("feed-server: serving %s (%zu thumbnails) on %s/feed.json\n",
                options.dir.empty() ? "the demo feed of 3 games" : options.dir.c_str(),
                files.thumbnails.size(), base.c_str());
    std::printf(
        "feed-server: try  strikeops --start-scene MainMenu --feed-url %s/feed.json --thumbnail-base %s/s/\n",
        base.c_str(), base.c_str());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
    serving.join();
    std::printf("feed-server: stopped\n");
    return 0;
}
