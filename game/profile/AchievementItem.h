#pragma once

#include <array>

#include "engine/scene/Component.h"

namespace Quenbrook {

class Image;
class Text;

// One achievement of the dialog: its badge in colour once reached, the progress bar and the
// score it needs. A tap opens its detail.
class AchievementItem : public Component {
public:
    struct Parts {
        Image* Badge = nullptr;
        Image* FillImage = nullptr;
        Text* ScoreText = nullptr;
    };
    void SetParts(const Parts& parts);

    void InitWithData(int id);
    void OnClickItem();
    int Id() const { return m_id; }

private:
    Parts m_parts;
    int m_id = 0;
};

// A row of three achievements, from a first id on.
class AchievementLine : public Component {
public:
    static constexpr int kItems = 3;
    void SetItems(const std::array<AchievementItem*, kItems>& items);
    void InitWithData(int firstId);

private:
    std::array<AchievementItem*, kItems> m_items{};
};

} // namespace Quenbrook
