// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The catalogs built into the program and the choice of language from the environment.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "util/tr.h"

// As gettext chooses: the messages' locale from LC_ALL, LC_MESSAGES, LANG (the first that is
// set and not empty); C and POSIX translate nothing; otherwise LANGUAGE's list, else the locale.
TEST(Tr, LanguageFromEnvironment) {
    struct Case {
        const char *language, *lc_all, *lc_messages, *lang;
        const char* want;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, "ro"},
        {nullptr, nullptr, nullptr, "en_US.UTF-8", "en"},
        {nullptr, nullptr, nullptr, "en", "en"},
        {nullptr, nullptr, nullptr, "en_GB.ISO-8859-1@euro", "en"},
        {nullptr, nullptr, nullptr, "C", "ro"},
        {nullptr, nullptr, nullptr, "POSIX", "ro"},
        {nullptr, nullptr, nullptr, "C.UTF-8", "ro"},
        {nullptr, nullptr, nullptr, "ro_RO.UTF-8", "ro"},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "ro"}, // no German catalog
        {nullptr, "en_US.UTF-8", nullptr, "ro_RO.UTF-8", "en"},
        {nullptr, "C", nullptr, "en_US.UTF-8", "ro"},
        {nullptr, "", "en_US.UTF-8", "C", "en"}, // empty is unset
        {nullptr, nullptr, "C", "en_US.UTF-8", "ro"},
        {"en", nullptr, nullptr, "de_DE.UTF-8", "en"},
        {"en", nullptr, nullptr, "C", "ro"}, // LANGUAGE is ignored in the C locale
        {"en", nullptr, nullptr, nullptr, "ro"},
        {"fr:en:ro", nullptr, nullptr, "de_DE.UTF-8", "en"},
        {"ro:en", nullptr, nullptr, "en_US.UTF-8", "ro"},
        {"fr:de", nullptr, nullptr, "en_US.UTF-8", "ro"}, // a list with none of ours
        {"", nullptr, nullptr, "en_US.UTF-8", "en"},
    };
    auto s = [](const char* v) { return v ? "\"" + std::string(v) + "\"" : std::string("unset"); };
    for (const Case& c : cases)
        EXPECT_EQ(gx::language_from_environment(c.language, c.lc_all, c.lc_messages, c.lang),
                  c.want)
            << "LANGUAGE=" << s(c.language) << " LC_ALL=" << s(c.lc_all)
            << " LC_MESSAGES=" << s(c.lc_messages) << " LANG=" << s(c.lang);
}

// The browser's preferred languages: tags with a hyphen.
TEST(Tr, LanguageFromList) {
    struct Case {
        std::vector<std::string> wanted;
        const char* want;
    };
    const Case cases[] = {
        {{}, "ro"},
        {{"en-US", "ro"}, "en"},
        {{"fr-FR", "en-GB"}, "en"},
        {{"ro-RO", "en"}, "ro"},
        {{"de", "fr"}, "ro"},
        {{"", "EN"}, "ro"}, // tags are lower case
    };
    for (const Case& c : cases) {
        std::string name;
        for (const std::string& w : c.wanted)
            name += w + " ";
        EXPECT_EQ(gx::language_from_list(c.wanted), c.want) << name;
    }
}

// Romanian is the ids themselves, pointer and all; English comes from its catalog; an id the
// catalog lacks stays as it is; an unknown language changes nothing.
TEST(Tr, Lookup) {
    const char* id = "Renuntare";
    ASSERT_TRUE(gx::set_language("ro"));
    EXPECT_EQ(gx::tr(id), id);
    EXPECT_EQ(gx::language_name("ro"), "romana");
    ASSERT_TRUE(gx::set_language("en"));
    EXPECT_STREQ(gx::tr(id), "Cancel");
    EXPECT_STREQ(gx::tr("Viteza: %li%%"), "Speed: %li%%");
    EXPECT_STREQ(gx::tr("not in any catalog"), "not in any catalog");
    EXPECT_STREQ(gx::tr(""), "");
    EXPECT_EQ(gx::tr(nullptr), nullptr);
    EXPECT_EQ(gx::language_name("en"), "English");
    EXPECT_FALSE(gx::set_language("xx"));
    EXPECT_EQ(gx::language(), "en");
    ASSERT_TRUE(gx::set_language("ro"));
    EXPECT_EQ(gx::tr(id), id);
    const std::vector<std::string> langs = gx::languages();
    ASSERT_FALSE(langs.empty());
    EXPECT_EQ(langs[0], "ro");
}
