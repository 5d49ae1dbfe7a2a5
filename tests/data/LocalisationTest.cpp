// The language code from the device language, and today's words from the list of the
// code's language (none at all when the list is empty).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/DataManager.h"
#include "game/data/LocalizeManager.h"
#include "tests/numbers/MiniScene.h"

namespace {

// The callback stores the component through this, so the struct must stay at its address while the
// scene can load. The word lists are captured by value because the constructor's parameters are
// gone afterwards.
struct LanguageScene {
    LanguageScene(const std::string& language, std::vector<std::string> kor,
                  std::vector<std::string> eng)
        : scene(
              [this, kor, eng](platform::Engine& e) {
                  platform::Object* game = e.CreateObject("GameManager");
                  data = game->AddComponent<game::DataManager>();
                  data->wordsKor = kor;
                  data->wordsEng = eng;
                  game->AddComponent<game::LocalizeManager>();
              },
              language) {
        // data is initialised after scene, so a pointer set while scene was being constructed
        // would be overwritten with nullptr. The callback has to do its work from here.
        scene.Load();
    }
    testing_scene::MiniScene scene;
    game::DataManager* data = nullptr;
};

TEST(Localisation, TheDeviceLanguageGivesTheCode) {
    struct Case {
        const char* language;
        const char* code;
    };
    // Only Korean and English have a code of their own; other languages, even an unrecognised one,
    // give "common".
    for (const Case& c : {Case{"Korean", "kor"}, Case{"English", "eng"}, Case{"Japanese", "common"},
                          Case{"French", "common"}, Case{"Unknown(xx)", "common"}}) {
        LanguageScene s(c.language, {"k"}, {"e"});
        EXPECT_EQ(s.data->langaugeCode, c.code) << c.language;
    }
}

TEST(Localisation, TodaysWordsComeFromTheListOfTheCodesLanguage) {
    const std::vector<std::string> kor = {"가", "나", "다", "라", "마", "바", "사"};
    const std::vector<std::string> eng = {"a", "b", "c", "d", "e", "f", "g"};
    for (const char* language : {"Korean", "English", "French"}) {
        LanguageScene s(language, kor, eng);
        // French has the code "common" and is expected to use the English list. The two lists
        // share no entry, so finding the words in one of them proves which was used.
        const auto& list = std::string(language) == "Korean" ? kor : eng;
        std::string words = s.data->GetTodaysWords();
        EXPECT_NE(std::find(list.begin(), list.end(), words), list.end())
            << language << ": " << words;
        // Asks again after a frame, so words picked anew on each call or frame would be likely to
        // differ.
        s.scene.Frame();
        EXPECT_EQ(s.data->GetTodaysWords(), words) << "today's words stay for the scene";
    }
}

// The other language's list is filled in both cases, so falling back to it would show up as a
// non-empty result.
TEST(Localisation, AnEmptyListGivesNoWords) {
    LanguageScene korean("Korean", {}, {"a"});
    EXPECT_EQ(korean.data->GetTodaysWords(), "");
    LanguageScene english("English", {"가"}, {});
    EXPECT_EQ(english.data->GetTodaysWords(), "");
}

}  // namespace
