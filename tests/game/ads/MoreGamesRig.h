#pragma once
// The more-games overlay built by its real builder in a small scene of its own (a canvas with an
// event system), fed by a local server on 127.0.0.1 that serves a feed and thumbnails from an
// in-memory folder. Taps go through the event system; opening an address is only logged
// (headless). At 1280x720 one canvas unit is one screen pixel.

#include "ads/DynamicMissionScreen.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/web/WebClient.h"
#include "scenes/menu/MoreGamesAddresses.h"
#include "scenes/menu/MoreGamesOverlay.h"
#include "tests/platform/web/WebTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>

namespace strike::test {

// One feed record as JSON.
inline std::string gameRecord(const std::string& name, int index, const std::string& bundle = "",
                              const std::string& thumbnail = "") {
    const std::string id = bundle.empty() ? "com.example." + name : bundle;
    return R"({"name": ")" + name + R"(", "status": "live", "bundle_id": ")" + id +
           R"(", "thumbnail_id": ")" + (thumbnail.empty() ? name : thumbnail) +
           R"(", "game_link": "https://store.example/)" + name + R"(", "index": )" + std::to_string(index) +
           "}";
}

struct MoreGamesRig {
    // Served files by path; thumbnails live under /s/ and are only served with "?dl=1".
    std::map<std::string, std::string> files;
    // While false, thumbnails wait (the name must show before the picture).
    std::atomic<bool> picturesReleased{true};
    LocalWebServer server;
    Engine engine;
    Input& input;
    ScriptedInputSource& script;
    SceneManager& scenes;
    DynamicMissionScreen* screen = nullptr;
    bool wasHeadless = Application::headless();

    MoreGamesRig()
        : input(engine.addService<Input>()), script(input.addSource<ScriptedInputSource>()),
          scenes(engine.addService<SceneManager>(engine)) {
        Log::setEcho(false);
        Application::setHeadless(true);
        input.setScreenSize({1280.f, 720.f});
        server.http.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            const bool thumbnail = req.path.rfind("/s/", 0) == 0;
            if (thumbnail) {
                while (!picturesReleased)
                    server.linger(0.01);
                if (req.get_param_value("dl") != "1") {
                    res.status = 404;
                    return;
                }
            }
            auto it = files.find(req.path);
            if (it == files.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, thumbnail ? "image/png" : "application/json");
        });
        scenes.registerScene(1, "Overlay", [this](SceneLoader& loader) { build(loader.scene()); });
        scenes.registerScene(2, "Elsewhere", [](SceneLoader&) {});
    }
    // The engine goes before the server (member order), closing its kept-alive connections, so
    // the server's workers end at once.
    ~MoreGamesRig() { Application::setHeadless(wasHeadless); }

    void feed(const std::vector<std::string>& records) {
        std::string json = "[";
        for (std::size_t i = 0; i < records.size(); ++i)
            json += (i ? ", " : "") + records[i];
        files["/feed.json"] = json + "]";
    }
    void picture(const std::string& id, std::string bytes) { files["/s/" + id] = std::move(bytes); }

    // Starts the server and loads the overlay's scene; its downloads begin with the first frame.
    void open(const std::string& feedPath = "/feed.json") {
        server.start();
        feedPath_ = feedPath;
        Log::clear();
        ASSERT_TRUE(scenes.loadSceneNow("Overlay"));
    }

    // Ticks until no download is running (at least two frames, so the feed has started).
    void settle() {
        engine.tick(kWebDt);
        EXPECT_TRUE(tickUntil(engine, [&] { return WebClient::of(engine).activeCount() == 0; }));
        engine.tick(kWebDt);
    }

    Transform& widget(const std::string& path) const {
        Transform* t = screen->transform().find(path);
        EXPECT_NE(t, nullptr) << path;
        return *t;
    }
    void tap(const std::string& path) {
        Rect r = widget(path).gameObject().getComponent<RectTransform>()->screenRect();
        script.tap(0, r.min + r.size * 0.5f);
        engine.tick(kWebDt);
        engine.tick(kWebDt);
    }
    const std::string& shownName() const { return screen->txt_Name->text(); }
    bool getItEnabled() const { return screen->btn_GetIt->interactable(); }

private:
    void build(Scene& scene) {
        scene.addService<EventSystem>(engine);
        GameObject& canvas = scene.createObject("Canvas");
        canvas.addComponent<Canvas>();
        MoreGamesAddresses addresses{server.url(feedPath_), server.url("/s/")};
        screen = &buildMoreGamesOverlay(scene, canvas.transform(), addresses);
    }
    std::string feedPath_ = "/feed.json";
};

} // namespace strike::test
