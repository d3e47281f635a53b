#pragma once
// A dialogue box that types out a list of lines one after another. A tap while
// a line types shows it whole; a tap on a finished line, or maxTimeWait game
// seconds without one, moves to the next. The box's object is active only
// during a conversation. Typing and the automatic advance use game time, so
// they halt while the game is paused.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace clackrun {

class Speech final : public Component {
public:
    static void Describe(Type<Speech>& type);

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

    // Activates the box and types the first line; an empty list finishes at once.
    void StartConversation(std::vector<std::string> contents, std::function<void()> finish);
    void NextSpeech();
    void OnClick();
    void FinishConversation();

    // The first `visible` characters of rich text, with every tag before the cut
    // kept (a label reads an unclosed tag to the end of the text).
    static std::string RevealRichText(std::string_view text, size_t visible);
    // Characters a label shows for rich text: tags do not count.
    static size_t VisibleLength(std::string_view text);
    // Length in 16-bit text units, as typing time is measured.
    static size_t Utf16Length(std::string_view text);

    Ref<Button> mainButton;
    Ref<Text> speechText;
    float timeDoText = 0.03f;  // game seconds a character
    float maxTimeWait = 1;     // game seconds a finished line stays
    std::vector<std::string> conversationContents;
    int conversationIndex = 0;
    std::function<void()> onFinishConversation;
    Tween textingTween;
    bool isTexting = false;
    float timeFinish = 0;  // game time the current line finished typing

private:
    // The current line with "_" read as a line break.
    std::string CurrentLine() const;

    Event<>::Id clickListener_ = 0;
};

}  // namespace clackrun
