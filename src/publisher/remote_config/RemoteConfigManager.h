#pragma once
// Remote tunables. An object lists its remote-bound members (RemoteBindable);
// Bind starts each from the value cached in the preference store by the last
// run, registers it as a default, and after the one fetch of the process the
// fetched values are cached and written into every bound member. Completion
// is announced by OnFetchComplete and then IsFetchedDatas(); analytics, the
// loading screen and the ad pacing settings wait on it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Event.h"
#include "library/core/Singleton.h"
#include "services/Services.h"
#include "services/remote_config/RemoteConfigService.h"

namespace clackrun {

// Marks a member as following the remote key Key, in a ListRemoteMembers:
// members.Add(RemoteValueAttribute("use_rate"), UseRate).
struct RemoteValueAttribute {
    explicit RemoteValueAttribute(std::string key) : Key(std::move(key)) {}
    std::string Key;
};

// The members of one object that follow a remote key.
class RemoteMembers {
public:
    using Target = std::variant<bool*, int32_t*, float*, std::string*>;
    struct Member {
        std::string key;
        Target target;
    };
    template <class V>
    RemoteMembers& Add(std::string key, V& member) {
        members.push_back({std::move(key), Target(&member)});
        return *this;
    }
    template <class V>
    RemoteMembers& Add(RemoteValueAttribute attribute, V& member) {
        return Add(std::move(attribute.Key), member);
    }
    std::vector<Member> members;
};

// An object with remote-bound members. It must also be an Object, so that a
// destroyed one is skipped.
class RemoteBindable {
public:
    virtual ~RemoteBindable() = default;
    virtual void ListRemoteMembers(RemoteMembers& members) = 0;
};

class RemoteConfigManager final : public Singleton<RemoteConfigManager> {
public:
    static void Describe(Type<RemoteConfigManager>& type);

    // Raised once, after the fetched values are cached and applied; IsFetchedDatas() is still false then.
    static inline Event<> OnFetchComplete;

    template <class T>
    requires std::derived_from<T, Object> && std::derived_from<T, RemoteBindable>
    void Bind(T& target) { BindTarget(Ref<Object>(&target), target); }
    // Starts the one initialisation and fetch of the process; later calls return quietly.
    void Init();
    bool IsFetchedDatas() const { return isFetchedDatas_; }

    // The cached value of key in the kind of defaultValue, or defaultValue (text: the empty text).
    static RemoteDefault TryGetSaveValue(std::string_view key, const RemoteDefault& defaultValue);
    void AddDefault(const std::string& key, const RemoteDefault& data);
    const std::vector<std::pair<std::string, RemoteDefault>>& Defaults() const { return defaults_; }
    static std::string SaveBoolKey(std::string_view key) { return std::string(key) + "_remote_bool"; }
    static std::string SaveIntKey(std::string_view key) { return std::string(key) + "_remote_int"; }
    static std::string SaveFloatKey(std::string_view key) { return std::string(key) + "_remote_float"; }
    static std::string SaveStringKey(std::string_view key) { return std::string(key) + "_remote_string"; }
    // Writes each of the four caches the value converts to: text, float, int, bool.
    static void TrySaveValue(const RemoteValue& value, std::string_view key);
    // One cache each; false, with nothing written, when the value does not convert.
    static bool TrySaveString(const RemoteValue& value, std::string_view key);
    static bool TrySaveFloat(const RemoteValue& value, std::string_view key);
    static bool TrySaveInt(const RemoteValue& value, std::string_view key);
    static bool TrySaveBool(const RemoteValue& value, std::string_view key);
    // Writes the service's current values into the target's members. A value
    // that does not convert to a member's kind leaves that member as it was.
    void SetRemoteDatas(RemoteBindable& target);
    // The service's current value of key read as V (bool, int32_t, float or
    // text); none when there is no service or the value does not convert.
    template <class V>
    static std::optional<V> GetValue(std::string_view key) {
        RemoteConfigService* service = Services::RemoteConfig();
        if (!service) return std::nullopt;
        RemoteValue value = service->GetValue(key);
        if constexpr (std::is_same_v<V, bool>) {
            return value.AsBool();
        } else if constexpr (std::is_same_v<V, int32_t>) {
            return value.AsInt();
        } else if constexpr (std::is_same_v<V, float>) {
            return value.AsFloat();
        } else if constexpr (std::is_same_v<V, std::string>) {
            return value.text;
        } else {
            return std::nullopt;
        }
    }
    size_t BindingCount() const { return bindingTargets_.size(); }

    void OnFirstFrame() override;

    bool showLog = true;   // debug lines are written only when set
    bool autoInit = true;  // Init before the first frame

private:
    struct Binding {
        Ref<Object> object;
        RemoteBindable* target;
    };
    enum class State { NotStarted, Initialising, Failed, Fetching, Applied };

    void BindTarget(Ref<Object> object, RemoteBindable& target);
    void RegisterDefaults();
    void SetData();
    void Log(std::string_view content) const;

    std::vector<std::pair<std::string, RemoteDefault>> defaults_;  // first registration of a key wins
    std::vector<Binding> bindingTargets_;                          // duplicates kept
    State state_ = State::NotStarted;
    bool isFetchedDatas_ = false;
};

// The values the remote-configuration service holds now: the activated value,
// else the registered default, else the service's empty value.
class RemoteConfigHelper {
public:
    static bool GetBool(std::string_view key);
    static int32_t GetInt(std::string_view key);
    static float GetFloat(std::string_view key);
    static std::string GetString(std::string_view key);
};

// The publisher's own remote switches. Nothing reads them yet.
class ApiRemoteData final : public Singleton<ApiRemoteData>, public RemoteBindable {
public:
    static void Describe(Type<ApiRemoteData>& type);
    void ListRemoteMembers(RemoteMembers& members) override;

    Ref<RemoteConfigManager> remoteManager;
    bool UseRate = false;
    std::string NotifySettings;

protected:
    void SetUp() override;
};

}  // namespace clackrun
