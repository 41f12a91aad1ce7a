#pragma once
// AutoplayResultPanel: what the bot does on a won mission's result panel. When the panel offers
// the double reward (its button is pressable) the bot presses it once and watches the video to
// the end, as a player after the bonus would; the log says whether it was offered. The panel's
// other buttons are left alone (the run ends by itself).

#include <optional>

namespace strike {

class AutoplayDriver;
class EventSystem;
class UIController;

class AutoplayResultPanel {
public:
    // The panel's buttons grow in over 0.2 s; the bot looks once they have.
    static constexpr double kRevealSeconds = 0.5;

    void reset() { *this = AutoplayResultPanel{}; }
    // Called every frame of a won mission, on the unscaled clock `now`. Taps at most once.
    void step(const UIController& ui, const EventSystem& events, AutoplayDriver& driver, double now);
    bool doubleRewardTapped() const { return tapped_; }

private:
    std::optional<double> panelSeenAt_;
    bool reportedNotOffered_ = false;
    bool tapped_ = false;
};

} // namespace strike
