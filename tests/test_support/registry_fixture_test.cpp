/*
 * Checks that a RegistryFixture undoes its own changes to the current user's registry when it goes
 * out of scope. Values it set, overwrote or removed come back as they were. Keys it created or
 * claimed disappear with everything beneath them, including subkeys written by other code. An
 * outer fixture builds the starting state, and snapshots of the base key taken before, during and
 * after the inner fixture's scope are compared.
 */
#include "tests/support/registry_fixture.h"

#include <gtest/gtest.h>

#include "foundation/registry_key.h"
#include "tests/support/registry_snapshot.h"

namespace
{

const std::string kBase = "Software\\KlarboFixtureTest";

TEST(RegistryFixture, PutsTheRegistryBackAsItWasWhateverTheTestDidWithIt)
{
    // The base key must start absent, so every key under it is one the fixtures make.
    ASSERT_FALSE(RegistryFixture::KeyExists(HKEY_CURRENT_USER, kBase));
    RegistryFixture prefix; // stands for what the prefix holds before the test
    const std::string existing = kBase + "\\Existing";
    prefix.Sz(HKEY_CURRENT_USER, existing, "kept", "before");
    prefix.Sz(HKEY_CURRENT_USER, existing, "overwritten", "before");
    prefix.Sz(HKEY_CURRENT_USER, existing, "removed", "before");
    prefix.Key(HKEY_CURRENT_USER, existing + "\\Child");
    const RegTree before = SnapshotKey(HKEY_CURRENT_USER, kBase);
    {
        RegistryFixture reg;
        reg.Sz(HKEY_CURRENT_USER, existing, "added", "new");
        reg.Sz(HKEY_CURRENT_USER, existing, "overwritten", "new");
        // The same value is written twice with different types, yet restoring must give back the
        // original string and not the intermediate one.
        reg.Dword(HKEY_CURRENT_USER, existing, "overwritten", 7);
        reg.RemoveValue(HKEY_CURRENT_USER, existing, "removed");
        reg.Sz(HKEY_CURRENT_USER, existing + "\\Child\\New\\Deep", "v", "x");
        reg.Claim(HKEY_CURRENT_USER, kBase + "\\Claimed\\Sub");
        RegKey other; // made by the code under test, not by the fixture
        ASSERT_EQ(other.Create(HKEY_CURRENT_USER, kBase + "\\Claimed\\Sub\\ByOthers", KEY_ALL_ACCESS), ERROR_SUCCESS);
        other.Close();

        DWORD type = 0;
        std::string bytes;
        ASSERT_TRUE(RegistryFixture::ReadRaw(HKEY_CURRENT_USER, existing, "overwritten", type, bytes));
        EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
        EXPECT_FALSE(RegistryFixture::ValueExists(HKEY_CURRENT_USER, existing, "removed"));
        EXPECT_TRUE(RegistryFixture::ValueExists(HKEY_CURRENT_USER, existing + "\\Child\\New\\Deep", "v"));
        EXPECT_NE(SnapshotKey(HKEY_CURRENT_USER, kBase), before);
    }
    EXPECT_EQ(SnapshotKey(HKEY_CURRENT_USER, kBase), before);
    EXPECT_FALSE(RegistryFixture::KeyExists(HKEY_CURRENT_USER, kBase + "\\Claimed"));
}

TEST(RegistryFixture, WhatItMadeGoesWithTheKeysItCreated)
{
    {
        RegistryFixture reg;
        reg.Key(HKEY_CURRENT_USER, kBase + "\\A\\B");
        reg.Sz(HKEY_CURRENT_USER, kBase + "\\A", "v", "x");
    }
    EXPECT_FALSE(RegistryFixture::KeyExists(HKEY_CURRENT_USER, kBase));
}

} // namespace
