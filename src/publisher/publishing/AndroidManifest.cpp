/*
 * Loads a manifest into an XML tree, edits it in memory and writes it out only through Save or
 * SaveAs, so edits are lost unless a save follows. Each setter finds its element, passes it
 * through Require, builds an attribute with CreateAndroidAttribute and places it with Put.
 */
#include "AndroidManifest.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace clackrun {

AndroidXmlDocument::AndroidXmlDocument(std::string path) : m_Path(std::move(path)) {
    nsMgr["android"] = AndroidXmlNamespace;
    loaded_ = doc_.LoadFile(m_Path, loadError_);
    if (loaded_) doc_.DeclareNamespace("android", AndroidXmlNamespace);
}

std::string AndroidXmlDocument::Save() {
    return SaveAs(m_Path);
}

std::string AndroidXmlDocument::SaveAs(const std::string& path) {
    // After a failed load the tree is empty, and writing it would replace a real manifest with
    // nothing.
    if (!loaded_) {
        Log::Error("{}: not saved: {}", path, loadError_);
        return {};
    }
    std::string error;
    if (!doc_.SaveFile(path, error)) {
        Log::Error("{}", error);
        return {};
    }
    return path;
}

XmlAttributeValue AndroidXmlDocument::CreateAndroidAttribute(const std::string& key, const std::string& value) const {
    return {"android:" + key, AndroidXmlNamespace, value};
}

// The prefix is the part before the colon, "android" in "android:theme". It is bound in the map
// and on the document before the attribute is set, so that the name resolves when the file is read
// again. A name without a colon is set with no binding.
void AndroidXmlDocument::Put(XmlElement element, const XmlAttributeValue& attribute) {
    size_t colon = attribute.name.find(':');
    if (colon != std::string::npos) {
        std::string prefix = attribute.name.substr(0, colon);
        nsMgr[prefix] = attribute.namespaceUri;
        doc_.DeclareNamespace(prefix, attribute.namespaceUri);
    }
    element.SetAttribute(attribute.name, attribute.value);
}

// The element is looked up once and reused by the setters. After a failed load it stays null,
// which Require then reports.
AndroidManifest::AndroidManifest(std::string path) : AndroidXmlDocument(std::move(path)) {
    if (loaded_) applicationElement_ = doc_.SelectSingle("/manifest/application");
}

XmlElement AndroidManifest::GetActivityWithLaunchIntent() const {
    for (XmlElement activity : applicationElement_.Children("activity")) {
        for (XmlElement filter : activity.Children("intent-filter")) {
            // The flags start afresh for each filter, so MAIN in one filter and LAUNCHER in
            // another do not add up to a match. The first activity that matches is returned.
            bool main = false, launcher = false;
            for (XmlElement a : filter.Children("action"))
                main = main || a.Attribute("android:name") == "android.intent.action.MAIN";
            for (XmlElement c : filter.Children("category"))
                launcher = launcher || c.Attribute("android:name") == "android.intent.category.LAUNCHER";
            if (main && launcher) return activity;
        }
    }
    return {};
}

// A null element is what makes an edit fail; the load state only picks the message, either the
// load error or the name of the missing element.
bool AndroidManifest::Require(XmlElement element, const char* what, const char* edit) const {
    if (element) return true;
    if (!loaded_) {
        Log::Error("{}: {} not made: {}", m_Path, edit, loadError_);
    } else {
        Log::Error("{}: {} not made: the manifest has no {}", m_Path, edit, what);
    }
    return false;
}

bool AndroidManifest::SetApplicationTheme(const std::string& appTheme) {
    if (!Require(applicationElement_, "application element", "theme")) return false;
    Put(applicationElement_, CreateAndroidAttribute("theme", appTheme));
    return true;
}

bool AndroidManifest::SetStartingActivityName(const std::string& activityName) {
    XmlElement activity = GetActivityWithLaunchIntent();
    if (!Require(activity, "launcher activity", "starting activity name")) return false;
    // The activity is found by its intent filter, not by its name, so the other launcher edits
    // still find it after this change.
    Put(activity, CreateAndroidAttribute("name", activityName));
    return true;
}

bool AndroidManifest::SetHardwareAcceleration() {
    XmlElement activity = GetActivityWithLaunchIntent();
    if (!Require(activity, "launcher activity", "hardware acceleration")) return false;
    Put(activity, CreateAndroidAttribute("hardwareAccelerated", "true"));
    return true;
}

bool AndroidManifest::SetNetworkSecurityConfig() {
    if (!Require(applicationElement_, "application element", "network security config")) return false;
    Put(applicationElement_, CreateAndroidAttribute("networkSecurityConfig", "@xml/network_security_config"));
    return true;
}

bool AndroidManifest::SetGoogleAdsIdPermission() {
    // A permission belongs directly under the manifest element, beside the application, so the
    // root is checked here instead of applicationElement_.
    XmlElement root = doc_.Root();
    if (!Require(root, "root element", "advertising id permission")) return false;
    XmlElement permission = root.AppendChild("uses-permission");
    Put(permission, CreateAndroidAttribute("name", "com.google.android.gms.permission.AD_ID"));
    return true;
}

bool AndroidManifest::SetAndroidExported() {
    XmlElement activity = applicationElement_.Child("activity");
    if (!Require(activity, "activity in its application element", "exported flag")) return false;
    Put(activity, CreateAndroidAttribute("exported", "true"));
    return true;
}

}  // namespace clackrun
