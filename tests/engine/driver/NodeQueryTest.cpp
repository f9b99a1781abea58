/*
 * Builds one small node tree and looks nodes up in it by slash-separated queries. The table covers
 * names left out of the path, wrong order, inactive nodes, empty parts and several nodes sharing a
 * name.
 */
#include "engine/driver/NodeQuery.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"

namespace Quenbrook {
namespace {

TEST(NodeQuery, NamesAlongThePathMatchAtAnyDepthAndTheTopmostWins) {
    SceneManager scenes;
    Node& canvas = scenes.SceneRoot().AddChild("Canvas");
    Node& label = canvas.AddChild("GameHead").AddChild("Container").AddChild("TextDiamond");
    Node& dialog = canvas.AddChild("Dialog");
    Node& close = dialog.AddChild("BackImage").AddChild("BtClose");
    Node& hidden = canvas.AddChild("Hidden");
    // Lies under a node that is switched off, so neither its bare name nor its full path may find
    // it.
    hidden.AddChild("BtClose");
    hidden.SetActive(false);
    Node& later = canvas.AddChild("Later").AddChild("BtClose");
    // Without this, "Later" would be on top as the last child added, and a bare "BtClose" would
    // find its button instead of the dialog's.
    later.Parent()->SetSortOrder(-1); // drawn first, so beneath the dialog's button

    auto roots = scenes.Roots();
    struct Case {
        const char* query;
        Node* expected;
    };
    const Case cases[] = {
        {"TextDiamond", &label},
        {"Canvas/TextDiamond", &label},
        {"GameHead/Container/TextDiamond", &label},
        {"Canvas/GameHead/Container/TextDiamond", &label},
        {"Container/GameHead/TextDiamond", nullptr}, // out of order
        {"Dialog/TextDiamond", nullptr},
        {"BtClose", &close}, // the inactive one never matches; of the rest the topmost wins
        {"Later/BtClose", &later},
        {"Hidden/BtClose", nullptr},
        {"Canvas//BtClose", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindByQuery(roots, c.query), c.expected) << c.query;
    }
    // Path gives the full chain of names from the canvas down, the longest of the queries that
    // find this node.
    EXPECT_EQ(label.Path(), "Canvas/GameHead/Container/TextDiamond");
}

} // namespace
} // namespace Quenbrook
