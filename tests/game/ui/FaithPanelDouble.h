#pragma once

#include <functional>

#include "game/ui/seams/FaithPanelSeam.h"

namespace Quenbrook::Testing {

// A faith panel that is open while *open is true and records where it was asked to open.
struct FlagFaithPanel : IFaithPanel {
    explicit FlagFaithPanel(const bool* open, std::function<void(Node&, int)> onShow = nullptr)
        : m_open(open), m_onShow(std::move(onShow)) {}
    bool InFaithPanel() const override { return m_open && *m_open; }
    void ShowFaithPanel(Node& layer, int page) override {
        if (m_onShow) {
            m_onShow(layer, page);
        }
    }

private:
    const bool* m_open;
    std::function<void(Node&, int)> m_onShow;
};

} // namespace Quenbrook::Testing
