/*
 * Builds, updates and removes the objects of the full-screen video picture. open() creates a
 * canvas with a backdrop and hangs everything else under it, keeping Refs to the parts that
 * change; show() then moves the countdown, bar and picture to the time it is given, and close()
 * drops the whole tree through its root. The overlay runs no clock, so its owner has to call
 * show() as time passes. Only the drawn picture outlives a close, to be used again by the next
 * open().
 */
#include "platform/ads/RewardedVideoOverlay.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace strike {

namespace {

// How much larger the picture has grown by the end of the video.
constexpr float kPictureZoom = 0.08f;

// Where a child sits: anchors and pivot as fractions of the parent, then an offset and a size in
// canvas units (1280 x 720 reference).
struct Placement {
    glm::vec2 anchor{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 offset{0.f};
    glm::vec2 size{100.f};
};

// Both anchors get the same point, so the child keeps a fixed size instead of stretching with its
// parent; callers that want it to fill the parent call stretchToParent() afterwards.
GameObject& child(GameObject& parent, const char* name, const Placement& at) {
    GameObject& o = parent.scene().createObject(name, &parent.transform());
    RectTransform& rect = RectTransform::ensure(o);
    rect.setAnchors(at.anchor, at.anchor);
    rect.setPivot(at.pivot);
    rect.setAnchoredPosition(at.offset);
    rect.setSizeDelta(at.size);
    return o;
}

Text& label(GameObject& o, std::string text, int size,
            TextAlignment alignment = TextAlignment::MiddleCenter) {
    Text& t = o.addComponent<Text>(std::move(text));
    t.setFontSize(size);
    t.setAlignment(alignment);
    return t;
}

// A 16:9 picture of a made-up game's key art: a dusk sky over hills with a sun, drawn in code.
std::shared_ptr<const Sprite> makePicture() {
    constexpr int kW = 160, kH = 90;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kW) * kH * 4);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const float fy = float(y) / kH; // 0 at the top row
            glm::vec3 c = glm::mix(glm::vec3(0.16f, 0.10f, 0.38f), glm::vec3(0.98f, 0.55f, 0.30f), fy);
            const float dx = float(x - 112), dy = float(y - 38);
            if (dx * dx + dy * dy < 14.f * 14.f) c = glm::vec3(1.f, 0.88f, 0.45f);
            const float hill =
                62.f + 9.f * std::sin(float(x) * 0.07f) + 5.f * std::sin(float(x) * 0.19f + 1.f);
            // Drawn after the sun, so a hill covers it where they overlap. The ridge lies 62 rows
            // down, give or take at most 14, and the shade darkens towards the bottom: at row 72
            // the factor is 1.1 - 0.4 * 0.8 = 0.78.
            if (float(y) > hill) c = glm::vec3(0.10f, 0.22f, 0.16f) * (1.1f - 0.4f * fy);
            // Four bytes per pixel, row by row from the top: x = 112, y = 38 starts at byte (38 *
            // 160 + 112) * 4 = 24768.
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kW + x) * 4];
            for (int i = 0; i < 3; ++i)
                p[i] = static_cast<std::uint8_t>(std::clamp(c[i], 0.f, 1.f) * 255.f);
            p[3] = 255;
        }
    }
    return Sprite::create(Texture::fromPixels(kW, kH, std::move(rgba), "rewarded-video-picture"));
}

} // namespace

RewardedVideoOverlay::~RewardedVideoOverlay() { close(); }

void RewardedVideoOverlay::open(Engine& engine, const std::string& title, std::function<void()> onClose) {
    // A second open() replaces the overlay already up, so two never stack.
    close();
    Scene& scene = engine.persistentScene();
    if (!EventSystem::find(engine)) scene.addService<EventSystem>(engine);
    if (!picture_) picture_ = makePicture();

    GameObject& root = scene.createObject("RewardedVideo");
    root.addComponent<Canvas>().setSortingOrder(kSortingOrder);
    root_ = root;

    GameObject& backdrop = child(root, "Backdrop", {});
    RectTransform::ensure(backdrop).stretchToParent();
    backdrop.addComponent<Image>().setColor({0.02f, 0.02f, 0.05f, 0.96f}); // catches every touch

    GameObject& headline = child(backdrop, "Title", {{0.5f, 1.f}, {0.5f, 1.f}, {0.f, -40.f}, {1000.f, 60.f}});
    label(headline, title, 40);

    // Offsets are from the centre with y upwards: the picture spans -160 to 200, the countdown
    // -220 to -180 and the bar -258 to -242, so none overlap.
    GameObject& picture =
        child(backdrop, "Picture", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 20.f}, {640.f, 360.f}});
    picture.addComponent<Image>().setSprite(picture_);
    pictureObject_ = picture;

    GameObject& countdown =
        child(backdrop, "Countdown", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, -200.f}, {800.f, 40.f}});
    countdown_ = label(countdown, "", 28);

    GameObject& bar =
        child(backdrop, "ProgressBar", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, -250.f}, {640.f, 16.f}});
    bar.addComponent<Image>().setColor({0.25f, 0.25f, 0.3f, 1.f});
    GameObject& fill = child(bar, "Fill", {});
    RectTransform::ensure(fill).stretchToParent();
    Image& fillImage = fill.addComponent<Image>();
    fillImage.setColor({0.98f, 0.76f, 0.18f, 1.f});
    fillImage.setType(Image::Type::Filled);
    fillImage.setFillMethod(Image::FillMethod::Horizontal);
    fillImage.setFillAmount(0.f);
    fillImage.setRaycastTarget(false);
    progress_ = fillImage;

    GameObject& closeObject =
        child(backdrop, "CloseButton", {{1.f, 1.f}, {1.f, 1.f}, {-24.f, -24.f}, {72.f, 72.f}});
    closeObject.addComponent<Image>().setColor({0.f, 0.f, 0.f, 0.6f});
    Button& button = closeObject.addComponent<Button>();
    if (onClose) button.onClick().addListener(std::move(onClose));
    GameObject& cross = child(closeObject, "Label", {});
    RectTransform::ensure(cross).stretchToParent();
    label(cross, "X", 36);
    closeButton_ = closeObject;
}

// The seconds are rounded up, so the text reaches 0 only when the time has run out. With 3.2 of 5
// seconds left it reads 4, the bar is 1 - 0.64 = 0.36 full and the picture's scale is 1 + 0.08 *
// 0.36 = 1.0288.
void RewardedVideoOverlay::show(float remaining, float total) {
    const float left = std::max(remaining, 0.f);
    if (Text* t = countdown_.get())
        t->setText("Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s");
    // A total of 0 counts as fully played, which avoids dividing by it.
    const float played = total > 0.f ? 1.f - left / total : 1.f;
    if (Image* bar = progress_.get()) bar->setFillAmount(played);
    if (GameObject* picture = pictureObject_.get())
        picture->transform().setLocalScale(glm::vec3(1.f + kPictureZoom * played));
}

void RewardedVideoOverlay::close() {
    // Hidden at once, so no touch of this frame lands on it; the objects go at the end of the frame.
    if (GameObject* root = root_.get()) {
        root->setActive(false);
        root->scene().destroy(*root);
    }
    // Cleared now, so isOpen() turns false and show() finds nothing to change although the objects
    // last until the frame ends.
    root_ = nullptr;
    closeButton_ = nullptr;
    pictureObject_ = nullptr;
    countdown_ = nullptr;
    progress_ = nullptr;
}

std::string RewardedVideoOverlay::countdownText() const {
    const Text* t = countdown_.get();
    return t ? t->text() : std::string();
}

} // namespace strike
