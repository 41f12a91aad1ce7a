#pragma once
// RewardedVideoOverlay: the full-screen picture of a playing rewarded video: a dark backdrop
// that catches every touch, the advertiser's headline, a picture, a countdown, a progress bar and
// a close button. It lives in the engine's persistent scene, on a canvas sorted above every
// scene's canvases, so it covers whatever scene is running and survives a scene load.
//
// It only draws and reports the close button; the network that owns it keeps the time.

#include "platform/core/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace strike {

class Engine;
class GameObject;
class Image;
class Sprite;
class Text;

class RewardedVideoOverlay {
public:
    // Above any canvas a scene sorts (scenes stay within the low thousands).
    static constexpr int kSortingOrder = 30000;

    RewardedVideoOverlay() = default;
    ~RewardedVideoOverlay();
    RewardedVideoOverlay(const RewardedVideoOverlay&) = delete;
    RewardedVideoOverlay& operator=(const RewardedVideoOverlay&) = delete;

    // Builds the overlay in `engine`'s persistent scene (and an event system there when the
    // engine has none, so the close button and the backdrop take touches in any scene).
    // `onClose` runs when the player clicks the close button.
    void open(Engine& engine, const std::string& title, std::function<void()> onClose);
    // Shows `remaining` of `total` seconds on the countdown and the bar, and moves the picture on.
    void show(float remaining, float total);
    // Removes the overlay (at the end of the frame, like every destroy).
    void close();

    bool isOpen() const { return root_.alive(); }
    GameObject* root() const { return root_.get(); }
    GameObject* closeButton() const { return closeButton_.get(); }
    // The countdown's text, for tests: "Reward in 4 s".
    std::string countdownText() const;

private:
    Ref<GameObject> root_;
    Ref<GameObject> closeButton_;
    Ref<GameObject> pictureObject_; // slowly zooms in while the video plays
    Ref<Text> countdown_;
    Ref<Image> progress_;
    std::shared_ptr<const Sprite> picture_; // made on first open, kept for later videos
};

} // namespace strike
