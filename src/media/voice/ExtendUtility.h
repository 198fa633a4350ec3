/*
 * Copies a file from its current position in 16 KiB blocks until nothing is read.
 */
#pragma once

#include "engine/base/Files.h"

class HOST_ONLY ExtendUtility {
public:
    /// Copies the rest of `input`.
    static void CopyTo(Engine::File& input, Engine::File& output) {
        uint8_t buffer[16384];
        while (const size_t count = input.Read(buffer)) output.Write({buffer, count});
    }
};
