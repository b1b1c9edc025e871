#pragma once
// The native start hook: what the host's glue calls when the native library
// starts. It writes the one start line of the game to the log and makes the
// application object (CAppDelegate), which the engine then keeps and drives
// (initGLContextAttrs, applicationDidFinishLaunching, background, foreground).
// A second call returns the application that already exists. Called on the
// main thread; nothing here calls back into the game.
namespace engine {
class Application;
}

engine::Application* NativeStart();
