/*
 * Flushes the streams by hand, because std::_Exit runs no destructors or exit handlers.
 */
#include "gui/TestHooks.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

void EndProgram(const TestHooks& hooks, int status) {
    if (hooks.exitProgram) {
        hooks.exitProgram(status);
        return;
    }
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
}
