/*
 * Builds a whole running game in Start, drives it a frame at a time and takes it down again. Start
 * opens storage first, then input, network, services and content, and last the runtime with its
 * systems and first scene; a failing step returns at once with its message. Frame shares each step
 * between the game and the ads, and a full-screen ad stops the game's part. Several parts are also
 * published as global current pointers, so the order of building and tearing down matters.
 */
#include "GameHost.h"

#include <malloc.h>
#include <unistd.h>

#include "app/AppManager.h"
#include "app/GameTypes.h"
#include "app/audio/AudioSystem.h"
#include "app/haptics/VibrationManager.h"
#include "app/world/WorldContext.h"
#include "engine/audio/SoundSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/host/Device.h"
#include "engine/host/Installed.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/GroundProbe.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Content.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/BoundedLogFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/PreferenceSystem.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "library/core/GameExtensions.h"
#include "library/gui/ButtonScale.h"
#include "library/gui/GUIController.h"
#include "player/PlayerController.h"
#include "publisher/loading/LoadingGUI.h"
#include "services/LocalServices.h"
#include "services/ads/LocalAdOverlay.h"
#include "services/ads/LocalAdService.h"

namespace clackrun {

// Defined here rather than in the header, where the types held by the unique_ptr members are only
// declared and could not be destroyed.
GameHost::GameHost() = default;

// Quit runs while every part still exists. The runtime goes first, then what it used. The log sink
// is removed before the log file it writes to is destroyed, and the HTTP, input and preference
// pointers are cleared before their objects go. The folder, declared first, is destroyed last.
GameHost::~GameHost() {
    Quit();
    runtime_.reset();
    adOverlay_.reset();
    content_.reset();
    services_.reset();
    if (logSink_) Log::RemoveSink(logSink_);
    HttpClient::SetCurrent(nullptr);
    Input::SetCurrent(nullptr);
    PreferenceStore::SetCurrent(nullptr);
    http_.reset();
    prefs_.reset();
}

std::filesystem::path GameHost::DefaultContentDir() {
    std::filesystem::path installed = Installed::Find("content");
    return installed.empty() ? std::filesystem::path(CLACKRUN_CONTENT_DIR) : installed;
}

// Needs a Start that got as far as opening the folder; before that there is nothing to read.
const std::filesystem::path& GameHost::DataPath() const {
    return folder_->Path();
}

bool GameHost::Start(const GameOptions& options, std::string& error) {
    // The software rasteriser's frames slow down a lot when glibc hands memory back.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);

    std::filesystem::path dataPath = DataFolder::Resolve(options.dataDir);
    if (dataPath.empty()) {
        error = "no data folder: pass --data-dir or set HOME";
        return false;
    }
    folder_ = DataFolder::Open(dataPath, error);
    if (!folder_) return false;
    logFile_ = std::make_unique<BoundedLogFile>(folder_->File("game.log"));
    // The sink holds a bare pointer to the log file, so it must be removed before the file goes,
    // as the destructor does.
    logSink_ = Log::AddSink([file = logFile_.get()](const LogLine& line) {
        file->AppendLine(fmt::format("{} {}", LogLevelName(line.level), line.text));
    });
    // Not fatal: the game still starts. The check follows the sink so that the message is offered
    // to the log file too.
    if (!folder_->Writable()) {
        Log::Error("[GameHost] The data folder {} cannot be written: this game's progress will not be kept",
                   dataPath.string());
    }

    std::filesystem::path contentDir = options.contentDir.empty() ? DefaultContentDir() : options.contentDir;
    if (!std::filesystem::is_directory(contentDir / "scenes")) {
        error = fmt::format("no content at {}", contentDir.string());
        return false;
    }

    prefs_ = std::make_unique<PreferenceStore>();
    prefs_->Open(folder_->File("prefs.db"));  // logs its own trouble; play goes on in memory
    PreferenceStore::SetCurrent(prefs_.get());
    input_ = std::make_unique<Input>();
    width_ = options.width;
    height_ = options.height;
    input_->SetScreenHeight(static_cast<float>(options.height));
    Input::SetCurrent(input_.get());
    http_ = std::make_unique<HttpClient>();
    HttpClient::SetCurrent(http_.get());

    LocalServiceSettings serviceSettings;
    if (!serviceSettings.MergeFile(folder_->File("services.json"), error)) return false;
    services_ = std::make_unique<LocalServices>(std::move(serviceSettings), folder_->Path());
    services_->Install();
    services_->Ads().SetWindowSize({static_cast<float>(options.width), static_cast<float>(options.height)});

    // Comes before the first scene is loaded, so the game's types are known by then.
    RegisterGameTypes();
    content_ = std::make_unique<Content>(contentDir);
    Content::SetCurrent(content_.get());

    runtime_ = std::make_unique<Runtime>();
    if (options.now) Time::SetStartDate(*options.now);
    Random::Seed(options.seed ? options.seed
                              : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // A full-screen ad pauses the game as leaving the app would.
    services_->Ads().fullScreenChanged.Add([this](bool shown) {
        // While the host itself is paused the runtime has already been told, so an ad opening or
        // closing then sends no second notice.
        if (!paused_) runtime_->NotifyPause(shown);
    });
    runtime_->AddSystem(std::make_unique<InputSystem>());
    runtime_->AddSystem(std::make_unique<UISystem>());
    Canvas::SetScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});
    runtime_->AddSystem(std::make_unique<HttpSystem>());
    PhysicsSystem::Install(*runtime_);
    TweenRunner::Install(*runtime_);
    NavigationSystem::Install(*runtime_);
    AudioEngine::Options sound;
    sound.output = options.silent ? AudioOutput::Silent : AudioOutput::Device;
    runtime_->AddSystem(std::make_unique<SoundSystem>(sound));
    runtime_->AddSystem(std::make_unique<PreferenceSystem>());
    // Drawn last: every other system has had its frame end.
    auto& render = runtime_->AddSystem(std::make_unique<RenderSystem>());
    render.SetHeadlessSize({options.width, options.height});
    render.SetGroundProbe(PhysicsGroundProbe());
    VibrationManager::SetDevicePulse([] { Device::Vibrate(); });
    runtime_->SetStartupHook(&GameExtensions::OnGameStart);
    // The library cannot see the app's audio cues; buttons click through this.
    ButtonScale::clickSound = [] {
        // Without an AudioSystem the click is silent.
        if (AudioSystem* audio = AudioSystem::Ins()) audio->Play(AudioCue::UiClick);
    };
    runtime_->SetSceneSource(content_->SceneSource());
    runtime_->SetBuildScenes(content_->BuildScenes());
    // Must precede front() below, which is undefined on an empty list.
    if (runtime_->BuildScenes().empty()) {
        error = fmt::format("{}: no scenes in scenes/build.json", contentDir.string());
        return false;
    }
    const std::string& first = runtime_->BuildScenes().front();
    std::string loadError;
    auto scene = content_->LoadScene(first, loadError);
    if (!scene) {
        error = loadError;
        return false;
    }
    runtime_->AddScene(std::move(scene), true);
    adOverlay_ = std::make_unique<LocalAdOverlay>(services_->Ads());
    Log::Info("[GameHost] Started '{}' with content from {} and data in {}", first, contentDir.string(),
              folder_->Path().string());
    return true;
}

// A paused or finished host does nothing here, so the services' time stands still as well.
// Otherwise either the ad or the game gets the step, never both.
void GameHost::Frame(double realDelta) {
    if (quit_ || paused_) return;
    LocalAdService& ads = services_->Ads();
    if (ads.FullScreen()) {
        // The ad has the screen: the game runs no frame, the ad takes the touches.
        input_->BeginFrame();
        PressAds();
        services_->Tick(realDelta);
        adOverlay_->Sync();
        // The game's frame does not run, but the ad's canvas must be current when drawn.
        if (UISystem* ui = runtime_->GetSystem<UISystem>()) {
            // Only the UI and the drawing are run by hand; scene objects and the other systems
            // stay still under the ad.
            ui->Update();
            ui->SubmitOverlays();
        }
        if (RenderSystem* render = runtime_->GetSystem<RenderSystem>()) render->OnDraw();
        return;
    }
    services_->Tick(realDelta);
    adOverlay_->Sync();
    // The tick above may have opened a full-screen ad. Checking again keeps the game from running
    // one more frame beneath it.
    if (ads.FullScreen()) return;
    runtime_->Frame(realDelta);
    PressAds();
    // Synced a second time because the game's frame or a press may have changed the ads since the
    // first.
    adOverlay_->Sync();
}

// Goes from manager to world to player, and a gap at any step means no control. The world becomes
// active while the loading screen may still cover it, so the screen is checked separately; one
// that was never created counts as closed.
bool GameHost::InControl() const {
    AppManager* app = AppManager::Ins();
    WorldContext* world = app ? app->ActiveWorld() : nullptr;
    PlayerController* player = world ? world->Player() : nullptr;
    if (!player || !player->IsGameplayEnabled()) return false;
    LoadingGUI* loading = GUIController::Ins()->Find<LoadingGUI>();
    return !loading || !loading->IsOpen();
}

// Only the Began phase counts, so a finger held for 60 frames presses once, while two fingers
// landing together press twice.
void GameHost::PressAds() {
    for (int i = 0; i < input_->TouchCount(); ++i) {
        const Touch& touch = input_->GetTouch(i);
        if (touch.phase == TouchPhase::Began) services_->Ads().PressPixels(touch.position);
    }
}

// Input, canvas, ads and renderer each keep their own size, so all must change together or touches
// and drawing would disagree. Needs a successful Start, as input, services and runtime are used
// unchecked.
void GameHost::Resize(int width, int height) {
    width_ = width;
    height_ = height;
    input_->SetScreenHeight(static_cast<float>(height));
    Canvas::SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    services_->Ads().SetWindowSize({static_cast<float>(width), static_cast<float>(height)});
    if (RenderSystem* render = runtime_->GetSystem<RenderSystem>()) render->SetHeadlessSize({width, height});
}

// Repeated calls with the same value are dropped, so the runtime hears of each change once. Before
// the runtime exists the request is ignored and not remembered.
void GameHost::Pause(bool paused) {
    if (paused_ == paused || !runtime_) return;
    paused_ = paused;
    runtime_->NotifyPause(paused);
}

void GameHost::Focus(bool focused) {
    if (runtime_) runtime_->NotifyFocus(focused);
}

void GameHost::Quit() {
    if (quit_ || !runtime_) return;
    // Set before the runtime quits, so a call made from inside an OnQuit returns at once.
    quit_ = true;
    runtime_->Quit();
    // Comes after the runtime's quit so that preferences set by objects on their way out are
    // included.
    if (prefs_) prefs_->OnQuit();
}

}  // namespace clackrun
