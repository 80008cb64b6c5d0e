#pragma once

// The program body: application, data module, main window, message loop.
int RunProgram(int argc, char** argv);
