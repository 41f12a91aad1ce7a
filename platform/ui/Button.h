#pragma once
// Button: raises onClick when pressed and released over it while interactable. Builders wire
// their listeners with onClick().addPersistentListener; game code uses addListener and may drop
// its own with removeAllListeners.

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace strike {

class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button& other) = default;

    UiEvent<>& onClick() { return onClick_; }

    void onPointerClick(PointerEventData& data) override;

private:
    UiEvent<> onClick_;
};

} // namespace strike
