/*
 * Shows the ad after the popup has opened and hides it after the popup has closed, skipping the ad
 * steps when there is no ad manager.
 */
#include "ShowMrecGUI.h"

#include "publisher/ads/AdManager.h"

namespace clackrun {

void ShowMrecGUI::Open() {
    OpenWithMrec();
}

void ShowMrecGUI::Close() {
    CloseWithMrec();
}

void ShowMrecGUI::OpenWithMrec() {
    BasePopupGUI::Open();
    if (AdManager* ads = AdManager::Ins()) {
        ads->ShowMREC();
        ads->SetMrecPlacement(Location());
    }
}

void ShowMrecGUI::CloseWithMrec() {
    BaseGUI::Close();
    if (AdManager* ads = AdManager::Ins()) ads->HideMREC();
}

}  // namespace clackrun
