/*
 * Builds the editor's object tree under its own canvas and hands the editor references to the
 * parts it will move, fade or write to. Creation order matters: within the board the selection
 * frame comes first, then the picture of the controls, then the resize handle, and the toolbar
 * follows the board, so each lies over what was made before it. The toolbar's buttons call back
 * into the editor through a shared helper.
 */
#include "scenes/hud/HudLayoutEditorBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/hud/HudBuilder.h"
#include "scenes/hud/HudLayoutEditor.h"
#include "scenes/hud/HudPlacement.h"
#include "scenes/hud/HudWidgets.h"

namespace strike {

namespace {

using hud::Place;
namespace colour = hud::colour;

// A slate the HUD's dark controls stand out on (the editor sets how much shows through).
constexpr glm::vec4 kBoard{0.2f, 0.24f, 0.3f, 1.f};
// Above the HUD, the menu screens and their popups.
constexpr int kSortingOrder = 50;

// Holds a Ref rather than a raw pointer, so a press after the editor is gone does nothing.
void onClick(Button& button, const Ref<HudLayoutEditor>& editor, void (HudLayoutEditor::*op)()) {
    button.onClick().addPersistentListener([editor, op] {
        HudLayoutEditor* e = editor.get();
        if (!e) return;
        if (e->click) e->click();
        (e->*op)();
    });
}

void buildToolbar(Scene& scene, Transform& root, HudLayoutEditor& editor) {
    GameObject& bar = hud::node(scene, root, "Toolbar", {hud::kCenter, {0.f, 0.f}, {700.f, 200.f}});
    hud::paint(bar, colour::kPanel, false); // only the buttons catch touches
    editor.toolbar = bar.addComponent<CanvasGroup>();
    Transform& t = bar.transform();
    hud::label(scene, t, "Title", "ARRANGE HUD", 30, {hud::kTop, {0.f, -28.f}, {660.f, 44.f}})
        .setColor(colour::kAccent);
    editor.message = hud::label(scene, t, "Message", HudLayoutEditor::kHelp, 22,
                                {hud::kCenter, {0.f, 14.f}, {660.f, 44.f}});
    const Ref<HudLayoutEditor> self(editor);
    // Three buttons 200 wide at -220, 0 and 220 leave gaps of 20 and span -320 to 320 of the 700
    // bar. They stand 11 to 81 above its bottom edge, just under the message line, which starts at
    // 92.
    auto at = [](float x) { return Place{hud::kBottom, {x, 46.f}, {200.f, 70.f}}; };
    onClick(hud::button(scene, t, "CancelButton", "CANCEL", at(-220.f), colour::kTrack, 26), self,
            &HudLayoutEditor::cancel);
    onClick(hud::button(scene, t, "ResetButton", "RESET", at(0.f), colour::kControl, 26), self,
            &HudLayoutEditor::reset);
    onClick(hud::button(scene, t, "SaveButton", "SAVE", at(220.f), colour::kAccept, 26), self,
            &HudLayoutEditor::save);
}

} // namespace

HudLayoutEditor& buildHudLayoutEditor(Scene& scene, const HudBuildOptions& look) {
    GameObject& root = scene.createObject("HUD Layout Editor");
    root.setActive(false); // opened by the settings screen or the pause menu
    root.addComponent<RectTransform>();
    Canvas& canvas = root.addComponent<Canvas>();
    canvas.setReferenceResolution(HudLayout::kReference);
    canvas.setSortingOrder(kSortingOrder);
    HudLayoutEditor& editor = root.addComponent<HudLayoutEditor>();

    // The board: its touches (and those on the controls' pictures) go to the editor.
    GameObject& board = hud::fill(scene, root.transform(), "Board");
    editor.board = hud::paint(board, kBoard);
    Transform& b = board.transform();
    // Left at the default place, since it has no meaning until a control is selected.
    GameObject& frame = hud::node(scene, b, "Selection", {});
    hud::paint(frame, colour::kAccent, false);
    editor.selectionFrame = frame.getComponent<RectTransform>();

    GameObject& controls = buildHudControlsPicture(scene, b, look);
    editor.picture = controls;
    // Must be read before anything moves or mirrors the picture, or the player's arrangement would
    // be taken for the defaults.
    editor.builtPlaces = hud::controlPlaces(controls);

    // A 56-unit square takes the finger while the eye sees a 22-unit grip in it; the grip catches
    // no touches, so they land on the handle itself.
    GameObject& handle = hud::node(scene, b, "ResizeHandle", {hud::kCenter, {0.f, 0.f}, {56.f, 56.f}});
    hud::paint(handle, colour::kAccent);
    hud::paint(hud::node(scene, handle.transform(), "Grip", {hud::kCenter, {0.f, 0.f}, {22.f, 22.f}}),
               colour::kDarkText, false);
    editor.resizeHandle = handle.getComponent<RectTransform>();

    buildToolbar(scene, root.transform(), editor);
    return editor;
}

} // namespace strike
