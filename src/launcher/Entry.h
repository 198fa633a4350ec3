#pragma once

/// All that the starter knows of the library. Runs the client with the process's arguments and gives its exit code.
extern "C" int RudarMain(int argc, char** argv);
