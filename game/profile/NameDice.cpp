#include "game/profile/NameDice.h"

#include "engine/core/Random.h"

namespace Quenbrook {

void NameDice::Reset(Random& random) {
    m_face = random.Range(1, kFaces + 1);
}

NameDice::Roll NameDice::Next(Random& random, const std::vector<std::string>& boys,
                              const std::vector<std::string>& girls) {
    // One of the other five faces, each as likely.
    int face = random.Range(1, kFaces);
    if (face >= m_face) {
        ++face;
    }
    m_face = face;
    const std::vector<std::string>& names = m_nextIsBoy ? boys : girls;
    m_nextIsBoy = !m_nextIsBoy;
    Roll roll{face, ""};
    if (!names.empty()) {
        roll.Name = names[static_cast<size_t>(random.Range(0, static_cast<int>(names.size())))];
    }
    return roll;
}

} // namespace Quenbrook
