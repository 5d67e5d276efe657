// The helpers that need only the host (settings, messages) find it without the
// game objects, so the host they reach must follow the current set: a set made
// current inside another takes them over and, once it ends, hands them back.
#include "core/game_objects.h"
#include "core/headless_host.h"
#include "core/host_access.h"
#include "core/host_services.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(HostAccess, FollowsTheCurrentSetAndComesBackFromANestedOne) {
    TempDir dir;
    HeadlessHost outerHost(dir.path() / "outer", {});
    HeadlessHost innerHost(dir.path() / "inner", {});
    ASSERT_FALSE(HasGame());
    {
        GameScope outer(outerHost);
        ASSERT_TRUE(HasGame());
        EXPECT_EQ(&Host(), &outerHost);
        SaveSetting("Test", "Who", "outer");
        {
            GameScope inner(innerHost);
            EXPECT_EQ(&Host(), &innerHost);
            EXPECT_EQ(&Host(), &Game().host);
            EXPECT_EQ(GetSetting("Test", "Who"), "");
            SaveSetting("Test", "Who", "inner");
            ShowMessage("inner");
        }
        ASSERT_TRUE(HasGame());
        EXPECT_EQ(&Host(), &outerHost);
        EXPECT_EQ(&Host(), &Game().host);
        EXPECT_EQ(GetSetting("Test", "Who"), "outer");
        ShowMessage("outer");
    }
    EXPECT_FALSE(HasGame());
    // With no set current the helpers answer their defaults and write nowhere.
    EXPECT_EQ(GetSetting("Test", "Who", "nobody"), "nobody");
    ShowMessage("nowhere");
    EXPECT_EQ(outerHost.messages, std::vector<std::string>{"outer"});
    EXPECT_EQ(innerHost.messages, std::vector<std::string>{"inner"});
    EXPECT_EQ(innerHost.Settings().Get("Test", "Who", ""), "inner");
}
