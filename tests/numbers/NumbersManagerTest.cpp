// The ten-slot store of saved sets: filling, the full store dropping its oldest set, and
// a damaged "Index" that must not index past the slots.
#include <gtest/gtest.h>

#include <string>

#include "game/numbers/NumbersManager.h"
#include "tests/numbers/MiniScene.h"

namespace {

using testing_scene::MakeLabel;

class SavedSets : public ::testing::Test {
  protected:
    // The builder only stores into saver_ and labels_ when Load runs it. Run during construction,
    // its pointers would be wiped, because both members are initialized after scene_.
    SavedSets()
        : scene_([this](platform::Engine& e) {
              saver_ = e.CreateObject("SaveButton")->AddComponent<game::NumbersManager>();
              // Pointers to the saver's own references let the loop fill them in order; labels_
              // keeps the same objects for the tests to write to.
              platform::SceneRef<platform::Object>* board[] = {
                  &saver_->FinalNumber1, &saver_->FinalNumber2, &saver_->FinalNumber3,
                  &saver_->FinalNumber4, &saver_->FinalNumber5, &saver_->FinalNumber6};
              for (int k = 0; k < 6; ++k)
                  labels_[k] = *board[k] = MakeLabel(e, "FinalNumber" + std::to_string(k + 1));
              saver_->saveSuccessMsg = e.CreateObject("SaveSuccessMsg");
          }) {}
    // Puts "n n+1 ... n+5" on the board and saves it.
    void SaveBoardFrom(int n) {
        // Needs a loaded scene, since the labels are null before that.
        for (int k = 0; k < 6; ++k)
            labels_[k]->GetComponent<platform::Text>()->text = std::to_string(n + k);
        saver_->saveNumbers();
        saver_->MsgClose();
    }
    // The text a slot should hold: SetFrom(3) gives "3 4 5 6 7 8", with no space at the end.
    static std::string SetFrom(int n) {
        std::string s = std::to_string(n);
        for (int k = 1; k < 6; ++k) s.append(" ").append(std::to_string(n + k));
        return s;
    }
    std::string Slot(int k) {
        // An unwritten slot reads as "?", which can't equal a set of numbers.
        return scene_.store().GetString(game::NumbersManager::SlotKey(k), "?");
    }
    testing_scene::MiniScene scene_;
    game::NumbersManager* saver_ = nullptr;
    platform::Object* labels_[6] = {};
};

TEST_F(SavedSets, TenSavesFillTheSlotsInOrderAndTheEleventhDropsTheOldest) {
    scene_.Load();
    for (int save = 1; save <= 9; ++save) SaveBoardFrom(save);
    // The tenth save fills slot 10 and moves nothing.
    SaveBoardFrom(10);
    EXPECT_EQ(scene_.store().GetInt("Index", -1), 10);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(Slot(k), SetFrom(k)) << "slot " << k;
    SaveBoardFrom(11);
    EXPECT_EQ(scene_.store().GetInt("Index", -1), 10);
    // Each set has moved down one slot: slot 1 now holds the set from 2, and slot 10 the one from
    // 11.
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(Slot(k), SetFrom(k + 1)) << "slot " << k;
}

TEST_F(SavedSets, ADamagedIndexIsReadWithinTheTenSlots) {
    struct Case {
        int stored;
        int slotWritten;
        int indexAfter;
    };
    // 57 is taken as a full store, so the set lands in slot 10; -3 is taken as an empty one, so it
    // lands in slot 1 and Index becomes 1.
    for (const Case& c : {Case{57, 10, 10}, Case{-3, 1, 1}}) {
        // Clearing first keeps the sets of the case before from passing for this one's.
        scene_.store().DeleteAll();
        scene_.store().SetInt("Index", c.stored);
        scene_.Load();
        SaveBoardFrom(20);
        EXPECT_EQ(Slot(c.slotWritten), SetFrom(20)) << "Index " << c.stored;
        EXPECT_EQ(scene_.store().GetInt("Index", -1), c.indexAfter) << "Index " << c.stored;
    }
}

}  // namespace
