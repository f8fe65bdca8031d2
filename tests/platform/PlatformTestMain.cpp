#include <gtest/gtest.h>

#include "platform/Application.h"

namespace {

// Every widget test needs the Qt application; the layer creates it.
class QtEnvironment : public testing::Environment {
public:
    void SetUp() override { Platform::Application(); }
};

const testing::Environment* const Environment =
    testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
