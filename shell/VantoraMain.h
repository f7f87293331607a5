// What main() runs: the window system, the application's start-up, the event loop and the
// shut-down. The exit code is 1 when the start fails.
#pragma once

int RunVantora(int argc, char** argv);
