/*
 * Moves remote values from the service into a local cache and into the members of bound objects.
 * BindTarget fills an object's members from the cache, registers them as defaults and calls Init;
 * once the dependencies are confirmed, RegisterDefaults passes the defaults to the service and
 * fetches, and SetData caches the results and rewrites the members. The service steps run on
 * through callbacks, and state_ lets the sequence start only once for a manager.
 */
#include "RemoteConfigManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "library/core/JVLogger.h"
#include "library/core/PlayerPrefsExtension.h"
#include "publisher/ads/AdManager.h"
#include "services/Services.h"

namespace clackrun {
namespace {

// The engine's log; inside the manager, Log is its own debug line.
using EngineLog = Log;

// The cases follow the order of the alternatives in RemoteMembers::Target: bool, int32_t, float,
// text. Reordering that variant would make these names wrong.
const char* KindName(const RemoteMembers::Target& target) {
    switch (target.index()) {
        case 0:
            return "bool";
        case 1:
            return "int";
        case 2:
            return "float";
        default:
            return "text";
    }
}

RemoteDefault Current(const RemoteMembers::Target& target) {
    return std::visit([](auto* member) { return RemoteDefault(*member); }, target);
}

void Assign(const RemoteMembers::Target& target, const RemoteDefault& value) {
    std::visit(
        [&](auto* member) {
            using V = std::remove_pointer_t<decltype(member)>;
            // Writes only when value holds exactly the member's type; a different kind leaves the
            // member as it was, with no conversion.
            if (auto* v = std::get_if<V>(&value)) *member = *v;
        },
        target);
}

}  // namespace

void RemoteConfigManager::Describe(Type<RemoteConfigManager>& type) {
    type.Base<Component>()
        .Field("showLog", &RemoteConfigManager::showLog)
        .Field("autoInit", &RemoteConfigManager::autoInit);
}

void RemoteConfigManager::Log(std::string_view content) const {
    if (showLog) JVLogger::Log(fmt::format("[RemoteConfigs] {}", content), Color::Yellow());
}

void RemoteConfigManager::OnFirstFrame() {
    // A Bind made earlier has already called Init, and this call then returns at once. The flag
    // matters only when nothing was bound before.
    if (autoInit) Init();
}

// The kind of defaultValue picks both the key suffix and the store call, so a bool default for
// "use_rate" reads "use_rate_remote_bool" and ignores the entries of the other kinds.
RemoteDefault RemoteConfigManager::TryGetSaveValue(std::string_view key, const RemoteDefault& defaultValue) {
    PreferenceStore& prefs = PreferenceStore::Current();
    struct Visitor {
        PreferenceStore& prefs;
        std::string_view key;
        RemoteDefault operator()(const std::string&) const { return prefs.GetString(SaveStringKey(key), ""); }
        RemoteDefault operator()(float v) const { return prefs.GetFloat(SaveFloatKey(key), v); }
        RemoteDefault operator()(int32_t v) const { return prefs.GetInt(SaveIntKey(key), v); }
        RemoteDefault operator()(bool v) const { return PlayerPrefsExtension::GetBool(SaveBoolKey(key), v); }
    };
    return std::visit(Visitor{prefs, key}, defaultValue);
}

// What gets registered is the cached value when there is one, not data itself, so the service's
// defaults carry on from the last run. A second call with the same key changes nothing.
void RemoteConfigManager::AddDefault(const std::string& key, const RemoteDefault& data) {
    for (auto& [k, v] : defaults_) {
        if (k == key) return;
    }
    RemoteDefault saved = TryGetSaveValue(key, data);
    Log(fmt::format("Add default - saved value: {} -- {}", key, RemoteDefaultText(saved)));
    defaults_.emplace_back(key, std::move(saved));
}

// The kind of member that will read the key is not known here, so every kind that converts is
// cached under its own suffix. The text entry is written in all cases.
void RemoteConfigManager::TrySaveValue(const RemoteValue& value, std::string_view key) {
    TrySaveString(value, key);
    TrySaveFloat(value, key);
    TrySaveInt(value, key);
    TrySaveBool(value, key);
}

bool RemoteConfigManager::TrySaveString(const RemoteValue& value, std::string_view key) {
    PreferenceStore::Current().SetString(SaveStringKey(key), value.text);
    return true;
}

// When the value does not convert, an earlier float entry stays in the store and is what the next
// run reads. The int and bool versions behave the same way.
bool RemoteConfigManager::TrySaveFloat(const RemoteValue& value, std::string_view key) {
    auto f = value.AsFloat();
    if (f) PreferenceStore::Current().SetFloat(SaveFloatKey(key), *f);
    return f.has_value();
}

bool RemoteConfigManager::TrySaveInt(const RemoteValue& value, std::string_view key) {
    auto i = value.AsInt();
    if (i) PreferenceStore::Current().SetInt(SaveIntKey(key), *i);
    return i.has_value();
}

bool RemoteConfigManager::TrySaveBool(const RemoteValue& value, std::string_view key) {
    auto b = value.AsBool();
    if (b) PlayerPrefsExtension::SetBool(SaveBoolKey(key), *b);
    return b.has_value();
}

void RemoteConfigManager::BindTarget(Ref<Object> object, RemoteBindable& target) {
    bindingTargets_.push_back({object, &target});
    RemoteMembers members;
    target.ListRemoteMembers(members);
    for (auto& member : members.members) {
        // The cached value goes into the member first, so the default registered next is taken
        // from what the member now holds.
        Assign(member.target, TryGetSaveValue(member.key, Current(member.target)));
        AddDefault(member.key, Current(member.target));
    }
    // Comes last so that this object's binding and defaults are in place when the sequence starts.
    // An object bound after SetData has run starts from the values cached there.
    Init();
}

void RemoteConfigManager::SetRemoteDatas(RemoteBindable& target) {
    if (!Services::RemoteConfig()) return;
    RemoteMembers members;
    target.ListRemoteMembers(members);
    for (auto& member : members.members) {
        // The visit turns the member's type into V, so a bool member is read with AsBool and an
        // int32_t member with AsInt. The result says whether the value converted, not whether it
        // changed the member.
        bool converted = std::visit(
            [&](auto* m) {
                using V = std::remove_pointer_t<decltype(m)>;
                std::optional<V> value = GetValue<V>(member.key);
                if (value) *m = std::move(*value);
                return value.has_value();
            },
            member.target);
        if (!converted) {
            EngineLog::Warning("[RemoteConfigs] '{}' = '{}' is not a {}; the member keeps its value", member.key,
                               GetValue<std::string>(member.key).value_or(""), KindName(member.target));
        }
    }
}

void RemoteConfigManager::Init() {
    // Failed counts as started too, so there is no second attempt after a missing service or
    // unavailable dependencies. In that state SetData does not run, OnFetchComplete is not raised
    // and IsFetchedDatas stays false.
    if (state_ != State::NotStarted) return;
    RemoteConfigService* service = Services::RemoteConfig();
    if (!service) {
        state_ = State::Failed;
        EngineLog::Error("[RemoteConfigs] Remote configuration cannot be initialised: no service");
        return;
    }
    state_ = State::Initialising;
    // The callback may run after the manager is destroyed. The Ref then tests false, where a
    // captured this would dangle.
    Ref<RemoteConfigManager> self(this);
    service->CheckDependencies([self](DependencyStatus status) {
        if (!self) return;
        if (status != DependencyStatus::Available) {
            self->state_ = State::Failed;
            EngineLog::Error(
                "[RemoteConfigs] Remote configuration cannot be initialised: its dependencies are unavailable");
            return;
        }
        self->RegisterDefaults();
    });
}

void RemoteConfigManager::RegisterDefaults() {
    std::string settings = PreferenceStore::Current().GetString("Settings", "");
    if (AdManager* ads = AdManager::Ins()) {
        // The stored settings themselves, not a cached remote value, are the default.
        const std::string& key = ads->Configs().RemoteConfigKey;
        // The ad settings are added without AddDefault, so its duplicate test is repeated here to
        // keep each key in the list once.
        bool taken = std::any_of(defaults_.begin(), defaults_.end(), [&](auto& d) { return d.first == key; });
        if (taken) {
            // A bound member already claimed the key; its default stands and the fetch goes on.
            EngineLog::Warning("[RemoteConfigs] '{}' is already a default; the stored ad settings are not added", key);
        } else {
            defaults_.emplace_back(key, settings);
        }
    } else {
        EngineLog::Warning("[RemoteConfigs] No AdManager: the ad settings key has no default");
    }
    for (auto& [key, value] : defaults_) Log(fmt::format("Init default: {} -- {}", key, RemoteDefaultText(value)));
    state_ = State::Fetching;
    RemoteConfigService* service = Services::RemoteConfig();
    if (!service) return;
    Ref<RemoteConfigManager> self(this);
    // The steps are nested because each needs the one before it to finish: defaults, fetch,
    // activation. Every callback that needs the service looks it up again instead of keeping the
    // pointer, and stops if it or the manager is gone.
    service->SetDefaults(defaults_, [self] {
        RemoteConfigService* service = Services::RemoteConfig();
        if (!self || !service) return;
        service->Fetch([self] {
            RemoteConfigService* service = Services::RemoteConfig();
            if (!self || !service) return;
            if (service->LastFetchStatus() == FetchStatus::Success) {
                service->Activate([self] {
                    if (self) self->SetData();
                });
            } else {
                // A failed fetch skips activation but still completes, so the members get what the
                // service already holds and those waiting on completion are released.
                self->SetData();
            }
        });
    });
}

void RemoteConfigManager::SetData() {
    RemoteConfigService* service = Services::RemoteConfig();
    Log("========== Remote config fetch completed ==========");
    if (service) {
        for (auto& [key, value] : service->AllValues()) {
            Log(fmt::format("{}: {}", key, value.text));
            TrySaveValue(value, key);
        }
    }
    Log("===================================================");
    // Loops over a copy, because a Bind made from inside ListRemoteMembers would grow
    // bindingTargets_ and invalidate the iteration.
    std::vector<Binding> targets = bindingTargets_;
    for (Binding& binding : targets) {
        // The target is a raw pointer into the same object, so it may be used only after the Ref
        // shows that the object still exists.
        if (binding.object) SetRemoteDatas(*binding.target);
    }
    state_ = State::Applied;
    // Raised after the members are written, so listeners can read them directly.
    OnFetchComplete.Raise();
    isFetchedDatas_ = true;
}

// A missing service, a value that does not convert and a real false all give false here;
// RemoteConfigManager::GetValue returns an empty optional for the first two. GetInt and GetFloat
// use 0 in the same way.
bool RemoteConfigHelper::GetBool(std::string_view key) {
    RemoteConfigService* service = Services::RemoteConfig();
    return service ? service->GetValue(key).AsBool().value_or(false) : false;
}

int32_t RemoteConfigHelper::GetInt(std::string_view key) {
    RemoteConfigService* service = Services::RemoteConfig();
    return service ? service->GetValue(key).AsInt().value_or(0) : 0;
}

float RemoteConfigHelper::GetFloat(std::string_view key) {
    RemoteConfigService* service = Services::RemoteConfig();
    return service ? service->GetValue(key).AsFloat().value_or(0) : 0;
}

std::string RemoteConfigHelper::GetString(std::string_view key) {
    RemoteConfigService* service = Services::RemoteConfig();
    return service ? service->GetValue(key).text : std::string();
}

void ApiRemoteData::Describe(Type<ApiRemoteData>& type) {
    type.Base<Component>()
        .Field("remoteManager", &ApiRemoteData::remoteManager)
        .Field("UseRate", &ApiRemoteData::UseRate)
        .Field("NotifySettings", &ApiRemoteData::NotifySettings);
}

// The key texts also form the cache names, so changing one cuts the member off from both its
// remote value and its cached one.
void ApiRemoteData::ListRemoteMembers(RemoteMembers& members) {
    members.Add(RemoteValueAttribute("use_rate"), UseRate)
        .Add(RemoteValueAttribute("notifycation_settings"), NotifySettings);
}

void ApiRemoteData::SetUp() {
    Singleton<ApiRemoteData>::SetUp();
    if (!remoteManager) {
        EngineLog::Error("[ApiRemoteData] No remoteManager: the remote switches are not bound");
        return;
    }
    // Binding also calls Init, so the fetch can start here even when the manager's autoInit is
    // off.
    remoteManager->Bind(*this);
}

}  // namespace clackrun
