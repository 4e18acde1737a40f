/*
 * Registers the art environment with GoogleTest during static initialisation, before any test
 * runs.
 */
#include "tests/game/casefile/CaseFileTestSupport.h"

namespace {
// GoogleTest takes ownership of the environment, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment* const gArt =
    ::testing::AddGlobalTestEnvironment(new casefiletest::ArtEnvironment);
} // namespace
