/*
 * Checks the order in which FakeProfilesManager hands out profiles and how gender and ID select
 * the name and portrait address. Each call to GetRandomProfile uses the current index as the ID
 * and then advances it by a random step, so the tests follow the index between calls.
 */
#include <gtest/gtest.h>

#include "profiles/bot_names.h"
#include "profiles/fake_profiles_manager.h"
#include "support/engine_fixture.h"

namespace {

class ProfileSequenceTest : public EngineTest {
protected:
    void SetUp() override {
        BotNames::Load(std::string(HOOPDROP_ASSETS_DIR) + "/bot_names.txt");
        manager_ = GetScene().CreateObject("profiles")->AddComponent<FakeProfilesManager>();
    }
    FakeProfilesManager* manager_ = nullptr;
};

TEST_F(ProfileSequenceTest, WithoutInitTheFirstProfileHasIdZeroAndItsGendersName) {
    EXPECT_EQ(FakeProfilesManager::Instance.Get(), manager_);
    std::shared_ptr<PlayerProfile> profile = manager_->GetRandomProfile();
    EXPECT_EQ(profile->ID, 0);
    // The gender is random, so either name is accepted.
    EXPECT_EQ(profile->pseudo, profile->gender == 0 ? "Player" : "Skull Crusher");
    EXPECT_FALSE(profile->image);
}

TEST_F(ProfileSequenceTest, IdsClimbOneToFourApartAndWrapAtOneHundred) {
    manager_->Init();
    int previous = manager_->GetProfileIndex();
    EXPECT_GE(previous, 1);
    EXPECT_LE(previous, 99);
    bool wrapped = false;
    // Each step is at least 1, so 300 of them are certain to pass 100.
    for (int i = 0; i < 300; ++i) {
        std::shared_ptr<PlayerProfile> profile = manager_->GetRandomProfile();
        ASSERT_EQ(profile->ID, previous);
        ASSERT_TRUE(profile->gender == 0 || profile->gender == 1);
        EXPECT_EQ(profile->pseudo, BotNames::GetName(profile->ID + 100 * profile->gender));
        int next = manager_->GetProfileIndex();
        // Adding 100 keeps the difference positive across a wrap: from 98 to 1 it is (1 - 98 +
        // 100) % 100 = 3.
        int step = (next - previous + 100) % 100;
        EXPECT_GE(step, 1);
        EXPECT_LE(step, 4);
        if (next < previous) {
            wrapped = true;
            // The furthest wrap is 99 + 4 = 103, which becomes 3.
            EXPECT_LE(next, 3);
        }
        previous = next;
    }
    EXPECT_TRUE(wrapped);
}

TEST_F(ProfileSequenceTest, PortraitAddressesFollowGenderAndId) {
    PlayerProfile woman;
    woman.ID = 7;
    // Without a base address the URL is empty.
    EXPECT_EQ(manager_->PortraitUrl(woman), "");
    // The trailing slash must not be doubled in the result.
    manager_->editorReferences.portraitBaseAddress = "https://portraits.test/";
    EXPECT_EQ(manager_->PortraitUrl(woman), "https://portraits.test/api/portraits/med/women/7.jpg");
    PlayerProfile man;
    man.ID = 42;
    man.gender = 1;
    EXPECT_EQ(manager_->PortraitUrl(man), "https://portraits.test/api/portraits/med/men/42.jpg");
}

}  // namespace
