/*
 * Types conversations into a speech box at a fixed 0.1 s a character and checks both ways through
 * them: waiting for the box to move on and tapping. A tap during typing completes the line, and a
 * tap on a complete line goes to the next or, after the last, closes the box. The final test needs
 * no scene and checks the helpers that cut rich text and measure its length.
 */
#include "library/gui/Speech.h"

#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace clackrun::testing {
namespace {

class SpeechTest : public GuiTest {
protected:
    // A box of 0.1 s a character, with its tap area and label.
    Speech& MakeBox() {
        SceneObject& root = SceneObject::Create("Speech");
        EnsureRect(root);
        root.AddComponent<Image>();
        button = &root.AddComponent<Button>();
        SceneObject& label = SceneObject::Create("Text", &root.GetTransform());
        text = &label.AddComponent<Text>();
        Speech& speech = root.AddComponent<Speech>();
        speech.mainButton = button;
        speech.speechText = text;
        speech.timeDoText = 0.1f;
        Step();  // the box listens to its button from its first frame
        return speech;
    }
    // Filled in by MakeBox and owned by the scene, like the label below.
    Button* button = nullptr;
    Text* text = nullptr;
};

TEST_F(SpeechTest, TypesEachLineThenMovesOnByItselfAndFinishes) {
    Speech& speech = MakeBox();
    int finished = 0;
    // The underscore stands for a line break and counts as a character, so "a_b" needs 3 × 0.1 =
    // 0.3 s.
    speech.StartConversation({"a_b", "cd"}, [&] { ++finished; });
    EXPECT_TRUE(speech.isTexting);
    EXPECT_EQ(text->GetText(), "");
    RunFor(0.2f);
    EXPECT_TRUE(speech.isTexting);  // three characters take 0.3 s, the break included
    RunFor(0.15f);
    EXPECT_FALSE(speech.isTexting);
    EXPECT_EQ(text->GetText(), "a\nb");
    // About 1.25 s in all, some 0.95 s after the typing ended, which is still inside the wait.
    RunFor(0.9f);
    EXPECT_EQ(speech.conversationIndex, 0);  // a finished line stays maxTimeWait
    RunFor(0.2f);
    EXPECT_EQ(speech.conversationIndex, 1);
    // The second line types for 0.2 s and then waits as the first did. With no third line, the
    // conversation ends and the box hides.
    RunFor(0.3f + 1.1f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(speech.Owner().ActiveSelf());
}

TEST_F(SpeechTest, ATapShowsTheWholeLineAndTheNextTapMovesOn) {
    Speech& speech = MakeBox();
    speech.StartConversation({"<b>hello</b>", "next"}, nullptr);
    // Enough for about two letters of "hello", so the tap below lands in the middle of the typing.
    RunFor(0.25f);
    EXPECT_EQ(text->GetText().substr(0, 3), "<b>");  // tags come whole, never cut
    button->Press();
    EXPECT_FALSE(speech.isTexting);
    EXPECT_EQ(text->GetText(), "<b>hello</b>");
    RunFor(0.5f);
    EXPECT_EQ(text->GetText(), "<b>hello</b>");  // the cancelled typing does not come back
    button->Press();
    EXPECT_EQ(speech.conversationIndex, 1);
    EXPECT_TRUE(speech.isTexting);
    // Has the same effect as a press: the first call completes "next", the second closes the box
    // as no line is left.
    speech.OnClick();
    EXPECT_EQ(text->GetText(), "next");
    speech.OnClick();
    EXPECT_FALSE(speech.Owner().ActiveSelf());
}

TEST_F(SpeechTest, AnEmptyConversationFinishesAtOnce) {
    Speech& speech = MakeBox();
    int finished = 0;
    speech.StartConversation({}, [&] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(speech.Owner().ActiveSelf());
}

TEST(SpeechText, RevealKeepsTagsAndCountsCharacters) {
    // The visible field counts characters outside tags.
    struct Case {
        const char* text;
        size_t visible;
        const char* shown;
    };
    // Cut after "a", the colour tag stays open and no closing tag is made up; cut after "b", the
    // closing tag that follows directly comes along. A count past the end, as 9 for two letters,
    // gives the whole text, and an emoji counts as one character.
    const Case cases[] = {
        {"abc", 0, ""},
        {"abc", 2, "ab"},
        {"<color=#FF0000>ab</color>c", 1, "<color=#FF0000>a"},
        {"<color=#FF0000>ab</color>c", 2, "<color=#FF0000>ab</color>"},
        {"a<b>b</b>", 9, "a<b>b</b>"},
        {"é👆x", 2, "é👆"},
    };
    for (const Case& c : cases) EXPECT_EQ(Speech::RevealRichText(c.text, c.visible), c.shown) << c.text;
    EXPECT_EQ(Speech::VisibleLength("<b>ab</b>"), 2u);
    // The emoji takes a surrogate pair, so the length is 1 + 2 = 3 although just two characters
    // are shown.
    EXPECT_EQ(Speech::Utf16Length("a👆"), 3u);  // typing time counts 16-bit units
}

}  // namespace
}  // namespace clackrun::testing
