/*
 * Checks the camera by projecting known world points and looking at where they land, then checks
 * which camera counts as the main one. Each projection goes through the view matrix, the
 * projection matrix and the divide by w, so a mirrored axis or a wrong turn shows as a wrong sign
 * on screen. The selection test adds cameras one by one and changes them in place, so each
 * expectation rests on the steps above it.
 */
#include "platform/graphics/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/support/QuietLog.h"

#include <gtest/gtest.h>

namespace strike {
namespace {

class CameraTest : public ::testing::Test {
protected:
    test::QuietLog quiet;

    // Normalised device coordinates of a world point; w of the clip position in .w.
    glm::vec4 project(const Camera& camera, const glm::vec3& world, float aspect = 16.f / 9.f) {
        // The divide loses which side of the camera the point was on, so w is handed back as well.
        // A point level with the camera has w = 0 and can't be used here.
        glm::vec4 clip = camera.projectionMatrix(aspect) * camera.viewMatrix() * glm::vec4(world, 1.f);
        return glm::vec4(glm::vec3(clip) / clip.w, clip.w);
    }

    Engine engine;
};

TEST_F(CameraTest, ProjectsTheWorldUnmirroredWithPlusZForward) {
    GameObject& eye = engine.scene().createObject("Eye");
    eye.transform().setPosition({10, 2, -5});
    Camera& camera = eye.addComponent<Camera>();
    struct Case {
        const char* label;
        // In the order of the Euler angles: x is the pitch and y the yaw, so {20, 0, 0} looks
        // down.
        glm::vec3 yawPitch; // camera euler angles, degrees
        glm::vec3 offset;   // world point relative to the camera
        float ndcX, ndcY;   // expected sign of the screen position (0 = centre)
    };
    const Case cases[] = {
        {"ahead is the centre", {0, 0, 0}, {0, 0, 10}, 0, 0},
        {"+x is right", {0, 0, 0}, {2, 0, 10}, 1, 0},
        {"-x is left", {0, 0, 0}, {-2, 0, 10}, -1, 0},
        {"+y is up", {0, 0, 0}, {0, 2, 10}, 0, 1},
        {"yaw 90 turns right: +x becomes ahead", {0, 90, 0}, {10, 0, 0}, 0, 0},
        {"yaw 90: +z is then on the left", {0, 90, 0}, {5, 0, 2}, -1, 0},
        {"pitch 20 looks down: ahead is now above the centre", {20, 0, 0}, {0, 0, 10}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        eye.transform().setEulerAngles(c.yawPitch);
        // The offset is added along the world axes and does not turn with the camera, which is why
        // +x lies ahead at yaw 90.
        glm::vec4 ndc = project(camera, eye.transform().position() + c.offset);
        EXPECT_GT(ndc.w, 0.f) << "in front of the camera";
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(ndc[axis], -1.f);
            EXPECT_LE(ndc[axis], 1.f);
        }
        // The dead band counts tiny rounding left over from the turns as the centre.
        auto sign = [](float v) { return v > 1e-4f ? 1.f : v < -1e-4f ? -1.f : 0.f; };
        EXPECT_EQ(sign(ndc.x), c.ndcX) << ndc.x;
        EXPECT_EQ(sign(ndc.y), c.ndcY) << ndc.y;
    }
}

TEST_F(CameraTest, ClipsBehindBeforeNearAndBeyondFar) {
    Camera& camera = engine.scene().createObject("Eye").addComponent<Camera>();
    camera.nearClip = 0.5f;
    camera.farClip = 100.f;
    // Depth runs from -1 at the near plane to 1 at the far one, so 0.25 falls below the range and
    // 150 above it. Behind the camera, the sign of w tells.
    EXPECT_LT(project(camera, {0, 0, -5}).w, 0.f);
    EXPECT_LT(project(camera, {0, 0, 0.25f}).z, -1.f);
    EXPECT_GT(project(camera, {0, 0, 150}).z, 1.f);
    float nearDepth = project(camera, {0, 0, 1}).z, farDepth = project(camera, {0, 0, 90}).z;
    EXPECT_LT(nearDepth, farDepth);
}

TEST_F(CameraTest, FieldOfViewIsVerticalAndBadSettingsStayUsable) {
    Camera& camera = engine.scene().createObject("Eye").addComponent<Camera>();
    camera.fieldOfView = 90.f;
    // At 90° vertical, a point 45° up sits on the top edge whatever the aspect.
    EXPECT_NEAR(project(camera, {0, 10, 10}, 2.f).y, 1.f, 1e-4f);
    // The wider picture shrinks x alone: the same 45° gives 1 divided by the aspect of 2.
    EXPECT_NEAR(project(camera, {10, 0, 10}, 2.f).x, 0.5f, 1e-4f);

    camera.fieldOfView = std::numeric_limits<float>::quiet_NaN();
    camera.nearClip = -1.f;
    camera.farClip = 0.f;
    // An aspect of 0 joins the bad settings, and a single NaN or division by zero would spread
    // through the matrix to each point projected.
    glm::mat4 p = camera.projectionMatrix(0.f);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_TRUE(std::isfinite(p[c][r]));
    EXPECT_GT(project(camera, {0, 0, 10}, 0.f).w, 0.f);
}

TEST_F(CameraTest, MainIsTheTaggedEnabledCameraWithTheHighestDepth) {
    EXPECT_EQ(Camera::main(engine), nullptr);
    Camera& plain = engine.scene().createObject("Plain").addComponent<Camera>();
    EXPECT_EQ(Camera::main(engine), &plain) << "no tagged camera: the first enabled one";

    GameObject& taggedObject = engine.scene().createObject("Main");
    taggedObject.setTag("MainCamera");
    Camera& tagged = taggedObject.addComponent<Camera>();
    // Raised above the tagged camera's depth so that depth alone would pick the wrong one.
    plain.depth = 5.f;
    EXPECT_EQ(Camera::main(engine), &tagged) << "the tag wins over depth";

    GameObject& secondObject = engine.scene().createObject("Main 2");
    secondObject.setTag("MainCamera");
    Camera& second = secondObject.addComponent<Camera>();
    EXPECT_EQ(Camera::main(engine), &tagged) << "equal depth: the first found";
    second.depth = 1.f;
    EXPECT_EQ(Camera::main(engine), &second);

    // Takes out the two tagged cameras in different ways, one by its component and one by its
    // object, which leaves the untagged one.
    second.setEnabled(false);
    taggedObject.setActive(false);
    EXPECT_EQ(Camera::main(engine), &plain) << "disabled and inactive cameras do not count";

    GameObject& kept = engine.persistentScene().createObject("Kept");
    kept.setTag("MainCamera");
    Camera& persistent = kept.addComponent<Camera>();
    // The untagged camera is still enabled at depth 5, so this shows that the tag also wins from
    // the persistent scene.
    EXPECT_EQ(Camera::main(engine), &persistent) << "a tagged camera kept across loads";
}

} // namespace
} // namespace strike
