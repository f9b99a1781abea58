#pragma once

#include "game/foundation/content/LevelItem.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quenbrook::QuestionRules {

// Every shipped question offers four answer buttons.
inline constexpr size_t kAnswersPerQuestion = 4;
// Players learn to pick the longest answer when it is right too often.
inline constexpr int kMaxRightLongestPercent = 35;
// At least one question in this many shows a picture.
inline constexpr int kQuestionsPerPicture = 8;

// The text as a player reads it for sameness: lower case, accents and punctuation gone
// (punctuation parts words), words separated by single spaces, none at the ends.
std::string NormalisedText(std::string_view text);

// Characters, not bytes: "Noé" is three.
size_t CharacterCount(std::string_view utf8);

// Why a reference is not "Libro C:V" or "Libro C:V-V" with a book of the Spanish canon,
// positive numbers and a rising verse range; nullopt when it is one.
std::optional<std::string> RefFault(std::string_view ref);

// The rules on the texts of a level list: a reference that reads, no answer inside its own
// question, no question asked twice, the right answer not the longest too often, and enough
// picture questions (unless the list shows none by design). `file` labels the faults, which are
// appended to `faults`.
void CheckQuestions(const std::string& file, const std::vector<LevelItem>& items,
                    std::vector<std::string>& faults, bool needsPictures = true);

} // namespace Quenbrook::QuestionRules
