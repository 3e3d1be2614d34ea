#pragma once

namespace korvane::main {

// The program's start-up and life; returns the process's exit code.
int main(int argc, char** argv);

}  // namespace korvane::main
