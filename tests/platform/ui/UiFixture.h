#pragma once
// A small UI rig for tests: an engine with Input fed by a ScriptedInputSource, an EventSystem and
// one Canvas at the reference resolution (one canvas unit = one pixel), plus helpers to place
// widgets by their screen rectangle and to record the pointer events an object receives.

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/FixedStep.h"
#include "tests/support/QuietLog.h"

#include <string>
#include <vector>

namespace strike::test {

constexpr float kDt = kFixedStep;

struct UiRig {
    QuietLog quiet;
    Engine engine;
    Input& input;
    ScriptedInputSource& script;
    EventSystem& events;
    GameObject& canvasObject;
    Canvas& canvas;

    explicit UiRig(glm::vec2 screen = {1280.f, 720.f})
        : input(engine.addService<Input>()), script(input.addSource<ScriptedInputSource>()),
          events(engine.scene().addService<EventSystem>(engine)),
          canvasObject(engine.scene().createObject("Canvas")), canvas(canvasObject.addComponent<Canvas>()) {
        input.setScreenSize(screen);
    }

    void tick(int frames = 1) { tickFrames(engine, frames); }

    // An object whose rectangle sits at `min` with `size` inside its parent (bottom-left anchors
    // and pivot), so at 1280x720 under the canvas the numbers are screen pixels.
    GameObject& box(const std::string& name, glm::vec2 min, glm::vec2 size, Transform* parent = nullptr,
                    bool image = true) {
        GameObject& o = engine.scene().createObject(name, parent ? parent : &canvasObject.transform());
        auto& rt = o.addComponent<RectTransform>();
        rt.setAnchors({0, 0}, {0, 0});
        rt.setPivot({0, 0});
        rt.setAnchoredPosition(min);
        rt.setSizeDelta(size);
        if (image) o.addComponent<Image>();
        return o;
    }
};

// Writes the pointer events it receives into a shared log as "name:event" lines.
class EventProbe : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    EventProbe(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    void onPointerDown(PointerEventData&) override { log_->push_back(name_ + ":down"); }
    void onPointerUp(PointerEventData&) override { log_->push_back(name_ + ":up"); }
    void onPointerClick(PointerEventData&) override { log_->push_back(name_ + ":click"); }
    void onBeginDrag(PointerEventData&) override { log_->push_back(name_ + ":begin"); }
    void onDrag(PointerEventData& d) override {
        log_->push_back(name_ + ":drag " + std::to_string(int(d.delta.x)) + "," +
                        std::to_string(int(d.delta.y)));
    }
    void onEndDrag(PointerEventData&) override { log_->push_back(name_ + ":end"); }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

} // namespace strike::test
