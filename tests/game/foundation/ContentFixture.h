#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace Quenbrook::ContentFixture {

// A valid one-chapter list: 4 levels of 3 questions, ids 0..11 in play order, four answers
// each with a wrong one the longest; questions 1 and 7 show the picture "arca".
inline nlohmann::json ValidLevelList() {
    nlohmann::json list = nlohmann::json::array();
    int id = 0;
    for (int level = 1; level <= 4; ++level) {
        for (int order = 1; order <= 3; ++order) {
            list.push_back({{"ID", id},
                            {"Chapter", 1},
                            {"Level", level},
                            {"Order", order},
                            {"Tips", "Pregunta " + std::to_string(id)},
                            {"Answer", {"Sí " + std::to_string(id), "No", "Quizá", "Tal vez"}},
                            {"Diamond", 2},
                            {"ImageTips", id == 1 || id == 7 ? "arca" : ""},
                            {"Ref", "Génesis 6:14"}});
            ++id;
        }
    }
    return {{"LevelList", list}};
}

inline nlohmann::json Bundle(int id, int type, const std::string& name, const std::string& logo,
                             const std::string& levels) {
    return {{"ID", id},
            {"CountryType", type},
            {"EnglishName", name},
            {"LOGOImage", logo},
            {"LevelWordData", levels},
            {"AllImage", nlohmann::json::array()},
            {"GuideEnabled", true},
            {"ChallengeEnbled", false},
            {"ChallengeConfigData", ""},
            {"NamesData", ""},
            {"InfiniteEnabled", false},
            {"InfiniteConfigData", ""}};
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The daily tasks' files as they ship, so a folder made for another check is complete; their
// rules have their own tests.
inline void CopyShippedTaskConfigs(const std::filesystem::path& contentDir) {
    std::filesystem::create_directories(contentDir / "config");
    for (const char* name : {"TaskConfig.json", "TaskGiftConfig.json"}) {
        std::filesystem::copy_file(std::filesystem::path(QUEN_SOURCE_DIR) / "content/config" / name,
                                   contentDir / "config" / name);
    }
}

// A fresh folder below the system temp folder, removed with the object.
struct TempDir {
    std::filesystem::path path;

    explicit TempDir(const std::string& tag) {
        path =
            std::filesystem::temp_directory_path() / ("quen-" + tag + "-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

} // namespace Quenbrook::ContentFixture
