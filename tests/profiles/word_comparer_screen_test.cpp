/*
 * Wires two input fields and a result text to a word comparison and checks the percentage written
 * when an edit ends.
 */
#include "profiles/word_comparer_test.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

class WordComparerScreenTest : public EngineTest {};

TEST_F(WordComparerScreenTest, EveryEditShowsTheProximityInPercent) {
    engine::Scene& scene = GetScene();
    auto* screen = scene.CreateObject("screen")->AddComponent<WordComparerTest>();
    screen->input1 = scene.CreateObject("a")->AddComponent<engine::InputField>();
    screen->input2 = scene.CreateObject("b")->AddComponent<engine::InputField>();
    screen->resultText = scene.CreateObject("r")->AddComponent<engine::Text>();
    for (auto* field : {screen->input1.Get(), screen->input2.Get()}) {
        field->onEndEdit.AddListener(
            [screen](const std::string&) { screen->CALLBACK_EVENT_OnWordEdit(); });
    }
    screen->input1->SetText("MARTHA");
    screen->input2->SetText("MARHTA");
    // MARTHA and MARHTA share six letters with one transposition, so Jaro gives 0.9444; the common
    // three-letter prefix lifts Jaro-Winkler to 0.9444 + 0.3 * 0.0556 = 0.9611.
    screen->input2->onEndEdit.Invoke("MARHTA");
    EXPECT_EQ(screen->resultText->GetText(), "96.11%");
}

}  // namespace
