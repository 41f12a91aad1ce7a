// The menu scene on phone screens from 16:9 to 20:9: on every screen, each control (with the top
// bar's counters, which stay over all of them) lies on screen, is big enough for a thumb and
// overlaps no other control or label; labels overlap no other label. Parts of a scrolling list
// count where its viewport shows them. A button's caption, drawn with the game's font, stays on its
// lines and clear of the button's edges. A control overlaps none of the screen's framed panels
// unless it sits inside that panel. Every row of the settings screen is among the controls measured,
// and each keeps clear of its panel's edge.

#include "scenes/menu/MenuScene.h"

#include "menu/UIManager.h"
#include "menu/UIScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/content/ContentDirectory.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace strike::test {
namespace {

struct Element {
    std::string path;
    Rect rect;
    bool control; // a button or a slider (a thumb's target); otherwise a label
    const GameObject* object;
};

bool apart(const Rect& a, const Rect& b) {
    return a.max().x <= b.min.x || b.max().x <= a.min.x || a.max().y <= b.min.y || b.max().y <= a.min.y;
}

// The visible controls and labels under `object`, clipped by the masks above them. A control's
// own children (its caption, icon) are part of it.
void collect(const GameObject& object, const std::string& path, Rect clip, std::vector<Element>& out) {
    if (!object.activeInHierarchy()) return;
    const RectTransform* rt = object.getComponent<RectTransform>();
    if (rt && object.getComponent<RectMask>()) clip = clip.intersect(rt->screenRect());
    if (rt && (object.getComponent<Button>() || object.getComponent<Slider>())) {
        const Rect shown = rt->screenRect().intersect(clip);
        // Half a button peeking out of a list's viewport is scrolled to, not pressed where it is.
        if (shown.size == rt->screenRect().size) out.push_back({path, shown, true, &object});
        return;
    }
    if (const Text* text = object.getComponent<Text>(); rt && text && !text->text().empty()) {
        const Rect shown = rt->screenRect().intersect(clip);
        if (shown.size.x > 0.f && shown.size.y > 0.f) out.push_back({path, shown, false, &object});
    }
    for (const Transform* child : object.transform().children())
        collect(child->gameObject(), path + "/" + child->gameObject().name(), clip, out);
}

// The screen's framed panels: its direct children that show a picture or colour but are no
// control, smaller than the screen itself (its backdrop and fade layers fill it).
std::vector<Element> panels(const GameObject& screen, const std::string& path) {
    std::vector<Element> out;
    const RectTransform* own = screen.getComponent<RectTransform>();
    const float screenArea = own ? own->screenRect().size.x * own->screenRect().size.y : 0.f;
    for (const Transform* child : screen.transform().children()) {
        const GameObject& o = child->gameObject();
        const RectTransform* rt = o.getComponent<RectTransform>();
        if (!o.activeInHierarchy() || !rt || !o.getComponent<Image>() || o.getComponent<Button>()) continue;
        const Rect r = rt->screenRect();
        if (own && r.size.x * r.size.y >= 0.5f * screenArea) continue;
        out.push_back({path + "/" + o.name(), r, false, &o});
    }
    return out;
}

// Every caption of `button` laid out as the renderer lays it out: no line wraps, the glyphs stay
// inside the button and a third of the text's height away from its left and right edges.
void expectCaptionsFit(const GameObject& button, const Rect& rect, Font& font, const std::string& where) {
    TextLayout layout;
    for (const Transform* child : button.transform().children()) {
        const Text* text = child->gameObject().getComponent<Text>();
        if (!child->gameObject().activeInHierarchy() || !text || text->text().empty()) continue;
        const Canvas* canvas = text->canvas();
        const float size = float(text->fontSize()) * (canvas ? canvas->scaleFactor() : 1.f);
        const GlyphAtlas* atlas = font.atlas(size);
        const float margin = size / 3.f;
        ASSERT_NE(atlas, nullptr);
        layout.layout(text->text(), *atlas, size, text->screenRect(), text->horizontalAlignment(),
                      text->verticalAlignment());
        const auto lines = std::size_t(std::count(text->text().begin(), text->text().end(), '\n')) + 1;
        EXPECT_EQ(layout.lineCount(), lines) << where << " \"" << text->text() << "\" wraps";
        for (const GlyphQuad& q : layout.quads()) {
            const bool inside = q.rect.min.x >= rect.min.x + margin &&
                                q.rect.max().x <= rect.max().x - margin && q.rect.min.y >= rect.min.y &&
                                q.rect.max().y <= rect.max().y;
            if (!inside) {
                ADD_FAILURE() << where << " \"" << text->text() << "\" runs to the button's edge";
                break;
            }
        }
    }
}

TEST(MenuLayout, EveryScreenFitsPhoneScreensWithoutOverlaps) {
    Log::setEcho(false);
    const std::unique_ptr<Font> font = Font::load(Font::kDefaultPath);
    ASSERT_NE(font, nullptr) << "the game's font, " << Font::kDefaultPath;
    const glm::vec2 screens[] = {
        {1280.f, 720.f}, {1920.f, 1080.f}, {2340.f, 1080.f}, {2400.f, 1080.f}, {2960.f, 1440.f}};
    for (glm::vec2 size : screens) {
        auto store = PreferenceStore::inMemory();
        PreferenceStore::setCurrent(store.get());
        store->setInt("Level 2", 1);
        {
            Engine engine;
            engine.addService<Input>().setScreenSize(size);
            MenuSceneParts parts = buildMenuScene(engine.scene(), defaultContentDirectory());
            engine.tick(1.f / 60.f); // the level buttons are copied at scene start
            engine.tick(1.f / 60.f); // and laid out by their grid
            std::vector<Element> topBar;
            const GameObject* bar = engine.scene().find("UIRoot/TopBar");
            ASSERT_NE(bar, nullptr);
            collect(*bar, "TopBar", Rect::unbounded(), topBar);
            ASSERT_EQ(topBar.size(), 2u) << "the two counters";
            const float thumb = size.y * 0.08f; // about 5 mm on a phone held in landscape
            for (UIScreenType type : kAllUIScreenTypes) {
                const UIScreen* screen = parts.manager->screen(type);
                ASSERT_NE(screen, nullptr) << screenTypeName(type);
                const std::string name(screenTypeName(type));
                std::vector<Element> elements = topBar;
                collect(screen->gameObject(), name, Rect::unbounded(), elements);
                const std::string where =
                    std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)) + " " + name;
                ASSERT_GE(elements.size(), 4u) << where;
                // The settings screen's two columns: every row's control is measured with the rest.
                if (type == UIScreenType::Settings) {
                    for (const char* control : {"btn_Sound", "slider_Sensitivity", "slider_LookSensitivityY",
                                                "slider_AimSensitivity", "btn_InvertY", "btn_LeftHanded",
                                                "btn_FrameRate", "btn_Vsync", "btn_Done"}) {
                        EXPECT_TRUE(std::any_of(elements.begin(), elements.end(),
                                                [&](const Element& e) {
                                                    return e.control &&
                                                           e.path.ends_with(std::string("/") + control);
                                                }))
                            << where << ": " << control << " is not shown";
                    }
                    // The panel fills most of the screen, so the panel rule below passes it over:
                    // its rows stay inside it, clear of the frame drawn along its edge.
                    const Transform* frame = screen->gameObject().transform().find("Panel");
                    ASSERT_NE(frame, nullptr) << where;
                    const Rect inside = frame->getComponent<RectTransform>()->screenRect();
                    const float margin = size.y / 720.f * 6.f; // 6 reference units
                    for (const Element& e : elements) {
                        if (!e.control || !e.path.starts_with(name + "/Panel/")) continue;
                        EXPECT_TRUE(e.rect.min.x >= inside.min.x + margin &&
                                    e.rect.min.y >= inside.min.y + margin &&
                                    e.rect.max().x <= inside.max().x - margin &&
                                    e.rect.max().y <= inside.max().y - margin)
                            << where << ": " << e.path << " touches the panel's edge";
                    }
                }
                for (std::size_t i = 0; i < elements.size(); ++i) {
                    const Element& e = elements[i];
                    EXPECT_GE(e.rect.min.x, 0.f) << where << " " << e.path;
                    EXPECT_GE(e.rect.min.y, 0.f) << where << " " << e.path;
                    EXPECT_LE(e.rect.max().x, size.x + 0.5f) << where << " " << e.path;
                    EXPECT_LE(e.rect.max().y, size.y + 0.5f) << where << " " << e.path;
                    // A slider's track may be thin: its handle is what the thumb takes.
                    if (e.control && e.path.find("/slider_") == std::string::npos) {
                        EXPECT_GE(std::min(e.rect.size.x, e.rect.size.y), thumb) << where << " " << e.path;
                    }
                    if (e.control && e.object->getComponent<Button>())
                        expectCaptionsFit(*e.object, e.rect, *font, where + " " + e.path);
                    if (e.control) {
                        for (const Element& p : panels(screen->gameObject(), name)) {
                            if (e.path.starts_with(p.path + "/")) continue;
                            EXPECT_TRUE(apart(e.rect, p.rect))
                                << where << ": " << e.path << " overlaps " << p.path;
                        }
                    }
                    for (std::size_t j = i + 1; j < elements.size(); ++j)
                        EXPECT_TRUE(apart(e.rect, elements[j].rect))
                            << where << ": " << e.path << " overlaps " << elements[j].path;
                }
            }
        }
        PreferenceStore::setCurrent(nullptr);
    }
}

} // namespace
} // namespace strike::test
