#pragma once

namespace engine {
class SceneObject;
}

namespace tumblix {

/// The template "Prefabs/TutorialStarter": the first level's two step pictures over the board.
/// Step 1 points (bobbing hands) at the top ball of tube 1 and at the empty tube 3 and says to
/// drag a top ball onto a tube with room; step 2 points at the next move and says that any top
/// ball may go onto any tube with room and that four of a kind complete a tube. Nothing in it
/// catches the pointer, so the board stays playable under it. The card and the pointers follow
/// the window when it changes size or shape (a phone turned), as the board does.
class TutorialStarter {
  public:
    /// Registers the template.
    static void Register();
    /// Fills the template's root.
    static void Build(engine::SceneObject& root);
    /// Names of the two step objects.
    static constexpr const char* kStep1 = "Step1";
    static constexpr const char* kStep2 = "Step2";
};

}  // namespace tumblix
