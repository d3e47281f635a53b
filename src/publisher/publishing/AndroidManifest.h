#pragma once
// Build-time edits of the phone build's application manifest. The document is
// loaded whole when made; an unreadable or malformed file leaves it empty with
// LoadError set, and every edit on an empty document, or on a manifest without
// the element it needs, logs an error and returns false instead of writing.
#include <map>
#include <string>

#include "engine/storage/XmlDocument.h"

namespace clackrun {

// An attribute not yet placed on an element.
struct XmlAttributeValue {
    std::string name;  // with its prefix, "android:theme"
    std::string namespaceUri;
    std::string value;
};

class AndroidXmlDocument {
public:
    static constexpr const char* AndroidXmlNamespace = "http://schemas.android.com/apk/res/android";

    explicit AndroidXmlDocument(std::string path);
    virtual ~AndroidXmlDocument() = default;

    bool IsLoaded() const { return loaded_; }
    const std::string& LoadError() const { return loadError_; }
    const std::string& Path() const { return m_Path; }
    XmlDocument& Document() { return doc_; }
    // Prefix to namespace URI of the bindings the document was given: "android" from the start.
    const std::map<std::string, std::string>& Namespaces() const { return nsMgr; }

    // Writes to its own path or to path, UTF-8 without byte-order mark and
    // indented. Returns the path, or empty (logged) when nothing was written.
    std::string Save();
    std::string SaveAs(const std::string& path);

    XmlAttributeValue CreateAndroidAttribute(const std::string& key, const std::string& value) const;

protected:
    // Puts the attribute on the element, binding its prefix on the root if needed.
    void Put(XmlElement element, const XmlAttributeValue& attribute);

    std::string m_Path;
    std::map<std::string, std::string> nsMgr;
    XmlDocument doc_;
    bool loaded_ = false;
    std::string loadError_;
};

class AndroidManifest final : public AndroidXmlDocument {
public:
    explicit AndroidManifest(std::string path);

    // "/manifest/application", or null.
    XmlElement ApplicationElement() const { return applicationElement_; }
    // The application's activity whose intent filter has the main action and the launcher category; or null.
    XmlElement GetActivityWithLaunchIntent() const;

    // Each false, with an error logged and the document unchanged, when the
    // element it edits is missing.
    bool SetApplicationTheme(const std::string& appTheme);
    bool SetStartingActivityName(const std::string& activityName);
    bool SetHardwareAcceleration();
    bool SetNetworkSecurityConfig();
    bool SetGoogleAdsIdPermission();
    bool SetAndroidExported();

private:
    bool Require(XmlElement element, const char* what, const char* edit) const;

    XmlElement applicationElement_;
};

}  // namespace clackrun
