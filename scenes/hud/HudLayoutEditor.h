#pragma once
// HudLayoutEditor: the screen where the player arranges the HUD's touch controls, over a picture
// of them drawn with the HUD's own art. It lives on the editor's full-screen board, which takes
// every touch the toolbar's buttons do not:
// - a finger on a control selects it and drags it; let go, the control is anchored to the
//   screen edge or corner nearest to it, so it keeps its distance from that edge on any screen;
// - the handle on a corner of the selected control resizes it (its centre stays);
// - two fingers pinch the control under them (the first finger's, else the one between them);
// - the toolbar keeps off the controls: while one lies under it, it moves up or down the screen
//   (and its panel lets touches through to what is still under it);
// - Save stores the arrangement ("hudLayout") and, in a mission, places the live HUD's controls at
//   once; Cancel closes without a change; Reset puts every control back in its default place.
// A change the layout cannot take (off the screen, too small, over another control or over one of
// the HUD's fixed widgets: pause, readouts) leaves the control where it was and shows the reason.
//
// Opening reads the profile: the saved layout, and "hudLeftHanded" for the default places (the
// picture mirrored as the HUD mirrors itself). The picture's places as built are the right-handed
// defaults, so the defaults are the HUD builder's own.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/touch/PinchGesture.h"
#include "platform/ui/PointerHandlers.h"
#include "scenes/hud/HudLayoutEdit.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace strike {

class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;

class HudLayoutEditor : public Behaviour,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    // Shown while no change was refused.
    static constexpr const char* kHelp =
        "Drag a control to move it. Pinch it, or drag its corner, to resize.";

    // --- set by the builder ---
    Ref<Image> board;                  // the backdrop; the paused level shows through it a little
    Ref<GameObject> picture;           // the HUD's picture; its children are the control objects and
                                       // the fixed widgets (shown dimmed, never moved)
    Ref<RectTransform> selectionFrame; // drawn behind the selected control
    Ref<RectTransform> resizeHandle;   // on a corner of the selected control
    Ref<Text> message;                 // the refusal, or kHelp
    Ref<CanvasGroup> toolbar;          // faded and let through while a control is dragged, moved
                                       // off the controls when none is
    std::map<std::string, HudControlPlace> builtPlaces; // the picture as built: right-handed defaults
    // In a mission: the live HUD layer, whose controls Save places at once.
    Ref<GameObject> liveHud;
    // After Save or Cancel closed the editor (the pause menu shows itself again).
    std::function<void()> onClosed;
    // The scene's button click, played first by the toolbar's buttons; may be empty.
    std::function<void()> click;

    void open();
    void save();
    void cancel();
    void reset();
    bool isOpen() const;

    // The edit's places while open (tests and the screenshot check read them).
    const std::map<std::string, HudControlPlace>& places() const;
    const std::string& selected() const { return selected_; }

    void onPointerDown(PointerEventData& data) override;
    void onPointerUp(PointerEventData& data) override;
    void onBeginDrag(PointerEventData&) override {}
    void onDrag(PointerEventData& data) override;
    void onEndDrag(PointerEventData&) override {}

private:
    // What a finger holds since it came down (or since the pinch it was part of ended).
    struct Finger {
        bool down = false;
        int id = 0;
        bool onHandle = false;
        std::string control;   // empty: the board
        glm::vec2 corner{1.f}; // the handle's corner, as signs (1, 1 = top right)
        glm::vec2 start{0.f};  // where the drag measures from, screen pixels
        glm::vec2 at{0.f};     // where the finger is now
        HudControlPlace from;  // the control's place at `start`
        bool moved = false;    // the control went somewhere since the finger came down
    };

    void close();
    void show();
    void select(const std::string& control);
    std::string controlAt(GameObject* hit) const;
    std::string controlUnder(glm::vec2 screenPoint) const;
    Finger* finger(int id);
    void rebase(Finger& f);
    void dragTo(Finger& f, glm::vec2 position);
    void pinchTo();
    void anchorToNearestEdge(const std::string& control);
    void placeToolbar();
    void fadeToolbar(bool dragging);
    glm::vec2 canvasSize() const;
    float unitsPerPixel() const;

    std::optional<HudLayoutEdit> edit_;
    std::map<std::string, HudControlPlace> fixed_; // the picture's fixed widgets, as opened
    std::array<Finger, 2> fingers_{};
    PinchGesture pinch_;
    std::string pinched_;
    HudControlPlace pinchFrom_;
    std::string selected_;
    std::string refusal_; // why the player's last change was refused (re-anchoring never is)
    glm::vec2 handleCorner_{1.f};
    bool pictureMirrored_ = false;
};

} // namespace strike
