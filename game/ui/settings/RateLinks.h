#pragma once

#include <string>

namespace Quenbrook {

class AssetStore;
struct DeviceInfo;

// Where the rating prompt sends a player: the store's details page for this app, or a
// feedback mail to support. Both addresses come from the shipped "RateLinks" configuration.
struct RateLinks {
    std::string SupportMail;
    // The store's details address; the package identifier is appended to it.
    std::string StoreDetailsUrl;

    static RateLinks Load(AssetStore& assets);

    std::string StoreUrl(const DeviceInfo& device) const;
    // "mailto:{support}?subject=PLAYER_FEEDBACK&body={the facts support needs}", every part
    // percent-escaped so that no configured or reported text can add fields of its own.
    std::string FeedbackMailUrl(const DeviceInfo& device, const std::string& platformName) const;

    static std::string FeedbackBody(const DeviceInfo& device, const std::string& platformName);
    static std::string Escape(const std::string& text);
    // The prompt opens web pages and mail only.
    static bool IsAllowedUrl(const std::string& url);

    static constexpr const char* kAsset = "RateLinks";
    static constexpr const char* kSubject = "PLAYER_FEEDBACK";
};

// The name the feedback mail gives for the system the game runs on.
std::string PlatformName();

} // namespace Quenbrook
