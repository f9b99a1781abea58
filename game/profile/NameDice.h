#pragma once

#include <string>
#include <vector>

namespace Quenbrook {

class Random;

// The dice beside the name field: each roll shows another face than the last and offers a boy's
// name and a girl's name in turn, a boy's first.
class NameDice {
public:
    static constexpr int kFaces = 6;

    // A face for the panel's opening.
    void Reset(Random& random);
    int Face() const { return m_face; }

    struct Roll {
        int Face = 1;
        std::string Name;
    };
    // Empty name when the list to draw from is empty.
    Roll Next(Random& random, const std::vector<std::string>& boys, const std::vector<std::string>& girls);

private:
    int m_face = 1;
    bool m_nextIsBoy = true;
};

} // namespace Quenbrook
