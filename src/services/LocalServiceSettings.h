#pragma once
// Settings of the local providers, as services.json in the data folder holds
// them. Keys left out keep their values, so the defaults below hold until a
// file or a script says otherwise.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace clackrun {

struct FullScreenAdSettings {
    bool fill = true;           // a load succeeds
    bool displayFails = false;  // a show fails instead of displaying
    float seconds = 1;          // on screen before it closes itself, real seconds
};

struct ViewAdSettings {
    bool fill = true;
};

struct LocalServiceSettings {
    struct RemoteConfig {
        bool available = true;                      // the SDK's dependencies are present
        std::map<std::string, std::string> values;  // what a fetch yields, as text
        std::string url;                            // when set, a fetch reads the JSON object here
    } remoteConfig;
    struct Ads {
        bool initialises = true;
        float loadSeconds = 0.2f;  // real seconds a load takes
        double revenue = 0;        // US dollars an impression
        FullScreenAdSettings appOpen{true, false, 1};
        FullScreenAdSettings interstitial{true, false, 2};
        FullScreenAdSettings rewarded{true, false, 3};
        ViewAdSettings banner;
        ViewAdSettings mrec;
    } ads;

    // Merges a JSON object in. On a fault nothing changes and error names the key.
    // In "values", null removes a key; strings are kept as they are and other
    // JSON values as their JSON text.
    bool Merge(std::string_view jsonText, std::string& error);
    // Reads the file when it exists. False, with error set, when it does not parse.
    bool MergeFile(const std::filesystem::path& path, std::string& error);
};

}  // namespace clackrun
