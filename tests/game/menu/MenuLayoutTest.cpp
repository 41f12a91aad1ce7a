// The menu scene on phone and tablet screens from 4:3 to 21:9: on every screen, each control (with
// the top bar's counters, which stay over all of them) lies on screen, is big enough for a thumb and
// overlaps no other control or label; labels overlap no other label. Parts of a scrolling list
// count where its viewport shows them. A button's caption, drawn with the game's font, stays on its
// lines and clear of the button's edges. A control overlaps none of the screen's framed panels,
// however big, unless it sits inside that panel; only layers that cover the whole screen (a
// backdrop, a dimming fade) are no panel. Every row of the settings screen is among the controls
// measured, and each keeps clear of its panel's edge. A label's text fits its place. The weapon
// selection is measured again with a locked weapon shown; every popup the menu opens and the HUD
// layout editor's toolbar keep the same rules.

#include "scenes/menu/MenuScene.h"

#include "menu/UIManager.h"
#include "menu/UIPopup.h"
#include "menu/UIScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/content/ContentDirectory.h"
#include "scenes/hud/HudLayoutEditor.h"
#include "tests/support/CurrentPreferenceStore.h"
#include "tests/support/FixedStep.h"
#include "tests/support/QuietLog.h"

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
// control. A layer that covers the whole screen is left out: a backdrop or a fade lies under or
// over every control by design, and a control on it is no fault.
std::vector<Element> panels(const GameObject& screen, const std::string& path, glm::vec2 screenSize) {
    std::vector<Element> out;
    for (const Transform* child : screen.transform().children()) {
        const GameObject& o = child->gameObject();
        const RectTransform* rt = o.getComponent<RectTransform>();
        if (!o.activeInHierarchy() || !rt || !o.getComponent<Image>() || o.getComponent<Button>()) continue;
        const Rect r = rt->screenRect();
        if (r.min.x <= 0.5f && r.min.y <= 0.5f && r.max().x >= screenSize.x - 0.5f &&
            r.max().y >= screenSize.y - 0.5f)
            continue;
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

// A label's text laid out as the renderer lays it out stays inside the label's rectangle: a word
// too long for its place wraps, and the wrapped lines run out of it.
void expectTextFits(const GameObject& label, Font& font, const std::string& where) {
    const Text* text = label.getComponent<Text>();
    const Canvas* canvas = text->canvas();
    const float size = float(text->fontSize()) * (canvas ? canvas->scaleFactor() : 1.f);
    const GlyphAtlas* atlas = font.atlas(size);
    ASSERT_NE(atlas, nullptr);
    TextLayout layout;
    const Rect own = text->screenRect();
    layout.layout(text->text(), *atlas, size, own, text->horizontalAlignment(), text->verticalAlignment());
    // A glyph's box may start a little before the pen (the bearing of a 'T'): a tenth of the size.
    const float slack = size / 10.f;
    for (const GlyphQuad& q : layout.quads()) {
        if (q.rect.min.x < own.min.x - slack || q.rect.max().x > own.max().x + slack ||
            q.rect.min.y < own.min.y - slack || q.rect.max().y > own.max().y + slack) {
            ADD_FAILURE() << where << " \"" << text->text() << "\" runs out of its place";
            return;
        }
    }
}

// The screens the layout is checked on, from a 4:3 tablet to a 21:9 phone, held in landscape.
struct PhoneScreen {
    const char* aspect;
    glm::vec2 size;
};
constexpr PhoneScreen kScreens[] = {
    {"4:3", {2048.f, 1536.f}},  {"16:10", {1920.f, 1200.f}},  {"16:9", {1280.f, 720.f}},
    {"16:9", {1920.f, 1080.f}}, {"18.5:9", {2960.f, 1440.f}}, {"19.5:9", {2340.f, 1080.f}},
    {"20:9", {2400.f, 1080.f}}, {"20:9", {1600.f, 720.f}},    {"21:9", {2520.f, 1080.f}},
};

std::string describe(const PhoneScreen& screen) {
    return std::to_string(int(screen.size.x)) + "x" + std::to_string(int(screen.size.y)) + " (" +
           screen.aspect + ")";
}

// The rules every menu layer keeps: each element on screen, each control thumb-sized with its
// captions fitting, clear of every panel it is not part of, and no two elements overlapping.
void expectLaidOut(const std::vector<Element>& elements, const std::vector<Element>& framedPanels,
                   glm::vec2 size, Font& font, const std::string& where) {
    // About 5 mm on a phone held in landscape: 8% of its height. A squarer screen (a tablet, an
    // unfolded phone) is taller in millimetres, not denser, so it takes the figure of the 16:9
    // screen of its width.
    const float thumb = std::min(size.y, size.x * 9.f / 16.f) * 0.08f;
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
            expectCaptionsFit(*e.object, e.rect, font, where + " " + e.path);
        if (!e.control) expectTextFits(*e.object, font, where + " " + e.path);
        if (e.control) {
            for (const Element& p : framedPanels) {
                if (e.path.starts_with(p.path + "/")) continue;
                EXPECT_TRUE(apart(e.rect, p.rect)) << where << ": " << e.path << " overlaps " << p.path;
            }
        }
        for (std::size_t j = i + 1; j < elements.size(); ++j)
            EXPECT_TRUE(apart(e.rect, elements[j].rect))
                << where << ": " << e.path << " overlaps " << elements[j].path;
    }
}

// The menu scene on a screen of `size`, on a new profile with level 2 unlocked, its first frames
// run: the level buttons are copied at scene start and laid out by their grid.
struct MenuOnScreen {
    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    CurrentPreferenceStore current{store.get()};
    Engine engine;
    MenuSceneParts parts;

    explicit MenuOnScreen(glm::vec2 size) {
        store->setInt("Level 2", 1);
        engine.addService<Input>().setScreenSize(size);
        parts = buildMenuScene(engine.scene(), defaultContentDirectory());
        tickFrames(engine, 2);
    }
};

std::unique_ptr<Font> gameFont() {
    std::unique_ptr<Font> font = Font::load(Font::kDefaultPath);
    EXPECT_NE(font, nullptr) << "the game's font, " << Font::kDefaultPath;
    return font;
}

bool inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max().x <= outer.max().x &&
           inner.max().y <= outer.max().y;
}

TEST(MenuLayout, EveryScreenFitsPhoneScreensWithoutOverlaps) {
    QuietLog quiet;
    const std::unique_ptr<Font> font = gameFont();
    ASSERT_NE(font, nullptr);
    for (const PhoneScreen& phone : kScreens) {
        const glm::vec2 size = phone.size;
        MenuOnScreen menu(size);
        std::vector<Element> topBar;
        const GameObject* bar = menu.engine.scene().find("UIRoot/TopBar");
        ASSERT_NE(bar, nullptr);
        collect(*bar, "TopBar", Rect::unbounded(), topBar);
        ASSERT_EQ(topBar.size(), 2u) << "the two counters";
        auto measure = [&](UIScreenType type, const std::string& shown) {
            const UIScreen* screen = menu.parts.manager->screen(type);
            ASSERT_NE(screen, nullptr) << screenTypeName(type);
            const std::string name(screenTypeName(type));
            std::vector<Element> elements = topBar;
            collect(screen->gameObject(), name, Rect::unbounded(), elements);
            const std::string where = describe(phone) + " " + shown;
            ASSERT_GE(elements.size(), 4u) << where;
            // The settings screen's two columns: every row's control is measured with the rest.
            if (type == UIScreenType::Settings) {
                for (const char* control :
                     {"btn_Sound", "slider_Sensitivity", "slider_LookSensitivityY", "slider_AimSensitivity",
                      "btn_InvertY", "btn_LeftHanded", "btn_FrameRate", "btn_Vsync", "btn_Done"}) {
                    EXPECT_TRUE(std::any_of(elements.begin(), elements.end(),
                                            [&](const Element& e) {
                                                return e.control &&
                                                       e.path.ends_with(std::string("/") + control);
                                            }))
                        << where << ": " << control << " is not shown";
                }
                // Its rows stay inside the panel, clear of the frame drawn along its edge.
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
            // The level list shows its first row whole: a player sees a full row of levels.
            if (type == UIScreenType::LevelSelection) {
                const Transform* list = screen->gameObject().transform().find("Viewport/pnl_LevelShowCase");
                ASSERT_NE(list, nullptr) << where;
                const GridLayout* grid = list->getComponent<GridLayout>();
                ASSERT_NE(grid, nullptr) << where;
                const auto shown = std::count_if(elements.begin(), elements.end(), [&](const Element& e) {
                    return e.control && e.path.starts_with(name + "/Viewport/pnl_LevelShowCase/");
                });
                EXPECT_GE(shown, grid->gridSize().x) << where << ": the first row of levels is cut";
            }
            const std::vector<Element> framedPanels = panels(screen->gameObject(), name, size);
            expectLaidOut(elements, framedPanels, size, *font, where);
            // The showcase's frame, drawn over the weapon selection, stays off its list and
            // statistics.
            if (type == UIScreenType::WeaponSelection) {
                const GameObject* frame = menu.engine.scene().find("UIRoot/WeaponShowCasePanel/Frame");
                ASSERT_NE(frame, nullptr) << where;
                for (const Element& p : framedPanels)
                    EXPECT_TRUE(apart(frame->getComponent<RectTransform>()->screenRect(), p.rect))
                        << where << ": the showcase's frame overlaps " << p.path;
            }
        };
        for (UIScreenType type : kAllUIScreenTypes)
            measure(type, std::string(screenTypeName(type)));
        // A locked weapon shows the video panel and the price on the equip button.
        GameObject* locked =
            menu.engine.scene().find("UIRoot/WeaponSelection/ListPanel/Viewport/pnl_WeaponShowCase/Wasp SMG");
        ASSERT_NE(locked, nullptr) << describe(phone);
        locked->getComponent<Button>()->onClick().invoke();
        tickFrames(menu.engine);
        ASSERT_NE(menu.engine.scene().find("UIRoot/WeaponSelection/StatsPanel/pnl_Video"), nullptr);
        EXPECT_TRUE(
            menu.engine.scene().find("UIRoot/WeaponSelection/StatsPanel/pnl_Video")->activeInHierarchy())
            << describe(phone) << ": a locked weapon shows its video panel";
        measure(UIScreenType::WeaponSelection, "WeaponSelection with a locked weapon");
    }
}

// Every popup the menu opens, on every screen: its title, text and buttons inside the dialog and
// the dialog on screen, each laid out by the rules above.
TEST(MenuLayout, PopupsKeepTheirTextAndButtonsInsideOnEveryScreen) {
    QuietLog quiet;
    const std::unique_ptr<Font> font = gameFont();
    ASSERT_NE(font, nullptr);
    struct Request {
        UIPopupType type;
        const char* title;
        const char* description;
    };
    const Request requests[] = {
        {UIPopupType::TwoButtonPopup, "Rate Us", "Please take a moment to rate Strike Ops game?"},
        {UIPopupType::TwoButtonPopup, "Confirmation", "Would you like to watch AD to get free cash?"},
        {UIPopupType::TwoButtonPopup, "Confirmation", "Do you want to play more games from our store?"},
        {UIPopupType::OneButtonPopup, "Sorry",
         "AD is not available! \nPlease check your internet connection."},
        {UIPopupType::OneButtonPopup, "Sorry",
         "Right now rewarded video is not available.\n Please try later or check your internet connection."},
        {UIPopupType::OneButtonPopup, "Information", "Watch 12 Rewarded Videos to unlock this weapon."},
        {UIPopupType::OneButtonPopup, "Congratulations", "You have successfully unlock this weapon ."},
    };
    for (const PhoneScreen& phone : kScreens) {
        MenuOnScreen menu(phone.size);
        const GameObject* popup = menu.engine.scene().find("UIRoot/Popup");
        ASSERT_NE(popup, nullptr);
        for (const Request& r : requests) {
            const bool two = r.type == UIPopupType::TwoButtonPopup;
            const std::string where = describe(phone) + " popup \"" + r.title + "\"";
            menu.parts.manager->ShowPopup(r.type, r.title, r.description,
                                          two ? PopupButtons{{"Yes", [] {}}, {"No", [] {}}}
                                              : PopupButtons{{"OK", [] {}}});
            tickFrames(menu.engine, framesIn(1.f)); // the dialog has grown to its size
            const Rect dialog = popup->getComponent<RectTransform>()->screenRect();
            EXPECT_TRUE(inside(dialog, {{0.f, 0.f}, phone.size})) << where << " is off the screen";
            std::vector<Element> elements;
            collect(*popup, "Popup", Rect::unbounded(), elements);
            EXPECT_EQ(
                std::count_if(elements.begin(), elements.end(), [](const Element& e) { return e.control; }),
                two ? 2 : 1)
                << where;
            EXPECT_EQ(
                std::count_if(elements.begin(), elements.end(), [](const Element& e) { return !e.control; }),
                2)
                << where << ": the title and the text";
            for (const Element& e : elements)
                EXPECT_TRUE(inside(e.rect, dialog)) << where << ": " << e.path << " runs out of the dialog";
            expectLaidOut(elements, {}, phone.size, *font, where);
            menu.parts.manager->DismissPopup();
            tickFrames(menu.engine, framesIn(1.f));
        }
    }
}

// The HUD layout editor over the menu: its toolbar's title, help line and buttons laid out by the
// same rules, the toolbar on screen and clear of every control of the HUD's picture it arranges.
TEST(MenuLayout, TheHudLayoutEditorsToolbarFitsEveryScreenClearOfTheControls) {
    QuietLog quiet;
    const std::unique_ptr<Font> font = gameFont();
    ASSERT_NE(font, nullptr);
    for (const PhoneScreen& phone : kScreens) {
        MenuOnScreen menu(phone.size);
        ASSERT_NE(menu.parts.layoutEditor, nullptr);
        menu.parts.layoutEditor->open();
        tickFrames(menu.engine, 2);
        const std::string where = describe(phone) + " HUD layout editor";
        const GameObject* toolbar = menu.engine.scene().find("HUD Layout Editor/Toolbar");
        ASSERT_NE(toolbar, nullptr) << where;
        const Rect bar = toolbar->getComponent<RectTransform>()->screenRect();
        EXPECT_TRUE(inside(bar, {{0.f, 0.f}, phone.size})) << where << ": the toolbar is off the screen";
        std::vector<Element> elements;
        collect(*toolbar, "Toolbar", Rect::unbounded(), elements);
        EXPECT_EQ(std::count_if(elements.begin(), elements.end(), [](const Element& e) { return e.control; }),
                  3)
            << where << ": Cancel, Reset and Save";
        for (const Element& e : elements)
            EXPECT_TRUE(inside(e.rect, bar)) << where << ": " << e.path << " runs out of the toolbar";
        expectLaidOut(elements, {}, phone.size, *font, where);
        const GameObject* picture = menu.parts.layoutEditor->picture.get();
        ASSERT_NE(picture, nullptr) << where;
        std::size_t controls = 0;
        for (const Transform* control : picture->transform().children()) {
            const RectTransform* rt = control->getComponent<RectTransform>();
            if (!control->gameObject().activeInHierarchy() || !rt) continue;
            ++controls;
            EXPECT_TRUE(apart(rt->screenRect(), bar))
                << where << ": the toolbar covers " << control->gameObject().name();
        }
        // The picture shows every arranged control (and the fixed widgets beside them).
        EXPECT_GE(controls, menu.parts.layoutEditor->places().size()) << where;
    }
}

} // namespace
} // namespace strike::test
