#pragma once
// The star-rating popup. A choice lights the stars up to it and closes the
// popup timeDelayClose real seconds later, sending a player who gave minStar or
// more to the store page first.
#include <vector>

#include "engine/ui/Image.h"
#include "library/gui/BasePopupGUI.h"

namespace clackrun {

class RateStar final : public Component {
public:
    static void Describe(Type<RateStar>& type);

    void OnCreate() override;
    void Click() { OnSelect.Raise(star); }
    // Sets the image and sizes it to the sprite.
    void SetSprite(Sprite* sprite);
    void SetStar(int value) { star = value; }

    Ref<Image> starImage;
    Ref<Button> getButton;
    int star = 0;  // its number, from 1
    Event<int> OnSelect;
};

class RateGUI final : public BasePopupGUI {
public:
    static void Describe(Type<RateGUI>& type);

    void Open() override;
    void OnSelect(int star);
    void OnClickClose();

    float timeDelayClose = 0.5f;  // real seconds
    int minStar = 4;
    Ref<Sprite> activeSprite;
    Ref<Sprite> deactiveSprite;
    std::vector<Ref<RateStar>> stars;
    Ref<Button> closeButton;
    // The chosen stars, or 0 when closed without choosing.
    static inline Event<int> OnRate;

protected:
    void SetUp() override;

private:
    Routine IEWaitClose(int star);

    bool rated = false;
};

}  // namespace clackrun
