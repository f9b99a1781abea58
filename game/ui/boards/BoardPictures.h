#pragma once

#include <string>
#include <vector>

namespace Quenbrook {

// The pictures the two boards are dressed in, one entry per theme (content/pictures/Board/).
// The background themes dress the question board, the button themes the answer buttons.
namespace BoardPictures {

inline constexpr int kBackThemeCount = 6;
inline constexpr int kButtonThemeCount = 6;

// The picture of a theme in a list of them; a stored theme past the list (content with fewer
// themes) takes the last one, and an empty list gives no picture.
const std::string& ThemeEntry(const std::vector<std::string>& list, int index);

std::vector<std::string> BackSpr();
std::vector<std::string> BackFrameSpr();
std::vector<std::string> QuesSpr();
std::vector<std::string> RightSpr();
std::vector<std::string> WrongSpr();

// What background theme 0 shows instead in the question board's variant look ("Orlam").
inline const char* const Orlam_0_BackSpr = "Board/orlam_back";
inline const char* const Orlam_0_BackFrameSpr = "Board/orlam_frame";
inline const char* const Orlam_0_BackQuesSpr = "Board/orlam_ques";
inline const char* const Orlam_0_RightSpr = "Board/orlam_badge_right";
inline const char* const Orlam_0_WrongSpr = "Board/orlam_badge_wrong";
// Stands in a question picture's place while it is fetched or when it cannot be.
inline const char* const SpriteNet = "Board/net_placeholder";
inline const char* const BigImageMarker = "Board/zoom";

std::vector<std::string> NormalSprites();
std::vector<std::string> BetweenSprites();
std::vector<std::string> LightSprites();
std::vector<std::string> RightSprites();
std::vector<std::string> WrongSprites();

// Built-in question pictures live below this folder: "LevelImages/" + the record's ImageTips.
inline const char* const LevelImagesFolder = "LevelImages/";

} // namespace BoardPictures
} // namespace Quenbrook
