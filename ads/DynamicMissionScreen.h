#pragma once
// DynamicMissionScreen: the more-games overlay. When its scene starts it downloads the
// cross-promotion feed from `link`, arranges the records by their "index", picks the game to
// promote (slot 0, or slot 1 when slot 0 is this game), downloads that game's thumbnail from the
// file host and only then shows itself with the name, the picture, a get-it button that opens
// the game's store page and a close button.
//
// Nothing is shown when the feed or the picture cannot be had: a failed feed is silent, a failed
// picture logs "WWW Error: " and the error text. The overlay shows and hides through its own
// CanvasGroup (alpha 1 catching touches, or alpha 0 letting them through), independent of the
// menu's screens; its builder starts it hidden with the get-it button disabled. The feed is read
// again each time the scene loads; nothing is stored or retried.

#include "ads/MissionStats.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace strike {

class Button;
class CanvasGroup;
class Image;
class Text;

class DynamicMissionScreen : public Behaviour {
public:
    // --- set by the builder ---
    std::string link;          // address of the feed; empty: no feed this run
    std::string thumbnailBase; // the file host's base address, ending in "/s/"
    Ref<Text> txt_Name;        // the promoted game's name
    Ref<Image> img_Game;       // its thumbnail; the object also has a button acting as get-it
    Ref<Button> btn_GetIt;     // opens the game's link; enabled once the picture arrived
    Ref<Button> btn_Close;     // hides the overlay

    // --- run time ---
    MissionStats currentStats;                                 // the record being promoted
    std::vector<std::optional<MissionStats>> org_MissionStats; // the feed by "index"; empty slots stay empty

    // Waiting routines: the feed, then the thumbnail.
    Routine DownloadData(std::string url);
    Routine DownloadSprite(std::string url);
    // Slots the records by index (dropping negative and too large ones, a later duplicate
    // replacing an earlier one) and promotes the chosen one, if any.
    void ArrangeData(std::vector<MissionStats> data);
    // Shows the name at once and starts the thumbnail's download.
    void PopulateData(MissionStats stats);
    void OpenScreen();
    void OnClose();
    void OnGetIt();

    // thumbnailBase + the id escaped as one path segment + "?dl=1".
    std::string thumbnailAddress(std::string_view thumbnailId) const;
    // The canvas group shows the overlay (alpha 1, catching touches).
    bool isShown() const;

protected:
    void awake() override;
    void start() override;

private:
    Ref<CanvasGroup> canvasGroup;
};

} // namespace strike
