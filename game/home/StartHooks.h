#pragma once

#include <functional>
#include <string>
#include <utility>

namespace Quenbrook {

class Node;

// Where the lucky wheel stands today.
enum class WheelState { Free, Video, Over };

// What the home screen asks of the features around it that are not plain buttons (features that
// own a button register an IHomeFeature with the game's Features instead). Each one is wired by
// the feature that owns it; an empty one means the feature is not in the game yet, and the home
// screen then keeps its button hidden and skips its step, so nothing on screen is ever a dead button.
struct StartHooks {
    // --- head-up display
    std::function<void()> GameHeadInit;
    std::function<void()> GameHeadShow;
    std::function<void()> GameHeadHide;

    // --- ads
    std::function<bool()> CanPlayBanner;
    std::function<void()> ShowBanner;

    // --- social network and cloud identity
    std::function<bool()> FBIsLoggedIn;
    // Logs in; onLinked hears the link result (0 already linked here, 1 newly linked, 2 linked
    // to another saved player). Failures call nothing.
    std::function<void(std::function<void(int code)> onLinked)> FBLogin;
    // firstLogin: the first-login form; otherwise the overwrite form.
    std::function<void(bool firstLogin)> ShowFacebookDialog;
    std::function<void(bool bound)> SetFaithBindFacebook;

    // --- general dialogs
    // A single reward: source name, goods id, amount.
    std::function<void(const std::string& source, int goodsId, int goodsNum)> ShowRewardDialog;
    std::function<void(const std::string& text)> ShowTipsDialog;
    // The all-levels-cleared dialog; the home scene's own one when empty.
    std::function<void()> ShowNoLevelDialog;
    std::function<void()> LoadSpreader;
    std::function<void()> ShowMoreGames;
    // Returns the update state: 0 none, 1 optional, 2 forced.
    std::function<int()> AppUpdateStatus;
    std::function<void(bool forced)> ShowUpdateDialog;

    // --- profile
    // Avatar picture and nickname of the player.
    std::function<std::pair<std::string, std::string>()> AvatarInfo;
    std::function<void()> ShowProfile;

    // --- challenge
    // Whether a challenge round has just sent the player home; reading it clears it.
    std::function<bool()> TakeChallengeToStart;
    std::function<void(bool returning)> ShowChallenge;

    // --- daily loops
    // The daily check-in's start routine (it hands over to the task engine itself).
    std::function<void()> DailyCheckInStart;
    std::function<WheelState()> GetWheelState;
    std::function<void(WheelState)> SetWheelState;
    std::function<void(WheelState)> ShowLuckyWheel;
    // Asks for the wheel's rewarded video; onReward runs once when it is earned. False when no
    // video could start.
    std::function<bool(std::function<void()> onReward)> ShowWheelVideo;
};

} // namespace Quenbrook
