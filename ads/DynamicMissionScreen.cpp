/*
 * Runs the more-games overlay as a chain of two waiting web requests. start() launches the feed
 * download when link is set; its records go to ArrangeData, which picks one for PopulateData,
 * which launches the picture download, and OpenScreen runs only once that picture has arrived. The
 * chain stops at the first step that fails or finds nothing, leaving the canvas group as it was.
 * The chosen record stays in currentStats, which the thumbnail address, the log line and OnGetIt
 * all read later.
 */
#include "ads/DynamicMissionScreen.h"

#include "ads/MissionFeed.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/web/WebAddress.h"
#include "platform/web/WebRequest.h"

namespace strike {

void DynamicMissionScreen::awake() {
    // The listeners hold a Ref rather than a bare this, and look it up at each click, so a click
    // after the Ref has gone empty does nothing.
    Ref<DynamicMissionScreen> self(this);
    auto call = [self](void (DynamicMissionScreen::*fn)()) {
        return [self, fn] {
            if (DynamicMissionScreen* screen = self.get()) (screen->*fn)();
        };
    };
    if (Button* close = btn_Close.get()) close->onClick().addListener(call(&DynamicMissionScreen::OnClose));
    if (Button* getIt = btn_GetIt.get()) getIt->onClick().addListener(call(&DynamicMissionScreen::OnGetIt));
    if (Image* picture = img_Game.get())
        if (Button* pictureButton = picture->gameObject().getComponent<Button>())
            pictureButton->onClick().addListener(call(&DynamicMissionScreen::OnGetIt));
    canvasGroup = gameObject().getComponent<CanvasGroup>();
    // Without the group the downloads still run, but OpenScreen and OnClose change nothing and
    // isShown() stays false.
    if (!canvasGroup)
        Log::warning("DynamicMissionScreen: no CanvasGroup on '", gameObject().name(), "'; it cannot show");
}

void DynamicMissionScreen::start() {
    if (!link.empty()) startRoutine("DownloadData", DownloadData(link));
}

// The address is taken by value so that it lives in the coroutine's own frame and does not depend
// on the caller's string.
Routine DynamicMissionScreen::DownloadData(std::string url) {
    WebRequest request = WebRequest::get(std::move(url));
    co_await request.send();
    if (!request.succeeded()) co_return; // no feed: nothing to show, nothing to say
    std::optional<std::vector<MissionStats>> data = readMissionFeed(request.text());
    if (data) ArrangeData(std::move(*data));
}

void DynamicMissionScreen::ArrangeData(std::vector<MissionStats> data) {
    Log::info("DynamicMissionScreen: ", data.size(), data.size() == 1 ? " game" : " games", " in the feed");
    const std::size_t count = data.size();
    org_MissionStats.assign(count, std::nullopt);
    for (MissionStats& record : data) {
        // With three records, index 2 lands in the last slot, while 3 and -1 are dropped.
        if (record.index < 0 || static_cast<std::size_t>(record.index) >= count) continue;
        org_MissionStats[static_cast<std::size_t>(record.index)] = std::move(record);
    }
    // This game never promotes itself: slot 0 being us promotes slot 1 instead.
    const bool firstIsThisGame =
        count > 0 && org_MissionStats[0] && org_MissionStats[0]->bundle_id == Application::identifier();
    const std::size_t chosen = firstIsThisGame ? 1 : 0;
    // A feed holding only this game has count 1 and chosen 1, so nothing is promoted. An empty
    // slot 0 also ends here; slot 1 is not tried in its place.
    if (chosen >= count || !org_MissionStats[chosen]) return;
    PopulateData(*org_MissionStats[chosen]);
}

void DynamicMissionScreen::PopulateData(MissionStats stats) {
    currentStats = std::move(stats);
    // The address must come from currentStats, because stats was moved from on the line above.
    startRoutine("DownloadSprite", DownloadSprite(thumbnailAddress(currentStats.thumbnail_id)));
    if (Text* name = txt_Name.get()) name->setText(currentStats.name);
}

Routine DynamicMissionScreen::DownloadSprite(std::string url) {
    WebRequest request = WebRequest::getTexture(std::move(url));
    co_await request.send();
    if (!request.succeeded()) {
        Log::warning("WWW Error: ", request.error());
        co_return;
    }
    // The button is enabled only past the failure check, so a failed picture leaves it as the
    // builder set it.
    if (Button* getIt = btn_GetIt.get()) getIt->setInteractable(true);
    const std::shared_ptr<Texture>& texture = request.texture();
    const Rect whole{glm::vec2(0.f), glm::vec2(float(texture->width()), float(texture->height()))};
    if (Image* picture = img_Game.get()) picture->setSprite(Sprite::create(texture, whole, glm::vec2(0.f)));
    OpenScreen();
    Log::info("DynamicMissionScreen: showing '", currentStats.name, "'");
}

void DynamicMissionScreen::OpenScreen() {
    if (CanvasGroup* group = canvasGroup.get()) {
        group->setBlocksRaycasts(true);
        group->setAlpha(1.f);
    }
}

void DynamicMissionScreen::OnClose() {
    if (CanvasGroup* group = canvasGroup.get()) {
        group->setBlocksRaycasts(false);
        group->setAlpha(0.f);
    }
}

void DynamicMissionScreen::OnGetIt() {
    // Hiding the overlay leaves currentStats alone, so the link is still there for the next line.
    OnClose();
    Application::openAddress(currentStats.game_link);
}

std::string DynamicMissionScreen::thumbnailAddress(std::string_view thumbnailId) const {
    return thumbnailBase + WebAddress::escapePathSegment(thumbnailId) + "?dl=1";
}

bool DynamicMissionScreen::isShown() const {
    const CanvasGroup* group = canvasGroup.get();
    return group && group->alpha() >= 1.f && group->blocksRaycasts();
}

} // namespace strike
