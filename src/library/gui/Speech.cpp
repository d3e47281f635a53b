/*
 * Steps through a list of lines and reveals each with a tween that runs from 0 to 1. NextSpeech is
 * the single way forward, used by the start, by taps and by the timeout in OnFrame. The isTexting
 * flag separates the two phases of a line: while it is set a tap completes the text, and once it
 * is clear the wait counts from timeFinish. Running past the last line ends the conversation.
 */
#include "Speech.h"

#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace clackrun {

void Speech::Describe(Type<Speech>& type) {
    type.Base<Component>()
        .Field("mainButton", &Speech::mainButton)
        .Field("speechText", &Speech::speechText)
        .Field("timeDoText", &Speech::timeDoText)
        .Field("maxTimeWait", &Speech::maxTimeWait)
        .Field("conversationContents", &Speech::conversationContents)
        .Field("conversationIndex", &Speech::conversationIndex)
        .Field("isTexting", &Speech::isTexting)
        .Field("timeFinish", &Speech::timeFinish)
        .Action("NextSpeech", &Speech::NextSpeech)
        .Action("OnClick", &Speech::OnClick)
        .Action("FinishConversation", &Speech::FinishConversation);
}

void Speech::OnFirstFrame() {
    if (mainButton) clickListener_ = mainButton->onClick.AddListener(*this, [this] { OnClick(); });
}

void Speech::OnDestroy() {
    if (Button* button = mainButton.Get(); button && clickListener_) button->onClick.RemoveListener(clickListener_);
    clickListener_ = 0;
    // The tween's completion callback holds a bare this, so the tween must not outlive the
    // component.
    textingTween.Kill();
}

void Speech::OnFrame() {
    if (!isTexting && Time::GameTime() > timeFinish + maxTimeWait) NextSpeech();
}

void Speech::StartConversation(std::vector<std::string> contents, std::function<void()> finish) {
    conversationContents = std::move(contents);
    // NextSpeech adds one before reading, so the first line is index 0.
    conversationIndex = -1;
    onFinishConversation = std::move(finish);
    // Must come before NextSpeech: an empty list finishes inside that call and deactivates the
    // object, which a later activation would undo.
    Owner().SetActive(true);
    NextSpeech();
}

std::string Speech::CurrentLine() const {
    // The index must be within the list; both callers check it first.
    return Strings::Replace(conversationContents[static_cast<size_t>(conversationIndex)], "_", "\n");
}

void Speech::NextSpeech() {
    ++conversationIndex;
    if (conversationIndex < 0 || static_cast<size_t>(conversationIndex) >= conversationContents.size()) {
        FinishConversation();
        return;
    }
    std::string line = CurrentLine();
    isTexting = true;
    // Stops the previous line's tween, which would otherwise go on writing its text into the
    // label.
    textingTween.Kill();
    if (speechText) speechText->SetText("");
    size_t visible = VisibleLength(line);
    // Time is measured on the whole line, tags included, while the reveal counts visible
    // characters. "<b>Hi</b>" has 9 units, so at 0.03 it takes 0.27 s to show 2 characters.
    float duration = timeDoText * static_cast<float>(Utf16Length(line));
    Ref<Text> label = speechText;
    textingTween = Tweens::Float(0, 1, duration,
                                 [label, line, visible](float t) {
                                     if (!label) return;
                                     // Rounds down, so a character appears when its share of the
                                     // time is complete: with 2 visible, the first comes at t =
                                     // 0.5.
                                     auto shown = static_cast<size_t>(t * static_cast<float>(visible));
                                     label->SetText(RevealRichText(line, t >= 1 ? visible : shown));
                                 })
                       .SetEase(Ease::Linear)
                       .SetTarget(*this)
                       .OnComplete([this] {
                           isTexting = false;
                           timeFinish = Time::GameTime();
                       });
}

void Speech::OnClick() {
    if (!isTexting) {
        NextSpeech();
        return;
    }
    // Sets the same two fields as the tween's completion, so the automatic advance counts from
    // this tap.
    timeFinish = Time::GameTime();
    isTexting = false;
    textingTween.Kill();
    if (speechText && conversationIndex >= 0 && static_cast<size_t>(conversationIndex) < conversationContents.size())
        speechText->SetText(CurrentLine());
}

void Speech::FinishConversation() {
    if (onFinishConversation) onFinishConversation();
    Owner().SetActive(false);
}

namespace {

// The end of a tag starting at i, or npos when '<' starts none.
size_t TagEnd(std::string_view text, size_t i) {
    if (text[i] != '<') return std::string_view::npos;
    // Gives the position of '>' itself, so callers go on at end + 1. A '<' with no '>' after it
    // gives npos and is shown as an ordinary character, but "a < b > c" is read as holding a tag.
    return text.find('>', i);
}

}  // namespace

std::string Speech::RevealRichText(std::string_view text, size_t visible) {
    std::string out;
    size_t shown = 0;
    for (size_t i = 0; i < text.size();) {
        if (size_t end = TagEnd(text, i); end != std::string_view::npos) {
            out.append(text.substr(i, end + 1 - i));
            i = end + 1;
            continue;
        }
        // Checked after tags, so tags that directly follow the last visible character are still
        // copied. For "<b>Hi</b>", 1 gives "<b>H" and 2 gives the whole text.
        if (shown == visible) break;
        size_t start = i;
        // Moves i past a whole code point, so a character of several bytes is never cut.
        Strings::NextCodePoint(text, i);
        out.append(text.substr(start, i - start));
        ++shown;
    }
    return out;
}

size_t Speech::VisibleLength(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size();) {
        // Must skip tags just as RevealRichText does, or the typing would end early or late.
        if (size_t end = TagEnd(text, i); end != std::string_view::npos) {
            i = end + 1;
            continue;
        }
        Strings::NextCodePoint(text, i);
        ++count;
    }
    return count;
}

size_t Speech::Utf16Length(std::string_view text) {
    size_t units = 0;
    // Code points from 0x10000 up take two UTF-16 units, as most emoji do; the rest take one.
    for (size_t i = 0; i < text.size();) units += Strings::NextCodePoint(text, i) >= 0x10000 ? 2 : 1;
    return units;
}

}  // namespace clackrun
