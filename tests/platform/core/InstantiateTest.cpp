/*
 * Checks what a clone takes from its template and when it wakes. The first test fills a template
 * with fields, a child and references, instantiates it at a given pose, and compares the clone
 * with both the template and the objects around it. The second clones an inactive object and
 * follows the recorded hooks until the clone is activated.
 */
#include "EventRecorder.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

// A template component with editor-set fields and references inside and outside its hierarchy.
class Soldier : public Behaviour {
public:
    int hitPoints = 100;
    Ref<Transform> eyes;     // inside the template: must point at the clone's own child
    Ref<GameObject> manager; // outside the template: must stay as it is
    glm::vec3 awakePosition{0.f};

protected:
    // Keeps the position seen at wake time, which shows whether the pose was applied before awake
    // ran.
    void awake() override { awakePosition = transform().position(); }
};

TEST(Instantiate, CopiesFieldsChildrenAndRemapsInternalReferences) {
    Engine engine;
    Scene& scene = engine.scene();
    GameObject& manager = scene.createObject("NPC Manager");

    GameObject& tmpl = scene.templates().createObject("Soldier");
    GameObject& eyes = scene.templates().createObject("Eyes", &tmpl.transform());
    eyes.transform().setLocalPosition({0, 1.7f, 0});
    tmpl.setTag("Enemy");
    tmpl.setLayer(13);
    Soldier& s = tmpl.addComponent<Soldier>();
    s.hitPoints = 250;
    s.eyes = eyes.transform();
    s.manager = manager;

    GameObject& clone = scene.instantiate(tmpl, {5, 0, 5}, math::fromEuler({0, 90, 0}));
    Soldier* c = clone.getComponent<Soldier>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(clone.name(), "Soldier");
    EXPECT_EQ(clone.tag(), "Enemy");
    EXPECT_EQ(clone.layer(), 13);
    EXPECT_EQ(c->hitPoints, 250);
    ASSERT_TRUE(c->eyes);
    // Falls back to null if the clone has no child named "Eyes", so the check fails instead of
    // dereferencing null.
    EXPECT_EQ(&c->eyes->gameObject(),
              clone.transform().find("Eyes") ? &clone.transform().find("Eyes")->gameObject() : nullptr);
    EXPECT_NE(c->eyes.get(), &eyes.transform());
    EXPECT_EQ(c->manager.get(), &manager);
    EXPECT_FLOAT_EQ(c->awakePosition.x, 5.f) << "awake sees the final pose";
    // Turning about the vertical axis leaves height alone: root height 0 plus the local 1.7 gives
    // 1.7.
    EXPECT_NEAR(c->eyes->position().y, 1.7f, 1e-5f);
    EXPECT_EQ(s.hitPoints, 250);
    EXPECT_EQ(s.awakePosition, glm::vec3(0.f)) << "the template never wakes";
}

TEST(Instantiate, InactiveTemplateGivesInactiveCloneThatWakesOnActivation) {
    std::vector<std::string> events; // outlives the engine, whose teardown still records
    Engine engine;
    GameObject& tmpl = engine.scene().createObject("T");
    // Must come before the recorder is added, or the template itself would wake and record events.
    tmpl.setActive(false);
    tmpl.addComponent<EventRecorder>(&events, "t");
    GameObject& clone = engine.scene().instantiate(tmpl);
    EXPECT_FALSE(clone.activeSelf());
    EXPECT_TRUE(events.empty());
    clone.setActive(true);
    // The list pointer and the label are copied too, so the clone records into the same list as
    // "t".
    EXPECT_EQ(events, (std::vector<std::string>{"t.awake", "t.onEnable"}));
}

} // namespace
} // namespace strike::test
