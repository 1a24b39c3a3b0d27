/*
 * Checks the handle of the running program and the resources found through it. Strings and other
 * resources are registered first and then looked up by module, type and id. A missing string comes
 * back as empty text with length 0, and another missing resource as a null pointer.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/handles.h"
#include "core/program.h"
#include "platform/resource.h"

namespace {

// Id 2 has empty text, so a string that exists but is empty can be set beside a missing one.
const platform::StringResource kStrings[] = {
    {1, "control.ini"},
    {2, ""},
};

TEST(Resources, ProgramInstanceIsOneStableInstanceHandle) {
    HINSTANCE program = platform::ProgramInstance();
    ASSERT_TRUE(program);
    EXPECT_EQ(platform::ProgramInstance(), program);
    EXPECT_EQ(platform::HandleKind(program.value), platform::ObjectKind::Instance);
    ASSERT_NE(platform::FindModule(program), nullptr);
    EXPECT_STREQ(platform::FindModule(program)->name, "QJTEST");
}

TEST(Resources, LoadStringCutsAndReportsMissingAsEmpty) {
    platform::RegisterProgramStrings(kStrings, std::size(kStrings));
    HINSTANCE program = platform::ProgramInstance();
    char buffer[16];
    std::memset(buffer, 0x7F, sizeof buffer);

    EXPECT_EQ(LoadString(program, 1, buffer, sizeof buffer), 11);
    EXPECT_STREQ(buffer, "control.ini");
    // Capacity 8 holds seven characters and the NUL at index 7, where the dot was; index 8 still
    // has the 'i' of the first load.
    EXPECT_EQ(LoadString(program, 1, buffer, 8), 7);
    EXPECT_STREQ(buffer, "control");
    EXPECT_EQ(buffer[8], 'i');  // nothing written past the capacity

    EXPECT_EQ(LoadString(program, 2, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    std::strcpy(buffer, "stale");
    EXPECT_EQ(LoadString(program, 1009, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    std::strcpy(buffer, "stale");
    EXPECT_EQ(LoadString(HINSTANCE(), 1, buffer, sizeof buffer), 0);  // another module has no such string
    EXPECT_STREQ(buffer, "");
}

TEST(Resources, OtherTypesAndModulesAreSeparate) {
    // Just the address matters. Being static, it stays valid after the test, which does not take
    // the registration back.
    static const int kTemplate = 0;
    HINSTANCE program = platform::ProgramInstance();
    platform::RegisterResource(program, platform::ResourceType::Dialog, 2003, &kTemplate);
    EXPECT_EQ(platform::FindModuleResource(program, platform::ResourceType::Dialog, 2003), &kTemplate);
    EXPECT_EQ(platform::FindModuleResource(program, platform::ResourceType::Bitmap, 2003), nullptr);
    EXPECT_EQ(platform::FindModuleResource(HINSTANCE(WORD(program.value + 1)), platform::ResourceType::Dialog, 2003),
              nullptr);
}

}  // namespace
