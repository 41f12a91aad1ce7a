// The six screens of the menu. Each is a full-screen panel with its title, its navigation buttons
// and its back button, plus the named places its component fills: the main menu's eight buttons
// (UIMain), the level list (UILevelSelection copying its level button), the loading bar
// (UILoading), the weapon list and the store's tabs and packs, which the stores fill
// (scenes/menu/MenuStores.cpp). The settings screen has its own source (MenuSettings.cpp).

#include "menu/ItemGameLevel.h"
#include "menu/UILevelSelection.h"
#include "menu/UILoading.h"
#include "menu/UIMain.h"
#include "menu/UIManager.h"
#include "menu/UIScreen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"
#include "scenes/content/GameContent.h"
#include "scenes/menu/MenuBuild.h"

namespace strike::menu_scene {

namespace {

// A scrolling list: a masked viewport holding a content panel laid out as a grid that grows with
// what it holds. Returns the content, named as the screen's component knows it.
GameObject& scrollingGrid(MenuBuild& b, Transform& parent, std::string contentName, const Place& place,
                          GridLayout::Constraint constraint, int count, glm::vec2 cell, bool vertical) {
    GameObject& viewport = hud::node(b.scene, parent, "Viewport", place);
    hud::paint(viewport, {0.f, 0.f, 0.f, 0.01f}); // catches drags between the items
    viewport.addComponent<RectMask>();
    GameObject& content = b.scene.createObject(std::move(contentName), &viewport.transform());
    RectTransform& rt = content.addComponent<RectTransform>();
    // A vertical list spans the viewport's width, a sideways one its height.
    rt.setAnchors(vertical ? glm::vec2(0.f, 1.f) : glm::vec2(0.f, 0.f), glm::vec2(vertical ? 1.f : 0.f, 1.f));
    rt.setPivot({0.f, 1.f});
    rt.setSizeDelta({vertical ? 0.f : place.size.x, vertical ? place.size.y : 0.f});
    GridLayout& grid = content.addComponent<GridLayout>();
    grid.cellSize = cell;
    grid.spacing = {20.f, 20.f};
    grid.padding = {10.f, 10.f, 10.f, 10.f};
    grid.constraint = constraint;
    grid.constraintCount = count;
    grid.childAlignment = {vertical ? 0.5f : 0.f, vertical ? 0.f : 0.5f};
    grid.fitHeight = vertical;
    grid.fitWidth = !vertical;
    ScrollView& scroll = viewport.addComponent<ScrollView>();
    scroll.content = &rt;
    scroll.vertical = vertical;
    scroll.horizontal = !vertical;
    return content;
}

// A template the screen's component copies into a list; it stays hidden itself.
GameObject& listTemplate(MenuBuild& b, Transform& parent, std::string name, glm::vec2 size) {
    GameObject& o = hud::node(b.scene, parent, std::move(name), {hud::kCenter, {0.f, 0.f}, size});
    framed(o, b.art.panelDark, colour::kPanel);
    o.addComponent<Button>();
    o.setActive(false);
    return o;
}

// The title runs from beside the back button to short of the top bar's first counter (which
// starts 535 units from the right edge, scenes/menu/MenuTopBar.cpp).
constexpr float kTitleLeft = 170.f;
constexpr float kTitleRight = 550.f;
// The band a screen's content keeps between the top row (back button, title, counters: down to
// 96 units from the top) and the bottom row of Next (up to 112 units from the bottom).
constexpr float kContentTop = 106.f;
constexpr float kContentBottom = 124.f;
// A list at the screen's side (Next is not under it) goes down to this.
constexpr float kListBottom = 28.f;
// The store's packs: under its tabs (down to 182 units from the top) to near the bottom.
constexpr float kPacksTop = 196.f;
constexpr float kPacksBottom = 28.f;

Button& nextButton(MenuBuild& b, Transform& parent, const char* text = "NEXT") {
    return menuButton(b.scene, parent, "btn_Next", text, {hud::kBottomRight, {-170.f, 70.f}, {260.f, 84.f}},
                      {b.art.buttonAccept, colour::kAccept, glm::vec4(1.f), b.art.play, 32});
}

// Stretches `object` over its parent less `side` units at the left and right, `top` at the top
// and `bottom` at the bottom.
void stretchInside(GameObject& object, float side, float top, float bottom) {
    RectTransform& rt = *object.getComponent<RectTransform>();
    rt.setAnchors({0.f, 0.f}, {1.f, 1.f});
    rt.setSizeDelta({-2.f * side, -(top + bottom)});
    rt.setAnchoredPosition({0.f, (bottom - top) * 0.5f});
}

} // namespace

UIScreen& screenPanel(MenuBuild& b, UIScreenType type, const char* title, const SpritePtr& backdrop,
                      bool visible) {
    GameObject& o = hud::fill(b.scene, b.root, std::string(screenTypeName(type)));
    Image& background = hud::paint(o, backdrop ? glm::vec4(1.f) : glm::vec4(0.f));
    background.setSprite(backdrop);
    CanvasGroup& group = o.addComponent<CanvasGroup>();
    group.setAlpha(visible ? 1.f : 0.f);
    group.setBlocksRaycasts(visible);
    UIScreen& screen = o.addComponent<UIScreen>();
    screen.screenID = type;
    if (title && *title) {
        // Beside the back button, up to the top bar's counters whatever the screen's width: on a
        // squarer screen the counters come closer to the left.
        Text& text = hud::label(b.scene, o.transform(), "Title", title, 44,
                                {hud::kTopLeft, {0.f, -58.f}, {0.f, 70.f}}, TextAlignment::MiddleLeft);
        text.setColor(colour::kText);
        RectTransform& rt = *text.gameObject().getComponent<RectTransform>();
        rt.setAnchors(hud::kTopLeft, hud::kTopRight);
        rt.setSizeDelta({-(kTitleLeft + kTitleRight), 70.f});
        rt.setAnchoredPosition({(kTitleLeft - kTitleRight) * 0.5f, -58.f});
    }
    return screen;
}

Button& backButton(MenuBuild& b, UIScreen& screen) {
    Button& back =
        menuButton(b.scene, screen.transform(), "btn_Back", "", {hud::kTopLeft, {70.f, -58.f}, {92.f, 76.f}},
                   {b.art.button, colour::kButton, {0.2f, 0.25f, 0.31f, 1.f}, b.art.back, 24});
    screen.backButton = &back;
    return back;
}

void navigate(UIScreen& screen, Button& button, UIScreenType target) {
    screen.ButtonToScreenList.push_back({&button, target});
}

void buildMainMenuScreen(MenuBuild& b) {
    UIScreen& screen = screenPanel(b, UIScreenType::MainMenu, nullptr, b.art.sideBackdrop, true);
    Transform& s = screen.transform();

    hud::label(b.scene, s, "txt_Logo", "STRIKE OPS", 92, {hud::kTopLeft, {362.f, -140.f}, {600.f, 100.f}},
               TextAlignment::MiddleLeft)
        .setColor(colour::kText);
    hud::label(b.scene, s, "txt_Tagline", "TACTICAL STRIKE MISSIONS", 26,
               {hud::kTopLeft, {366.f, -212.f}, {600.f, 40.f}}, TextAlignment::MiddleLeft)
        .setColor(colour::kAccent);
    GameObject& rule = hud::node(b.scene, s, "Rule", {hud::kTopLeft, {242.f, -242.f}, {364.f, 4.f}});
    hud::paint(rule, colour::kAccent, false);

    UIMain& main = s.gameObject().addComponent<UIMain>();
    // One column of buttons at the left, wide enough for the captions of the two offer buttons.
    main.btn_Play =
        menuButton(b.scene, s, "btn_Play", "PLAY", {hud::kBottomLeft, {280.f, 325.f}, {440.f, 110.f}},
                   {b.art.buttonAccept, colour::kAccept, glm::vec4(1.f), b.art.play, 48});

    const ButtonLook accent{b.art.buttonAccent, {0.9f, 0.5f, 0.1f, 1.f}, glm::vec4(1.f), b.art.video, 24};
    main.btn_FreeCash = menuButton(b.scene, s, "btn_FreeCash", "FREE CASH",
                                   {hud::kBottomLeft, {170.f, 226.f}, {216.f, 76.f}}, accent);
    ButtonLook bonus = accent;
    bonus.iconSprite = b.art.coin;
    bonus.tint = {1.f, 0.86f, 0.5f, 1.f};
    bonus.fontSize = 22;
    main.btn_DailyBonus = menuButton(b.scene, s, "btn_DailyBonus", "DAILY BONUS",
                                     {hud::kBottomLeft, {392.f, 226.f}, {216.f, 76.f}}, bonus);

    // A row of round-cornered icon buttons along the bottom, laid out by the row layout, each
    // named by a short word under it: the pictures alone do not say what a button does.
    GameObject& row = hud::node(b.scene, s, "IconRow", {hud::kBottomLeft, {280.f, 120.f}, {440.f, 68.f}});
    GridLayout& layout = row.addComponent<GridLayout>();
    layout.cellSize = {80.f, 68.f};
    layout.spacing = {10.f, 0.f};
    layout.constraint = GridLayout::Constraint::FixedRowCount;
    layout.childAlignment = {0.f, 0.5f};
    const ButtonLook square{b.art.button, colour::kButton, {0.2f, 0.25f, 0.31f, 1.f}, nullptr, 24};
    struct IconButton {
        const char* name;
        const char* caption;
        const SpritePtr& sprite;
        Ref<Button>& field;
    };
    const IconButton icons[] = {{"btn_Setting", "SETTINGS", b.art.settings, main.btn_Setting},
                                {"btn_RateUs", "RATE US", b.art.star, main.btn_RateUs},
                                {"btn_MoreGames", "GAMES", b.art.cart, main.btn_MoreGames},
                                {"btn_PrivacyPolicy", "PRIVACY", b.art.check, main.btn_PrivacyPolicy},
                                {"btn_Exit", "EXIT", b.art.close, main.btn_Exit}};
    float x = 60.f + 40.f;
    for (const IconButton& i : icons) {
        ButtonLook look = square;
        look.iconSprite = i.sprite;
        i.field =
            menuButton(b.scene, row.transform(), i.name, "", {hud::kCenter, {0.f, 0.f}, {80.f, 68.f}}, look);
        hud::label(b.scene, s, std::string("txt_") + i.name, i.caption, 15,
                   {hud::kBottomLeft, {x, 68.f}, {86.f, 24.f}})
            .setColor(colour::kDim);
        x += 90.f;
    }
    layout.layoutNow();
    if (b.content) {
        main.link_PrivacyPolicy = b.content->menu.privacyPolicyAddress;
        main.link_MoreGames = b.content->menu.moreGamesAddress;
        main.storeHost = b.content->menu.storeHost;
    }
    // Each return to the main menu counts toward the rating popup (every fourth opens it).
    Ref<UIMain> nag = main;
    screen.OnShow.addPersistentListener([nag] {
        if (UIMain* m = nag.get()) m->CheckRateUS();
    });
    hud::label(b.scene, s, "txt_Version", "v1.0", 18, {hud::kBottomRight, {-60.f, 24.f}, {100.f, 30.f}},
               TextAlignment::MiddleRight)
        .setColor(colour::kDim);
}

void buildLevelSelectionScreen(MenuBuild& b) {
    UIScreen& screen = screenPanel(b, UIScreenType::LevelSelection, "SELECT MISSION", b.art.backdrop, false);
    Transform& s = screen.transform();
    backButton(b, screen);
    // The level list fills the band between the top row and Next, as many columns as its width
    // takes: a long phone's short screen keeps Next clear of the list (two rows of levels still
    // show whole at 21:9), a squarer one takes fewer columns and more rows. Longer lists scroll.
    const glm::vec2 cell{250.f, 180.f};
    GameObject& grid = scrollingGrid(b, s, "pnl_LevelShowCase", {hud::kCenter, {0.f, 0.f}, {1200.f, 440.f}},
                                     GridLayout::Constraint::Flexible, 1, cell, true);
    GridLayout& cells = *grid.getComponent<GridLayout>();
    cells.spacing = {20.f, 16.f};
    cells.padding = {8.f, 8.f, 8.f, 8.f};
    stretchInside(grid.transform().parent()->gameObject(), 40.f, kContentTop, kContentBottom);
    // The level button the screen copies once per level: icon, name, lock and selection frame.
    GameObject& item = listTemplate(b, s, "item_Level", cell);
    Transform& t = item.transform();
    ItemGameLevel& level = item.addComponent<ItemGameLevel>();
    level.btn_Level = item.getComponent<Button>();
    level.img_Icon = icon(b.scene, t, "img_Icon", b.art.levels[0], {hud::kTop, {0.f, -70.f}, {224.f, 130.f}},
                          glm::vec4(1.f));
    level.txt_LevelName =
        hud::label(b.scene, t, "txt_LevelName", "Level 1", 24, {hud::kBottom, {0.f, 22.f}, {230.f, 36.f}});
    GameObject& selected = hud::fill(b.scene, t, "img_Selected");
    framed(selected, b.art.buttonOutline, colour::kAccent, 24.f, false).setColor(colour::kAccent);
    level.img_Selected = selected.getComponent<Image>();
    level.img_Locked =
        &icon(b.scene, t, "img_Lock", b.art.lock, {hud::kCenter, {0.f, 16.f}, {64.f, 64.f}}).gameObject();

    UILevelSelection& selection = screen.gameObject().addComponent<UILevelSelection>();
    selection.item_Level = level;
    selection.pnl_LevelShowCase = &grid.transform();
    selection.btn_Next = nextButton(b, s);
    // One record per level of the content: "Level N" is both the name shown and the unlock key the
    // mission's end writes; the picture is the generated one of that level.
    if (b.content)
        for (const LevelRecord& record : b.content->levels) {
            const std::size_t i = static_cast<std::size_t>(record.number - 1);
            selection.levels.push_back({"Level " + std::to_string(record.number),
                                        i < b.art.levels.size() ? b.art.levels[i] : nullptr, record.number});
        }
}

void buildWeaponSelectionScreen(MenuBuild& b) {
    // Clear in the middle: the 3D showcase turns there.
    UIScreen& screen = screenPanel(b, UIScreenType::WeaponSelection, "SELECT WEAPON", nullptr, false);
    Transform& s = screen.transform();
    backButton(b, screen);
    // The weapon list down the left edge, from under the top row to near the bottom (Next is at
    // the right): as tall as the screen allows.
    GameObject& listPanel = hud::node(b.scene, s, "ListPanel", {kLeft, {190.f, -30.f}, {330.f, 500.f}});
    RectTransform& listRect = *listPanel.getComponent<RectTransform>();
    listRect.setAnchors({0.f, 0.f}, {0.f, 1.f});
    listRect.setSizeDelta({330.f, -(kContentTop + kListBottom)});
    listRect.setAnchoredPosition({190.f, (kListBottom - kContentTop) * 0.5f});
    framed(listPanel, b.art.panelDark, colour::kPanel);
    GameObject& weapons = scrollingGrid(b, listPanel.transform(), "pnl_WeaponShowCase",
                                        {hud::kCenter, {0.f, 0.f}, {310.f, 480.f}},
                                        GridLayout::Constraint::FixedColumnCount, 1, {280.f, 110.f}, true);
    stretchInside(weapons.transform().parent()->gameObject(), 10.f, 10.f, 10.f);
    GameObject& item = listTemplate(b, s, "itemWeapon", {280.f, 110.f});
    // The weapon store puts each weapon's icon here.
    icon(b.scene, item.transform(), "img_Weapon", nullptr, {hud::kCenter, {0.f, 0.f}, {220.f, 96.f}})
        .setColor(colour::kText);
    icon(b.scene, item.transform(), "pnl_Locked", b.art.lock, {hud::kTopRight, {-26.f, -26.f}, {40.f, 40.f}});
    GameObject& mark = hud::fill(b.scene, item.transform(), "pnl_Selected");
    framed(mark, b.art.buttonOutline, colour::kAccent, 24.f, false).setColor(colour::kAccent);

    // The statistics and, under them, the equip button, placed from the middle of the screen's right
    // edge together, so that they keep apart on the short screens of long phones.
    GameObject& stats = hud::node(b.scene, s, "StatsPanel", {kRight, {-200.f, 50.f}, {360.f, 310.f}});
    framed(stats, b.art.panelDark, colour::kPanel);
    Transform& st = stats.transform();
    hud::label(b.scene, st, "txt_WeaponName", "", 32, {hud::kTop, {0.f, -40.f}, {330.f, 50.f}})
        .setColor(colour::kAccent);
    const char* rows[][2] = {
        {"DAMAGE", "txt_WeaponDamage"}, {"CLIP", "txt_WeaponClip"}, {"RANGE", "txt_WeaponRange"}};
    float y = -100.f;
    for (const auto& row : rows) {
        hud::label(b.scene, st, std::string(row[0]) + "Caption", row[0], 24,
                   {hud::kTop, {-70.f, y}, {170.f, 40.f}}, TextAlignment::MiddleLeft)
            .setColor(colour::kDim);
        hud::label(b.scene, st, row[1], "", 26, {hud::kTop, {90.f, y}, {130.f, 40.f}},
                   TextAlignment::MiddleRight);
        y -= 50.f;
    }
    // Shown for a locked weapon: what unlocking by videos means, the count so far, and a video.
    GameObject& video = hud::node(b.scene, st, "pnl_Video", {hud::kBottom, {0.f, 42.f}, {330.f, 64.f}});
    const ButtonLook small{b.art.button, colour::kButton, {0.2f, 0.25f, 0.31f, 1.f}, nullptr, 26};
    // Buttons as tall as a thumb needs on a 16:9 phone (8% of its height).
    menuButton(b.scene, video.transform(), "btn_InfoVideo", "i", {kLeft, {32.f, 0.f}, {60.f, 60.f}}, small);
    hud::label(b.scene, video.transform(), "txt_VideoCount", "", 26,
               {hud::kCenter, {-22.f, 0.f}, {110.f, 50.f}})
        .setColor(colour::kText);
    menuButton(b.scene, video.transform(), "btn_WatchVideo", "FREE", {kRight, {-66.f, 0.f}, {128.f, 60.f}},
               {b.art.buttonAccent, {0.9f, 0.5f, 0.1f, 1.f}, glm::vec4(1.f), b.art.video, 22});
    video.setActive(false);
    Button& select =
        menuButton(b.scene, s, "btn_SelectWeapon", "EQUIP", {kRight, {-200.f, -157.f}, {300.f, 84.f}},
                   {b.art.buttonAccent, {0.9f, 0.5f, 0.1f, 1.f}, glm::vec4(1.f), nullptr, 30});
    Text& price = *select.transform().child(0)->gameObject().getComponent<Text>();
    price.gameObject().setName("txt_WeaponPrice");
    // The weapon store shows the cash or gold picture here beside a price.
    icon(b.scene, select.transform(), "img_WeaponPriceIcon", nullptr,
         {{0.f, 0.5f}, {40.f, 0.f}, {44.f, 44.f}})
        .setColor(colour::kText);
    // The weapon store's Next leads to the loading screen (scenes/menu/MenuStores.cpp).
    nextButton(b, s, "START");
}

void buildLoadingScreen(MenuBuild& b) {
    UIScreen& screen = screenPanel(b, UIScreenType::Loading, "LOADING MISSION", b.art.backdrop, false);
    Transform& s = screen.transform();
    icon(b.scene, s, "img_Level", b.art.levels[0], {hud::kCenter, {0.f, 30.f}, {480.f, 300.f}},
         glm::vec4(1.f));
    GameObject& track = hud::node(b.scene, s, "LoadingBar", {hud::kBottom, {0.f, 130.f}, {720.f, 28.f}});
    framed(track, b.art.panel, {0.2f, 0.22f, 0.26f, 1.f}, 24.f, false).setColor({0.2f, 0.22f, 0.26f, 1.f});
    GameObject& bar = hud::fill(b.scene, track.transform(), "img_Loading");
    Image& fill = hud::paint(bar, colour::kAccent, false);
    fill.setType(Image::Type::Filled);
    fill.setFillMethod(Image::FillMethod::Horizontal);
    fill.setFillAmount(0.f);
    screen.gameObject().addComponent<UILoading>().img_Loading = fill;
    hud::label(b.scene, s, "txt_Hint", "Get ready, soldier...", 26,
               {hud::kBottom, {0.f, 80.f}, {720.f, 40.f}})
        .setColor(colour::kDim);
}

void buildStoreScreen(MenuBuild& b) {
    UIScreen& screen = screenPanel(b, UIScreenType::Store, "STORE", b.art.backdrop, false);
    Transform& s = screen.transform();
    backButton(b, screen);
    // The category tabs in one row, and the packs of the selected category below them.
    GameObject& tabs =
        hud::node(b.scene, s, "parent_MainCategory", {hud::kTop, {0.f, -150.f}, {900.f, 64.f}});
    GridLayout& row = tabs.addComponent<GridLayout>();
    row.cellSize = {200.f, 60.f};
    row.spacing = {16.f, 0.f};
    row.constraint = GridLayout::Constraint::FixedRowCount;
    row.childAlignment = {0.5f, 0.5f};
    // The packs take the rest of the screen under the tabs; each category's panel fills it.
    GameObject& packsArea = hud::node(b.scene, s, "parent_SubCategory", {});
    stretchInside(packsArea, 40.f, kPacksTop, kPacksBottom);
    GameObject& tab = listTemplate(b, s, "item_MainCategory", {200.f, 60.f});
    tab.getComponent<Image>()->setSprite(b.art.tabUnselected);
    hud::caption(b.scene, tab.transform(), "", 24).gameObject().setName("txt_CategoryName");
    // The panel copied once per category: a row of packs that scrolls sideways.
    GameObject& packsRow = scrollingGrid(b, s, "Packs", {hud::kCenter, {0.f, -70.f}, {1160.f, 400.f}},
                                         GridLayout::Constraint::FixedRowCount, 1, {260.f, 360.f}, false);
    GameObject& panelTemplate = packsRow.transform().parent()->gameObject();
    panelTemplate.setName("pnl_SubCategory");
    // Copies go under parent_SubCategory keeping their layout: filling it, wherever it is.
    panelTemplate.getComponent<RectTransform>()->stretchToParent();
    panelTemplate.setActive(false);
    GameObject& pack = listTemplate(b, s, "item_SubCategory", {260.f, 360.f});
    Transform& p = pack.transform();
    hud::label(b.scene, p, "txt_Tittle", "", 28, {hud::kTop, {0.f, -36.f}, {240.f, 44.f}})
        .setColor(colour::kAccent);
    icon(b.scene, p, "spr_Image", b.art.cash, {hud::kCenter, {0.f, 30.f}, {150.f, 150.f}}, glm::vec4(1.f));
    hud::label(b.scene, p, "txt_Description", "", 22, {hud::kCenter, {0.f, -70.f}, {240.f, 50.f}})
        .setColor(colour::kDim);
    Button& buy = menuButton(b.scene, p, "btn_Category", "", {hud::kBottom, {0.f, 46.f}, {200.f, 64.f}},
                             {b.art.buttonAccept, colour::kAccept, glm::vec4(1.f), nullptr, 26});
    GameObject& price = buy.transform().child(0)->gameObject();
    price.setName("txt_Price");
    // The price beside its currency's picture (the store sets which one).
    RectTransform& priceRect = *price.getComponent<RectTransform>();
    priceRect.setSizeDelta({-56.f, 0.f});
    priceRect.setAnchoredPosition({22.f, 0.f});
    icon(b.scene, buy.transform(), "img_PriceIcon", nullptr, {kLeft, {34.f, 0.f}, {40.f, 40.f}})
        .setColor(glm::vec4(1.f));
}

} // namespace strike::menu_scene
