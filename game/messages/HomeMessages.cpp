#include "game/messages/HomeMessages.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "game/messages/MessageDialogBuilders.h"
#include "game/messages/SpreadDialog.h"
#include "game/messages/TipsDialog.h"
#include "game/messages/UpdateDialog.h"
#include "game/resources/SpreaderLoader.h"
#include "game/services/SdkManager.h"
#include "game/ui/base/SceneDialog.h"
#include "game/ui/seams/Features.h"

namespace Quenbrook {

namespace {

class HomeMessages final : public IHomeMessages {
public:
    explicit HomeMessages(SpreaderLoader& spreaders) : m_spreaders(spreaders) {}

    void ShowTipsDialog(const std::string& text) override {
        if (TipsDialog* dialog = m_tips.Get()) {
            dialog->ShowTips(text);
        }
    }
    void LoadSpreader() override { m_spreaders.LoadSpreader(); }
    int AppUpdateStatus() const override { return SdkManager::instance->AppUpdateStatus(); }
    void ShowUpdateDialog(bool forced) override {
        if (UpdateDialog* dialog = m_update.Get()) {
            dialog->Show(forced);
        }
    }

private:
    SpreaderLoader& m_spreaders;
    SceneDialog<TipsDialog> m_tips{&MessagesUi::BuildTipsDialog};
    SceneDialog<UpdateDialog> m_update{&MessagesUi::BuildUpdateDialog};
};

class MoreGamesButton final : public IHomeFeature {
public:
    explicit MoreGamesButton(SpreaderLoader& spreaders) : m_spreaders(spreaders) {}

    std::string ButtonName() const override { return "BtMoreGames"; }
    // Shown whether or not an item has loaded: the home screen shows this button in turn with the
    // social login's, and the dialog says so when it has nothing to offer yet.
    void Open(Node& dialogLayer) override {
        if (!m_dialog || m_life.expired()) {
            m_dialog = &MessagesUi::BuildSpreadDialog(dialogLayer);
            m_dialog->SetSpreaders(m_spreaders);
            m_life = m_dialog->GetNode().Life();
        }
        m_dialog->ShowDialog();
    }

private:
    SpreaderLoader& m_spreaders;
    SpreadDialog* m_dialog = nullptr;
    LifeToken m_life;
};

} // namespace

void RegisterHomeMessages(Features& features, SpreaderLoader& spreaders) {
    features.SetHomeMessages(std::make_unique<HomeMessages>(spreaders));
    features.AddHomeFeature(std::make_unique<MoreGamesButton>(spreaders));
}

} // namespace Quenbrook
