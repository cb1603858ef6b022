// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Shared by the world-file tests: a fresh temporary directory to work in, whole-file helpers and
// the text form of a world.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/scripted.h"
#include "worldfile/worldfile.h"

// Makes a new directory under the system's temporary folder the current one for its lifetime.
class DirTemp {
  public:
    std::string cale;
    DirTemp() {
        script::reset();
        std::string t = (std::filesystem::temp_directory_path() / "gravix-wf-XXXXXX").string();
        cale = ::mkdtemp(&t[0]) ? t : std::string();
        EXPECT_FALSE(cale.empty());
        vechi = std::filesystem::current_path().string();
        std::filesystem::current_path(cale);
    }
    ~DirTemp() {
        std::filesystem::current_path(vechi);
        std::error_code ec;
        std::filesystem::remove_all(cale, ec);
    }

  private:
    std::string vechi;
};

inline void ScrieText(const std::string& nume, const std::string& text) {
    std::ofstream(nume, std::ios::binary) << text;
}

inline std::string CitesteText(const std::string& nume) {
    std::ifstream f(nume, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

template <class T> std::string Text(const T& lume) {
    std::ostringstream o;
    Salveaza(o, lume);
    return o.str();
}

// Bare LF lines to the CR LF the writer produces.
inline std::string CrLf(const std::string& s) {
    std::string r;
    for (char c : s) {
        if (c == '\n') r += '\r';
        r += c;
    }
    return r;
}

// A body with the given fields and its trail offered oldest first.
inline CCorp* Corp(float m, CPunct poz, CVector v, float raza, std::vector<CPunct> trail,
                   int16_t culoare, int16_t contur) {
    CCorp* c = new CCorp(m);
    c->cPozitie = poz;
    c->cViteza = v;
    c->fRaza = raza;
    for (CPunct p : trail)
        c->cTrail.Adauga(p);
    c->iCuloare = culoare;
    c->iCuloareContur = contur;
    return c;
}
