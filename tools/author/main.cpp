// clackrun-author: a designer's actions on the content.
//   check   loads every scene, template and asset and runs the validation hooks
#include <CLI/CLI.hpp>

#include <cstdio>

#include "app/GameHost.h"
#include "app/GameTypes.h"
#include "engine/scene/Content.h"
#include "engine/scene/Runtime.h"

int main(int argc, char** argv) {
    using namespace clackrun;
    CLI::App cli("A designer's actions on the content", "clackrun-author");
    cli.require_subcommand(1);
    std::string contentDir;
    cli.add_option("--content", contentDir, "content folder");
    CLI::App* check = cli.add_subcommand("check", "load all content and report every problem");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "clackrun-author: %s\n", e.what());
        return 2;
    }
    Log::SetStderr(false);
    RegisterGameTypes();
    Content content(contentDir.empty() ? GameHost::DefaultContentDir() : std::filesystem::path(contentDir));
    Content::SetCurrent(&content);
    Runtime runtime;  // loading a scene makes objects; nothing runs
    if (check->parsed()) {
        auto problems = content.CheckAll();
        for (auto& p : problems) std::printf("%s\n", p.c_str());
        if (!problems.empty()) {
            std::fprintf(stderr, "clackrun-author: %zu problem%s\n", problems.size(), problems.size() == 1 ? "" : "s");
            return 1;
        }
        std::printf("content is sound\n");
    }
    return 0;
}
