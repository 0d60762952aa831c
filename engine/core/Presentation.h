#pragma once
// What only a drawn frame needs: the interface's layout and the characters' poses. While a window
// draws, they follow their changes frame by frame; headless runs skip them and catch up at once
// when something reads the result (the state hash, a test). Gameplay never depends on either (a
// figure's bones that carry rigid bodies are posed every frame: physics reads those).
namespace Presentation {

// A window draws the frames (the opposite of Application::isHeadless()).
bool Drawn();

// Brings every layout and pose up to date now.
void CatchUp();

// The layers that keep such work register how to catch up (once each).
using CatchUpFn = void (*)();
void AddCatchUp(CatchUpFn fn);

}  // namespace Presentation
