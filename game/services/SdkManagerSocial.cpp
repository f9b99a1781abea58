// The services facade's social login: the link between a social account and a backend player,
// and the take-over of a saved game from another device.
#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/services/SdkManager.h"
#include "game/services/backend/HttpBackendService.h"

namespace Quenbrook {

namespace {

constexpr const char* kUsers = "uc_users";

std::optional<nlohmann::json> ObjectOf(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    nlohmann::json value = nlohmann::json::parse(*text, nullptr, false);
    if (!value.is_object()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string SdkManager::AppId() const {
    std::string id = m_engine.GetPlatform().Device().packageId;
    std::replace(id.begin(), id.end(), '.', '_');
    return id;
}

bool SdkManager::FBIsLoggedIn() const {
    return m_services->Social().IsLoggedIn();
}

void SdkManager::FBLogout() {
    m_services->Social().LogOut();
}

void SdkManager::FBLogin(std::function<void(int code)> onSucceed, std::function<void()> onFailed) {
    m_services->Social().LogInWithReadPermissions(
        {"public_profile", "gaming_profile", "gaming_user_picture", "email"},
        [this, onSucceed = std::move(onSucceed),
         onFailed = std::move(onFailed)](const SocialLoginResult& result) {
            if (!result.answered) {
                Log::Write("[SdkManager FBLogin] Null Response");
                if (onFailed) {
                    onFailed();
                }
                return;
            }
            Log::Format("[SdkManager FBLogin] {}", result.raw);
            if (result.loggedIn) {
                CheckLoginUserId(result.userId, onSucceed);
            } else if (onFailed) {
                onFailed();
            }
        });
}

void SdkManager::CheckLoginUserId(const std::string& userId, std::function<void(int code)> onLoginSucceed) {
    ISettingsStore& store = m_engine.Store();
    store.SetString(KEY_THIRD_ID, userId);
    store.Save();
    auto answer = [onLoginSucceed = std::move(onLoginSucceed)](int code) {
        if (onLoginSucceed) {
            onLoginSucceed(code);
        }
    };
    if (!m_bIsFirebaseInited || !m_bFirebaseDbEnabled || m_uid.empty() || userId.empty()) {
        answer(0);
        return;
    }
    if (!HttpBackendService::IsValidSegment(userId)) {
        Log::Format("[SdkManager] the social user id '{}' is not a database key; no link is checked", userId);
        return;
    }
    const DatabasePath link = {"uc_ids", "fbId", AppId(), userId};
    m_services->Backend().GetValue(link, [this, link, answer](const BackendReply& reply) {
        if (!reply.ok) {
            return;
        }
        int code = 0;
        if (reply.value.is_null()) {
            m_services->Backend().SetValue(link, {{"afid", ""}, {"uid", m_uid}}, nullptr);
            code = 1;
        } else if (reply.value.is_object() && reply.value.contains("uid") && reply.value["uid"].is_string()) {
            const std::string linked = reply.value["uid"].get<std::string>();
            if (linked != m_uid) {
                m_tmpOldUid = linked;
                code = 2;
            }
        } else {
            Log::Format("[SdkManager] the link record of '{}' is not a link; nothing is linked", link.back());
            return;
        }
        if (code != 2) {
            // The record is this player's now: it gets every value made before the login.
            SaveAllPlayerData();
        }
        answer(code);
    });
}

void SdkManager::FBLoadGameData(int mode, std::function<void()> onLoadComplete,
                                std::function<void()> onFailed) {
    ChangeGamePlayerData(mode, m_services->Social().AccessTokenUserId(), std::move(onLoadComplete),
                         std::move(onFailed));
}

void SdkManager::ChangeGamePlayerData(int mode, const std::string& userId,
                                      std::function<void()> onLoadComplete, std::function<void()> onFailed) {
    auto done = [onLoadComplete = std::move(onLoadComplete)] {
        if (onLoadComplete) {
            onLoadComplete();
        }
    };
    auto failed = [onFailed = std::move(onFailed)] {
        if (onFailed) {
            onFailed();
        }
    };
    if (!m_bIsFirebaseInited || !m_bFirebaseDbEnabled) {
        done();
        return;
    }
    if (mode != 1) {
        // The game on this device stays: the record gets all of it.
        Relink(
            userId,
            [this, done] {
                SaveAllPlayerData();
                done();
            },
            failed);
        return;
    }
    if (m_tmpOldUid.empty()) {
        done();
        return;
    }
    IBackendService& backend = m_services->Backend();
    backend.GetValue({kUsers, m_tmpOldUid}, [this, userId, done, failed](const BackendReply& reply) {
        if (!reply.ok || !(reply.value.is_object() || reply.value.is_null())) {
            failed();
            return;
        }
        if (reply.value.is_null()) {
            done();
            return;
        }
        nlohmann::json copy = nlohmann::json::object();
        for (const auto& [key, value] : reply.value.items()) {
            if (key != "token" && key != "afid") {
                copy[key] = value;
            }
        }
        if (copy.empty()) {
            Relink(userId, done, failed);
            return;
        }
        m_services->Backend().UpdateChildren({kUsers, m_uid}, copy,
                                             [this, userId, done, failed](const BackendReply& written) {
                                                 if (!written.ok) {
                                                     failed();
                                                     return;
                                                 }
                                                 Relink(userId, done, failed);
                                             });
    });
}

void SdkManager::Relink(const std::string& userId, std::function<void()> done,
                        std::function<void()> onFailed) {
    if (!HttpBackendService::IsValidSegment(userId)) {
        Log::Format("[SdkManager] the social user id '{}' is not a database key; nothing is relinked",
                    userId);
        onFailed();
        return;
    }
    IBackendService& backend = m_services->Backend();
    backend.SetValue(
        {"uc_ids", "fbId", AppId(), userId, "uid"}, m_uid,
        [this, done = std::move(done), onFailed = std::move(onFailed)](const BackendReply& reply) {
            if (!reply.ok) {
                onFailed();
                return;
            }
            // The other player's record was handed over with the link: it goes.
            if (!m_tmpOldUid.empty()) {
                m_services->Backend().RemoveValue({kUsers, m_tmpOldUid}, nullptr);
            }
            m_tmpOldUid.clear();
            done();
        });
}

void SdkManager::FBGetMyInfo(std::function<void(std::optional<nlohmann::json>)> onGotMyInfo) {
    if (!FBIsLoggedIn()) {
        return;
    }
    m_services->Social().GraphGet("me?fields=id,name,picture", [onGotMyInfo = std::move(onGotMyInfo)](
                                                                   const std::optional<std::string>& json) {
        if (onGotMyInfo) {
            onGotMyInfo(ObjectOf(json));
        }
    });
}

void SdkManager::FBGetFriendInGame(std::function<void(std::optional<nlohmann::json>)> onGot) {
    if (!FBIsLoggedIn()) {
        return;
    }
    m_services->Social().GraphGet("me/friends?fields=id,name,picture",
                                  [onGot = std::move(onGot)](const std::optional<std::string>& json) {
                                      if (onGot) {
                                          onGot(ObjectOf(json));
                                      }
                                  });
}

} // namespace Quenbrook
