#include "korvane/main.h"

int main(int argc, char** argv) { return korvane::main::main(argc, argv); }
