#pragma once

#include "game/ui/base/DialogBase.h"

namespace Quenbrook {

class Button;
class LoadingDialog;
class Node;

// The social login's dialog, in two forms: the first-login invitation ("FirstLogin": log in for
// the diamonds, or close) and the question after logging in on a second device ("Overwrite": take
// the saved game of the social account, or keep the one on this device).
class FacebookDialog : public DialogBase {
public:
    struct Parts {
        Node* FirstLogin = nullptr;
        Button* BtLogin = nullptr;
        Button* BtClose = nullptr;
        Node* Overwrite = nullptr;
        Button* BtYes = nullptr;
        Button* BtNo = nullptr;
        // The spinner over everything while the take-over runs.
        LoadingDialog* Loading = nullptr;
    };
    void SetParts(const Parts& parts);

    void Show(bool bFirst);
    void OnClickBtLogin();
    void OnClickBtClose();
    void OnClickBtYes();
    void OnClickBtNo();
    // The back key closes the invitation and answers "no" to the question only when no answer is
    // on its way.
    void OnBack() override;

private:
    // A request of the take-over failed: nothing changed, and the question stays for another try.
    void OnTakeOverFailed();
    void Restore();
    // While an answer is on its way, both answers wait.
    void SetAnswering(bool answering);

    Parts m_parts;
    // An answer to the question is on its way to the backend.
    bool m_bBusy = false;
};

} // namespace Quenbrook
