#pragma once
// What feed-server serves: the feed's text and the thumbnails by file id.

#include <map>
#include <string>

namespace feedserver {

struct FeedFiles {
    std::string feed;                              // served as /feed.json
    std::map<std::string, std::string> thumbnails; // file id -> bytes, served as /s/<id>
};

// A feed of three games (the first of them this game, so the overlay promotes the second) with
// a generated PNG thumbnail each.
FeedFiles demoFeed();

// DIR/feed.json and every regular file in DIR/s/ (by file name). False, with the reason in
// `error`, when the folder cannot be read.
bool readFeedFolder(const std::string& dir, FeedFiles& out, std::string& error);

} // namespace feedserver
