// The top bar over every screen: the cash and gold counters, each a button that opens the
// currency store on its category, with the currency's picture, the balance and a plus sign.

#include "menu/UIManager.h"
#include "scenes/menu/MenuBuild.h"

namespace strike::menu_scene {

namespace {

Button& counter(MenuBuild& b, Transform& bar, std::string name, float x, const SpritePtr& currency,
                Ref<Text>& value) {
    GameObject& o = hud::node(b.scene, bar, std::move(name), {hud::kTopRight, {x, -50.f}, {230.f, 66.f}});
    framed(o, b.art.panelDark, colour::kPanel);
    Button& button = o.addComponent<Button>();
    Transform& t = o.transform();
    value = hud::label(b.scene, t, "Value", "0", 30, {hud::kCenter, {2.f, 0.f}, {120.f, 50.f}});
    icon(b.scene, t, "Icon", currency, {kLeft, {22.f, 0.f}, {70.f, 70.f}}, glm::vec4(1.f));
    GameObject& plus = hud::node(b.scene, t, "Plus", {kRight, {-30.f, 0.f}, {40.f, 40.f}});
    framed(plus, b.art.buttonAccept, colour::kAccept, 24.f, false);
    icon(b.scene, plus.transform(), "Icon", b.art.plus, {hud::kCenter, {0.f, 0.f}, {26.f, 26.f}});
    return button;
}

} // namespace

void buildTopBar(MenuBuild& b) {
    GameObject& bar = hud::fill(b.scene, b.root, "TopBar");
    Ref<Text> cash, gold;
    b.manager.btn_Cash = &counter(b, bar.transform(), "btn_Cash", -420.f, b.art.cash, cash);
    b.manager.btn_Gold = &counter(b, bar.transform(), "btn_Gold", -170.f, b.art.gold, gold);
    b.manager.txt_CashValue = cash;
    b.manager.txt_GoldValue = gold;
    cash->gameObject().setName("txt_CashValue");
    gold->gameObject().setName("txt_GoldValue");
}

} // namespace strike::menu_scene
