#pragma once
// The library's own sprites, drawn in code and named in content like the UI's
// built-in ones: "star_lit" and "star_unlit" (the rate prompt's stars, with a
// dark outline) and "hand_point" (the click tutorial's hand). They are made on
// first lookup and live for the process, in the shared UI atlas.
namespace clackrun {

class LibrarySprites {
public:
    // Lets content name them; once per process is enough, more is harmless.
    static void Register();
};

}  // namespace clackrun
