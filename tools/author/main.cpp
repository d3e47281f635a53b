// clackrun-author: a designer's tool over the content folder.
//   check                        loads all content, runs the validation hooks and the content rules
//                                (amounts still to ship are listed and fail only with --strict)
//   list FILE                    the components of a scene, template or asset with their actions and read-outs
//   run FILE OBJECT [TYPE] ACTION
//                                runs a named action and writes back only what it changed, in
//                                the file's own form (a baked keycap grid a cell a line)
//   render SCENE --out PNG       draws a scene with its gizmos and navigation mesh
//   manifest FILE EDIT...        applies the build's edits to a phone manifest
#include <CLI/CLI.hpp>

#include <cstdio>

#include "app/GameHost.h"
#include "app/GameTypes.h"
#include "author/ContentRules.h"
#include "author/SceneEdit.h"
#include "author/SceneRender.h"
#include "engine/core/Log.h"
#include "engine/scene/Content.h"
#include "publisher/publishing/AndroidManifest.h"

namespace {

using namespace clackrun;

// True only when all three numbers are read. "0,12,-24" gives (0, 12, -24), while "1,2" returns
// false with x and y already overwritten, so the caller must not use the vector after a failure.
bool ParseVector(const std::string& text, glm::vec3& out) {
    return std::sscanf(text.c_str(), "%f,%f,%f", &out.x, &out.y, &out.z) == 3;
}

// Picks the argument's type from its spelling, trying the narrowest first; a number counts only if
// the parse reaches the end of the text. "12" becomes the integer 12. "1.5" stops the integer
// parse at the dot and becomes a double, and "1.5x" stops both and stays text. Empty text gives a
// default argument, which is what an action gets when --argument is left out.
ActionArgument ParseArgument(const std::string& text) {
    if (text.empty()) return {};
    if (text == "true") return true;
    if (text == "false") return false;
    char* end = nullptr;
    long long i = std::strtoll(text.c_str(), &end, 10);
    if (*end == 0) return static_cast<int64_t>(i);
    double d = std::strtod(text.c_str(), &end);
    if (*end == 0) return d;
    return text;
}

// Returns the exit code, so a command can end with "return Fail(...)". Failed commands exit with
// 1, bad command lines with 2.
int Fail(const std::string& text) {
    std::fprintf(stderr, "clackrun-author: %s\n", text.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli(
        "A designer's tool over the game's content: checks it, runs the named actions of its components\n"
        "and assets and writes back only what they changed, draws scenes with their gizmos, and edits\n"
        "the phone build's manifest.",
        "clackrun-author");
    // Exactly one subcommand must be given, so one of the parsed() branches below runs.
    cli.require_subcommand(1);
    std::string contentDir;
    cli.add_option("--content", contentDir, "content folder (default: the installed or source tree's)");

    CLI::App* check = cli.add_subcommand("check", "load all content; report every load problem and broken rule");
    bool strict = false;
    check->add_flag("--strict", strict, "also fail on shipped amounts not reached yet (listed as \"still to ship\")");

    CLI::App* list = cli.add_subcommand("list", "list the components with named actions and their read-outs");
    std::string listFile;
    list->add_option("file", listFile, "a scene, template or asset, relative to the content folder")->required();

    CLI::App* run = cli.add_subcommand(
        "run", "run a named action and write back the changed values (a failed action leaves the file as it was)");
    std::string runFile, argument;
    // Holds two or three words. The object is always the first and the action always the last, so
    // only the middle one is optional.
    std::vector<std::string> target;
    bool dryRun = false;
    run->add_option("file", runFile, "scenes/world_01.json, templates/Player.json, Data/SpeedConfig.json, ...")
        ->required();
    run->add_option("target", target,
                    "OBJECT [TYPE] ACTION: the object's path (in a template from its root, \".\" for the root; "
                    "any text for an asset), the component's class when more than one has the action, and the "
                    "action's name as list shows it")
        ->expected(2, 3)
        ->required();
    run->add_option("--argument", argument, "the argument of an action that takes one");
    run->add_flag("--dry-run", dryRun, "show the changes without writing");

    CLI::App* render = cli.add_subcommand("render", "draw a scene with its gizmos and navigation mesh to a PNG");
    author::RenderRequest request;
    // Kept as text and parsed only once render is chosen, so the defaults pass through the same
    // parsing as typed values. They replace the defaults in RenderRequest, so a change to one set
    // needs the same change in the other.
    std::string eye = "0,12,-24", at = "0,0,0", size = "1280x720";
    bool noNav = false;
    render->add_option("scene", request.scene, "the scene's name (world_01)")->required();
    render->add_option("--out", request.output, "the PNG to write")->required();
    render->add_option("--eye", eye, "the viewpoint x,y,z (default 0,12,-24)");
    render->add_option("--at", at, "the point looked at x,y,z (default 0,0,0)");
    render->add_option("--size", size, "pixels WxH (default 1280x720)");
    render->add_option("--select", request.select, "draw gizmos of this object and below as selected");
    render->add_option("--frames", request.frames, "frames run first (default 1)");
    render->add_flag("--no-navigation", noNav, "leave the navigation mesh out");

    CLI::App* manifest = cli.add_subcommand("manifest", "apply the build's edits to a phone manifest file");
    std::string manifestFile, manifestOut, theme, activity;
    std::vector<std::string> edits;
    manifest->add_option("file", manifestFile, "the manifest XML")->required();
    manifest
        ->add_option("edits", edits,
                     "any of: theme, activity, hardware-acceleration, network-security, ad-id, exported")
        ->required();
    manifest->add_option("--theme", theme, "the application theme for 'theme'");
    manifest->add_option("--activity", activity, "the launcher activity's name for 'activity'");
    manifest->add_option("--out", manifestOut, "write here instead of in place");

    // CallForHelp derives from ParseError, so it has to be caught first, or asking for help would
    // be reported as an error with code 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "clackrun-author: %s\n", e.what());
        return 2;
    }
    // Log lines no longer go to stderr by themselves; the commands below print the messages they
    // want to show.
    Log::SetStderr(false);

    // Handled before the game types and content are set up, since editing a manifest needs
    // neither.
    if (manifest->parsed()) {
        LogCapture log;
        AndroidManifest m(manifestFile);
        if (!m.IsLoaded()) return Fail(m.LoadError());
        // Stays true only if every edit succeeds. Each edit's call stands before "&& ok", so a
        // later edit still runs after an earlier one failed and its messages are captured as well.
        // Nothing is saved until the loop is done, so an unknown edit or a missing option leaves
        // the file on disk untouched even when earlier edits worked.
        bool ok = true;
        for (const std::string& edit : edits) {
            if (edit == "theme") {
                ok = !theme.empty() && m.SetApplicationTheme(theme) && ok;
                if (theme.empty()) return Fail("'theme' needs --theme");
            } else if (edit == "activity") {
                if (activity.empty()) return Fail("'activity' needs --activity");
                ok = m.SetStartingActivityName(activity) && ok;
            } else if (edit == "hardware-acceleration") {
                ok = m.SetHardwareAcceleration() && ok;
            } else if (edit == "network-security") {
                ok = m.SetNetworkSecurityConfig() && ok;
            } else if (edit == "ad-id") {
                ok = m.SetGoogleAdsIdPermission() && ok;
            } else if (edit == "exported") {
                ok = m.SetAndroidExported() && ok;
            } else {
                return Fail("unknown edit '" + edit + "'");
            }
        }
        for (const LogLine& l : log.Lines()) std::fprintf(stderr, "%s\n", l.text.c_str());
        if (!ok) return Fail("the manifest was not changed");
        // Both calls return the path written, and an empty one means the save failed.
        std::string written = manifestOut.empty() ? m.Save() : m.SaveAs(manifestOut);
        if (written.empty()) return Fail("the manifest could not be written");
        std::printf("wrote %s\n", written.c_str());
        return 0;
    }

    // The types come before the content is opened, because loading has to turn type names in the
    // files into registered classes.
    RegisterGameTypes();
    Content content(contentDir.empty() ? GameHost::DefaultContentDir() : std::filesystem::path(contentDir));
    Content::SetCurrent(&content);

    if (check->parsed()) {
        std::vector<std::string> problems;
        {
            // Captures the log only while the content loads; the problems come back as the return
            // value and are printed below.
            LogCapture quiet;
            problems = content.CheckAll();
        }
        std::vector<std::string> shortfalls;
        // A shortfall is an amount not reached yet. Without --strict it is only listed, so two
        // shortfalls and no other problem still exit with 0; with --strict both join the problems
        // and the exit code is 1. Any other breach is a problem either way.
        for (const author::Breach& b : author::CheckContentRules(content))
            (b.shortfall && !strict ? shortfalls : problems).push_back(b.Line());
        for (auto& p : problems) std::printf("%s\n", p.c_str());
        for (auto& s : shortfalls) std::printf("still to ship: %s\n", s.c_str());
        if (!problems.empty()) {
            // The count goes to stderr and the problems themselves to stdout, so a redirected list
            // holds only the list.
            std::fprintf(stderr, "clackrun-author: %zu problem%s\n", problems.size(), problems.size() == 1 ? "" : "s");
            return 1;
        }
        std::printf("content is sound\n");
        return 0;
    }

    if (list->parsed()) {
        author::SceneEdit edit(content, listFile);
        std::string error;
        if (!edit.Load(error)) return Fail(error);
        for (const author::ComponentEntry& e : edit.List()) {
            std::printf("%s (%s)\n", e.objectPath.c_str(), e.type.c_str());
            for (auto& a : e.actions) std::printf("  action  %s\n", a.c_str());
            for (auto& [name, value] : e.readOuts) std::printf("  read    %s = %s\n", name.c_str(), value.c_str());
        }
        return 0;
    }

    if (run->parsed()) {
        author::SceneEdit edit(content, runFile);
        std::string error;
        if (!edit.Load(error)) return Fail(error);
        // With two words the type stays empty and the action is looked up by object and name
        // alone. With three, the middle word picks the component.
        const std::string typeName = target.size() == 3 ? target[1] : std::string();
        author::EditOutcome out = edit.Run(target.front(), typeName, target.back(), ParseArgument(argument), dryRun);
        // Everything the run reported is printed before its success is tested, so a failed action
        // still shows its messages and the changes it had made.
        for (auto& l : out.log) std::printf("%s\n", l.c_str());
        for (auto& [name, value] : out.readOuts) std::printf("read %s = %s\n", name.c_str(), value.c_str());
        for (auto& c : out.changes) std::printf("changed %s\n", c.c_str());
        for (auto& s : out.skipped) std::printf("not written (no place in the file) %s\n", s.c_str());
        if (!out.ok) return Fail(out.error);
        if (out.changes.empty()) std::printf("nothing changed\n");
        // Tested apart from the changes: a dry run lists what would change but writes nothing, so
        // this line is not printed.
        if (out.written) std::printf("wrote %s\n", runFile.c_str());
        return 0;
    }

    if (render->parsed()) {
        if (!ParseVector(eye, request.eye) || !ParseVector(at, request.target))
            return Fail("--eye and --at take x,y,z");
        // Both numbers must be read and be above zero, since they size the window, the screen and
        // the picture. "1280x720" passes; "1280" and "0x720" are refused before anything is
        // loaded.
        if (std::sscanf(size.c_str(), "%dx%d", &request.size.x, &request.size.y) != 2 || request.size.x <= 0 ||
            request.size.y <= 0)
            return Fail("--size takes WxH");
        request.navigation = !noNav;
        std::string summary, error;
        if (!author::RenderScene(content, request, summary, error)) return Fail(error);
        std::printf("%s\n", summary.c_str());
        return 0;
    }
    return 0;
}
