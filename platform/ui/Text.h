#pragma once
// Text: a label. It holds what the renderer needs to lay the string out inside the
// RectTransform: the string (UTF-8), font size in canvas units, colour and alignment. Labels do
// not catch touches by default, so a label on a button lets the press reach the button.

#include "platform/ui/Graphic.h"

#include <string>

namespace strike {

// clang-format off
enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
// clang-format on

class Text : public Graphic {
public:
    Text() { raycastTarget_ = false; }
    explicit Text(std::string text) : Text() { text_ = std::move(text); }

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    // At least 1.
    void setFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment a) { alignment_ = a; }

    // 0 left, 1 center, 2 right / 0 upper, 1 middle, 2 lower.
    int horizontalAlignment() const { return static_cast<int>(alignment_) % 3; }
    int verticalAlignment() const { return static_cast<int>(alignment_) / 3; }

private:
    std::string text_;
    int fontSize_ = 24;
    TextAlignment alignment_ = TextAlignment::UpperLeft;
};

} // namespace strike
