// The loading screen: nothing happens for 2 seconds after Init, then "GamePlay" loads in the
// background and the bar's fill follows the load's progress until the menu scene is replaced.

#include "ScreenRig.h"

#include "menu/UILoading.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

struct LoadingRig : MenuRig {
    SceneManager& scenes;
    UILoading* loading = nullptr;
    Image* bar = nullptr;

    LoadingRig()
        : MenuRig({{UIScreenType::MainMenu, {}, false}, {UIScreenType::Loading, {}, false}}),
          scenes(engine.addService<SceneManager>(engine)) {
        // A gameplay scene whose build takes a light step, a heavy one and a light one.
        scenes.registerScene(2, "GamePlay", [](SceneLoader& l) {
            l.scene().createObject("Mission");
            l.then([](Scene& s) { s.createObject("Player"); }, 1.f);
            l.then([](Scene& s) { s.createObject("NavMesh"); }, 4.f);
            l.then([](Scene& s) { s.createObject("HUD"); }, 1.f);
        });
        GameObject& screenObject = strike::test::screenObject(*this, UIScreenType::Loading);
        GameObject& fill = panel(screenObject.transform(), "img_Loading");
        bar = &fill.addComponent<Image>();
        bar->setType(Image::Type::Filled);
        bar->setFillAmount(0.3f); // the scene's own value, kept until the load runs
        loading = &screenObject.addComponent<UILoading>();
        loading->img_Loading = bar;
        start();
    }
};

TEST(UILoading, TheBarStaysForTwoSecondsThenFollowsTheBackgroundLoad) {
    LoadingRig rig;
    rig.manager->GoToScreen(UIScreenType::Loading);
    rig.loading->Init();
    rig.tick(119); // just short of 2 s
    EXPECT_FALSE(rig.scenes.loading());
    EXPECT_EQ(rig.loading->syn(), nullptr);
    EXPECT_FLOAT_EQ(rig.bar->fillAmount(), 0.3f);

    rig.tick();
    ASSERT_NE(rig.loading->syn(), nullptr);
    EXPECT_TRUE(rig.scenes.loading());
    EXPECT_TRUE(Log::contains("UILoading::LoadScene: loading \"GamePlay\" in the background"));
    // Each frame the bar shows the progress the load had reached by the frame before (the load
    // steps at the end of a frame), until the new scene takes over.
    std::shared_ptr<const SceneLoadProgress> syn = rig.loading->syn();
    EXPECT_NEAR(syn->progress, 0.9f * 1 / 7, 1e-5f);
    std::vector<float> fills;
    while (!syn->isDone && fills.size() < 10) {
        const float before = syn->progress;
        rig.tick();
        if (syn->isDone) break; // the menu scene, bar and all, is gone
        EXPECT_FLOAT_EQ(rig.bar->fillAmount(), before);
        fills.push_back(rig.bar->fillAmount());
    }
    ASSERT_TRUE(syn->isDone);
    EXPECT_EQ(rig.engine.scene().name(), "GamePlay");
    EXPECT_NE(rig.engine.find("HUD"), nullptr);
    const std::vector<float> expected = {0.9f * 1 / 7, 0.9f * 2 / 7};
    ASSERT_EQ(fills.size(), expected.size());
    for (std::size_t i = 0; i < fills.size(); ++i)
        EXPECT_NEAR(fills[i], expected[i], 1e-5f) << "frame " << i;
}

TEST(UILoading, WithoutASceneManagerTheLoadSaysWhyAndTheBarStays) {
    MenuRig rig({{UIScreenType::MainMenu, {}, false}, {UIScreenType::Loading, {}, false}});
    UILoading& loading = screenObject(rig, UIScreenType::Loading).addComponent<UILoading>();
    rig.start();
    Log::clear();
    loading.Init();
    rig.tick(130);
    EXPECT_EQ(loading.syn(), nullptr);
    EXPECT_TRUE(Log::contains("UILoading::LoadScene: no scene manager runs; \"GamePlay\" cannot load"));
    EXPECT_EQ(rig.engine.scene().name(), "Empty");
}

} // namespace
} // namespace strike::test
