/*
 * Defines what is fuzzed: for each target, a function that makes seed texts and one that feeds an
 * input to the game's own readers and checks promises about the result. A run function returns
 * false when the reader refuses the input, and calls Expect to throw TargetFault when a promise is
 * broken; many reads have their result dropped, because finishing without a crash or an exception
 * is what they test. Targets that touch preferences first make a store of their own current, since
 * the typed reads go through PreferenceStore::Current. Targets lists the pairs and FindTarget
 * looks one up by name.
 */
#include "Targets.h"

#include <sqlite3.h>

#include <unistd.h>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>

#include "app/numbers/BigNumber.h"
#include "app/numbers/BigNumberUtility.h"
#include "app/numbers/NumberFormatter.h"
#include "app/save/SaveData.h"
#include "app/save/SaveSystem.h"
#include "engine/storage/PreferenceStore.h"
#include "library/core/PlayerPrefsExtension.h"
#include "publisher/ads/AdManager.h"
#include "publisher/remote_config/RemoteConfigManager.h"
#include "services/LocalServiceSettings.h"
#include "services/remote_config/LocalRemoteConfigService.h"

namespace clackrun::fuzz {
namespace {

void Expect(bool promise, std::string_view what) {
    if (!promise) throw TargetFault(std::string(what));
}

// A store in memory for the length of one input, put back after it.
class ScratchStore {
public:
    ScratchStore() { PreferenceStore::SetCurrent(&store_); }
    // Runs also when Expect throws, and before store_ is destroyed, so the current pointer does
    // not outlive the store. It sets null rather than the store that was current before, so two of
    // these must not be nested.
    ~ScratchStore() { PreferenceStore::SetCurrent(nullptr); }
    PreferenceStore& Store() { return store_; }

private:
    PreferenceStore store_;
};

// --- the save document ---

std::vector<std::string> SaveSeeds() {
    SaveData fresh;
    SaveData played;
    played.lastSavedUtc = "2026-05-01T10:20:30.1234567Z";
    played.app.lastWorldScene = "scenes/world02.json";
    played.app.lastWorldId = "world_02";
    played.speed = {12, 14, "3.25|2"};
    played.economy.wins = "999.5|4";
    played.economy.adsCredit = 3;
    played.rebirth.rebirthCount = 2;
    played.equipment.ownedItemIds = {"trail_01", "aura_02"};
    played.equipment.equippedTrailId = "trail_01";
    played.trails = {{"trail_01", "trail_03"}, "trail_03", true};
    played.shop.ownedSkinIds = {"skin_default", "skin_04"};
    played.shop.equippedSkinId = "skin_04";
    played.shop.adProgress = {{"skin:skin_07", 2}, {"sound:pop", 1}};
    SaveSystem::EnsureData(played);
    // An old document from before the trail record, as early players have it.
    std::string old =
        R"({"version":3,"economy":{"wins":"12.5|1","adsCredit":0},"speed":{"level":4,"currentSpeed":"1|0"},)"
        R"("equipment":{"ownedItemIds":["trail_02"],"equippedTrailId":"trail_02"}})";
    return {fresh.ToJson(), played.ToJson(), old};
}

// The promise is a fixed point: once read, repaired and written, a save must come out as the same
// text after a second round. A repair that moves a value a little on each load would break it.
bool RunSave(std::string_view input) {
    SaveData document;
    std::string error;
    if (!SaveData::FromJson(input, document, error)) return false;
    SaveSystem::EnsureData(document);
    // What the game does with the amounts it finds.
    BigNumber wins = BigNumberUtility::ParseOrDefault(document.economy.wins);
    BigNumber speed = BigNumberUtility::ParseOrDefault(document.speed.currentSpeed);
    // The text is not compared with anything; adding and formatting amounts from a hostile save
    // must simply not fail.
    NumberFormatter::Short(wins + speed);
    std::string written = document.ToJson();
    SaveData again;
    Expect(SaveData::FromJson(written, again, error), "a repaired save does not read back");
    SaveSystem::EnsureData(again);
    // Comparing the written text covers every field ToJson writes, with no list of fields to keep
    // up to date here.
    Expect(again.ToJson() == written, "a repaired save changes when read and repaired again");
    return true;
}

// --- preference values ---

std::vector<std::string> PrefsSeeds() {
    // Has to exist before the setters below, which write to the current store. Reading the raw
    // strings back gives seeds in the exact form the game stores.
    ScratchStore scratch;
    PlayerPrefsExtension::SetDateTime("d", DateTime::FromBinary(638500000000000000).value_or(DateTime()));
    PlayerPrefsExtension::SetColor("c", Color{0.2f, 0.4f, 0.6f, 1});
    PlayerPrefsExtension::SetBigNumber("b", BigNumber(1.5, 3));
    PlayerPrefsExtension::SetValue("r", JsonDateTime(DateTime()));
    std::vector<std::string> seeds;
    for (const char* key : {"d", "c", "b", "r"}) seeds.push_back(scratch.Store().GetString(key));
    for (const char* text : {"1", "0", "-7", "2.5", "#FFFFFFFF", "1e300", "9223372036854775807"}) seeds.push_back(text);
    return seeds;
}

// The file store holds integers, reals and text the game did not write
// itself; the first byte of the input picks which kind the rest becomes.
class FileStore {
public:
    FileStore() {
        // In memory where the system has such a folder: a file store syncs at each close.
        std::filesystem::path folder = std::filesystem::is_directory("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
        path_ = folder / ("clackrun-fuzz-" + std::to_string(getpid()) + ".db");
        // A process that died by a signal or _Exit ran no destructor, and its process id can come
        // round again, so leftovers under this name are cleared first.
        Remove();
        sqlite3_open(path_.c_str(), &db_);
        // The value column has no declared type on purpose: SQLite then keeps an integer, a real
        // or a text as it was bound, where a TEXT column would turn numbers into text.
        sqlite3_exec(db_, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)", nullptr, nullptr, nullptr);
        // Has to follow the CREATE TABLE, as SQLite compiles a statement against the tables that
        // exist.
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs VALUES(?, ?)", -1, &insert_, nullptr);
    }
    ~FileStore() {
        // The statement goes first: sqlite3_close refuses to close a connection that still has one
        // open.
        sqlite3_finalize(insert_);
        sqlite3_close(db_);
        Remove();
    }
    const std::filesystem::path& Path() const { return path_; }

    void Put(const char* key, std::string_view input) {
        // SQLite rejects new bindings on a statement that has been stepped and not reset.
        sqlite3_reset(insert_);
        sqlite3_bind_text(insert_, 1, key, -1, SQLITE_STATIC);
        // "1abc" starts with byte 49, and 49 % 3 is 1, so the rest becomes a real; "2abc" gives 50
        // % 3 = 2 and stores the text "abc". An empty input becomes the integer 0.
        unsigned kind = input.empty() ? 0 : static_cast<unsigned char>(input[0]) % 3;
        std::string_view rest = input.empty() ? input : input.substr(1);
        // Zero-filled, so fewer than 8 bytes still make a defined number; bytes past the eighth
        // are not used for the numeric kinds.
        char bytes[8] = {};
        std::memcpy(bytes, rest.data(), std::min(rest.size(), sizeof bytes));
        if (kind == 0) {
            int64_t v;
            std::memcpy(&v, bytes, sizeof v);
            sqlite3_bind_int64(insert_, 2, v);
        } else if (kind == 1) {
            double v;
            std::memcpy(&v, bytes, sizeof v);
            sqlite3_bind_double(insert_, 2, v);  // NaN goes in as null
        } else {
            // SQLite takes its own copy, since the binding stays on the statement after this input
            // is gone.
            sqlite3_bind_text(insert_, 2, rest.data(), static_cast<int>(rest.size()), SQLITE_TRANSIENT);
        }
        // The key is the primary key, so each input replaces the row of the one before and the
        // table does not grow.
        sqlite3_step(insert_);
    }

private:
    void Remove() {
        std::error_code ignored;
        // The side files SQLite may keep next to a database. They go with it, because a stale
        // journal or log could be applied to a new database of the same name.
        for (const char* end : {"", "-wal", "-shm", "-journal"}) {
            std::filesystem::remove(path_.string() + end, ignored);
        }
    }
    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
};

void ReadEveryKind(const char* key) {
    PreferenceStore& store = PreferenceStore::Current();
    store.GetInt(key, 5);
    float f = store.GetFloat(key, 5);
    // A stored double such as 1e300 is past what a float holds, so plainly narrowing it would give
    // infinity. The check is for infinities only; NaN passes.
    Expect(!std::isinf(f), "a stored real reads as an infinite float");
    store.GetString(key, "x");
    PlayerPrefsExtension::GetBool(key);
    PlayerPrefsExtension::GetDateTime(key);
    PlayerPrefsExtension::GetColor(key);
    BigNumber b = PlayerPrefsExtension::GetBigNumber(key);
    Expect(std::isfinite(b.baseValue), "a stored big number reads with a non-finite mantissa");
    PlayerPrefsExtension::GetVector3(key);
    PlayerPrefsExtension::GetValue<JsonDateTime>(key);
}

// No text counts as refused here: each typed read has to cope with whatever is stored, so both
// returns are true.
bool RunPrefs(std::string_view input) {
    {
        // Text the game wrote or a player edited: every typed read of it.
        ScratchStore scratch;
        std::string text(input);
        scratch.Store().SetString("k", text);
        for (const char* axis : {"k_x", "k_y", "k_z"}) scratch.Store().SetString(axis, text);
        ReadEveryKind("k");
    }
    // The same bytes as any of the file's kinds. Opening a file costs far more
    // than the reads, so one input in 32 goes this way.
    if (std::hash<std::string_view>{}(input) % 32 != 0) return true;
    // Made by the first input that gets here and shared by the later ones, which saves creating
    // the database each time.
    static FileStore file;
    file.Put("k", input);
    file.Put("k_x", input);
    PreferenceStore store;
    Expect(store.Open(file.Path()).ok, "the fuzzer's own store does not open");
    PreferenceStore::SetCurrent(&store);
    ReadEveryKind("k");
    PreferenceStore::SetCurrent(nullptr);
    return true;
}

// --- big-number text ---

std::vector<std::string> BigNumberSeeds() {
    // Next to the fixed texts, some come from BigNumber itself, so those seeds follow its written
    // form if that changes.
    return {"0|0",
            "1.5|1",
            "999.99|4",
            "1|2147483647",
            "1,5E+03",
            "1.234,56E+10",
            "2000",
            "0.001",
            BigNumber(7.25, 9).ValueString(),
            BigNumber::Max().ValueString(),
            BigNumber(3, 2).ToScientific()};
}

void CheckNumber(const BigNumber& n) {
    Expect(std::isfinite(n.baseValue), "a parsed big number has a non-finite mantissa");
    n.ToString();
    n.RoundString(2);
    NumberFormatter::Short(n, 2);
    BigNumber back;
    // The && matters: the comparison runs only when back has been filled by a successful read.
    Expect(BigNumberUtility::TryParseValueString(n.ValueString(), back) && back.CompareTo(n) == 0,
           "a big number's save text does not read back as the same number");
    if (n >= BigNumber::Zero()) {
        // Scientific text has no place for amounts between zero and one.
        if (n.IsZero() || n >= BigNumberUtility::One()) {
            Expect(BigNumberUtility::TryParseScientific(n.ToScientific(), back),
                   "a big number's scientific text does not read");
        }
        BigNumber sum = n + n;
        BigNumber product = n * n;
        // Zero gets here too, so dividing zero by zero must also give a finite mantissa.
        BigNumber ratio = n / n;
        Expect(std::isfinite(sum.baseValue) && std::isfinite(product.baseValue) && std::isfinite(ratio.baseValue),
               "arithmetic on a parsed big number leaves the finite range");
    }
}

// Gives the same text to each reader in turn, since one may accept what another refuses.
// NumberFormatError is how Parse says no; another standard exception goes up to Run and is
// recorded as a fault.
bool RunBigNumber(std::string_view input) {
    bool read = false;
    try {
        CheckNumber(BigNumber::Parse(input));
        read = true;
    } catch (const NumberFormatError&) {
    }
    BigNumber n;
    if (BigNumberUtility::TryParse(input, n)) {
        CheckNumber(n);
        read = true;
    }
    // These two forms are checked when they read, but do not change the result: an input counts as
    // read only through Parse or TryParse.
    if (BigNumberUtility::TryParseValueString(input, n)) CheckNumber(n);
    if (BigNumberUtility::TryParseScientific(input, n)) CheckNumber(n);
    // Checked whatever the text was, so even an input the other readers refuse has to give a sound
    // number here.
    CheckNumber(BigNumberUtility::ParseOrDefault(input, 1));
    return read;
}

// --- remote values ---

std::vector<std::string> RemoteSeeds() {
    AdsRemoteSetting ads;
    return {R"({"UseRate":"true","NotifySettings":"{\"hour\":20}","ads_settings":")" + ads.ToJson() + R"("})",
            ads.ToJson(),
            R"({"level_cap":"250","speed_scale":"1.25","welcome":"Hi","on":"yes"})",
            "true",
            "-12",
            "3.5e2"};
}

bool RunRemote(std::string_view input) {
    ScratchStore scratch;
    std::map<std::string, std::string> values;
    bool object = LocalRemoteConfigService::ReadValues(input, values);
    // Lets an input that is no JSON object, such as "-12", reach the typed reads as well. emplace
    // leaves an existing entry alone, so an answer with an empty key of its own keeps that value.
    values.emplace("", std::string(input));  // the whole answer as one value too
    for (const auto& [key, text] : values) {
        RemoteValue value{text, RemoteValue::Source::Remote};
        value.AsBool();
        value.AsLong();
        value.AsDouble();
        // No value is a fine answer; a value that is there must be finite.
        if (auto f = value.AsFloat()) Expect(std::isfinite(*f), "a remote value reads as a non-finite float");
        value.AsInt();
        RemoteConfigManager::TrySaveValue(value, key);
        // The saved value is read back against defaults of four types, so a text such as "250" is
        // also asked for as a bool and a float.
        for (const RemoteDefault& kind :
             {RemoteDefault(false), RemoteDefault(int32_t{7}), RemoteDefault(1.5f), RemoteDefault(std::string("d"))}) {
            RemoteDefaultText(RemoteConfigManager::TryGetSaveValue(key, kind));
        }
        // The ad settings arrive as one remote value holding JSON.
        AdsRemoteSetting base;
        // Most values are not ad settings, and a refusal is no fault. Both reads start from the
        // same base, so a difference between the two texts comes from writing and reading alone.
        if (auto ads = AdsRemoteSetting::FromJson(text, base)) {
            std::string written = ads->ToJson();
            auto again = AdsRemoteSetting::FromJson(written, base);
            Expect(again && again->ToJson() == written, "remote ad settings do not read back as written");
        }
    }
    return object;
}

// --- services.json ---

std::vector<std::string> ServicesSeeds() {
    return {R"({"remoteConfig":{"available":true,"values":{"level_cap":"250","speed_scale":1.25,"gone":null},)"
            R"("url":"http://127.0.0.1:8080/config"},"ads":{"initialises":true,"loadSeconds":0.2,"revenue":0.01,)"
            R"("appOpen":{"fill":true,"displayFails":false,"seconds":1},"interstitial":{"fill":false},)"
            R"("rewarded":{"fill":true,"seconds":3},"banner":{"fill":true},"mrec":{"fill":false}}})",
            R"({"ads":{"rewarded":{"displayFails":true}}})", "{}"};
}

bool RunServices(std::string_view input) {
    // New for each input, so nothing merged from an earlier one can change the outcome and a fault
    // repeats from its own text.
    LocalServiceSettings settings;
    std::string error;
    if (!settings.Merge(input, error)) {
        // A refusal is allowed, but it must say why.
        Expect(!error.empty(), "services settings are refused with no reason");
        return false;
    }
    Expect(std::isfinite(settings.ads.loadSeconds) && std::isfinite(settings.ads.revenue),
           "services settings take a non-finite number");
    return true;
}

}  // namespace

const std::vector<Target>& Targets() {
    // Built once and not changed afterwards, so the addresses of its elements hold for the life of
    // the program. MakeInput's seed cache compares such addresses, and FindTarget hands them out.
    static const std::vector<Target> targets = {
        {"save", "the save document: read, repaired, written and read again", SaveSeeds, RunSave},
        {"prefs", "preference values: every typed read of stored text, integers and reals", PrefsSeeds, RunPrefs},
        {"bignumber", "big-number text: save, scientific and plain forms", BigNumberSeeds, RunBigNumber},
        {"remote", "remote values: a fetched answer, its typed reads, the cache and the ad settings", RemoteSeeds,
         RunRemote},
        {"services", "services.json", ServicesSeeds, RunServices},
    };
    return targets;
}

// Needs the exact name and gives null for an unknown one. The pointer refers into the static list,
// so the caller must not free it.
const Target* FindTarget(std::string_view name) {
    for (const Target& target : Targets()) {
        if (target.name == name) return &target;
    }
    return nullptr;
}

}  // namespace clackrun::fuzz
