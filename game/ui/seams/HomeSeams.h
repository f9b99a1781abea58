#pragma once

#include <functional>
#include <string>
#include <utility>

namespace Quenbrook {

// Where the lucky wheel stands today.
enum class WheelState { Free, Video, Over };

// The features the home screen meets beyond plain buttons. Each is registered with the game's
// Features by the subsystem that owns it; while one is missing, the home screen keeps its button
// hidden and skips its step, so nothing on screen is ever a dead button.

// The challenge mode: its button and the lobby a finished round comes back to.
class IHomeChallenge {
public:
    virtual ~IHomeChallenge() = default;
    // Whether a challenge round has just sent the player home; reading it clears it.
    virtual bool TakeChallengeToStart() = 0;
    virtual void ShowChallenge(bool returning) = 0;
};

class ILuckyWheel {
public:
    virtual ~ILuckyWheel() = default;
    virtual WheelState GetWheelState() const = 0;
    virtual void SetWheelState(WheelState state) = 0;
    virtual void ShowLuckyWheel(WheelState state) = 0;
    // Asks for the wheel's rewarded video; onReward runs once when it is earned. False when no
    // video could start.
    virtual bool ShowWheelVideo(std::function<void()> onReward) = 0;
};

// The player's name and face on the avatar button, and the profile it opens.
class IPlayerProfile {
public:
    virtual ~IPlayerProfile() = default;
    // Avatar picture and nickname.
    virtual std::pair<std::string, std::string> AvatarInfo() const = 0;
    virtual void ShowProfile() = 0;
};

// The social network login behind the Facebook button.
class ISocialLogin {
public:
    virtual ~ISocialLogin() = default;
    virtual bool FBIsLoggedIn() const = 0;
    // Logs in; onLinked hears the link result (0 already linked here, 1 newly linked, 2 linked to
    // another saved player). Failures call nothing.
    virtual void FBLogin(std::function<void(int code)> onLinked) = 0;
    virtual void FBLogout() = 0;
    // firstLogin: the first-login form; otherwise the overwrite form.
    virtual void ShowFacebookDialog(bool firstLogin) = 0;
    // What a login from the social dialog or the settings leads to: the overwrite question for
    // code 2, else the login's diamonds or the tip that they were had; the login's faith task.
    virtual void WhenFBLogin(int code) = 0;
    // The login's faith task: a bound login is handed on to the faith progression
    // (RegisteredDailyFaith()->BindFacebook(), Features.h), which pays it once.
    virtual void SetFaithBindFacebook(bool bound) = 0;
};

// The small dialogs around content and updates: the tips dialog, the cross-promotion loader and
// the app-update check.
class IHomeMessages {
public:
    virtual ~IHomeMessages() = default;
    virtual void ShowTipsDialog(const std::string& text) = 0;
    virtual void LoadSpreader() = 0;
    // 0 no update, 1 optional, 2 forced.
    virtual int AppUpdateStatus() const = 0;
    virtual void ShowUpdateDialog(bool forced) = 0;
};

// The daily check-in's start routine, run when the home screen opens. When its dialog has closed,
// or when it has nothing to show, it hands over with Features::RunAfterCheckIn.
class IDailyCheckIn {
public:
    virtual ~IDailyCheckIn() = default;
    virtual void DailyCheckInStart() = 0;
};

} // namespace Quenbrook
