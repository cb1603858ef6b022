// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "util/lista.h"
#include "util/mystring.h"
#include "tests/unit/cazuri.h"

namespace {

// Elements that count their destructions.
struct Viu {
    // The addresses of the objects now alive. DestroysOnlyWithFlag works out the dead as 4 minus
    // its size, so it must be empty when a case starts.
    static std::set<Viu*> vii;
    Viu() { vii.insert(this); }
    ~Viu() { vii.erase(this); }
};
std::set<Viu*> Viu::vii;

// Follows the links from the head and keeps null elements, so a test compares order and pointer
// identity, not the values pointed to.
template <class T> std::vector<T*> Elemente(CLista<T>& l) {
    std::vector<T*> v;
    for (CElementLista<T>* e = l.pCap; e; e = e->pUrmator)
        v.push_back(e->pElement);
    return v;
}

} // namespace

// The elements are addresses of local variables, so every removal here passes 0: a list that
// destroyed them would delete stack memory.
TEST(Lista, Operations) {
    int a = 1, b = 2, c = 3, d = 4;
    int* pa = &a;
    int* pb = &b;
    int* pc = &c;
    int* pd = &d;
    using Op = std::function<void(CLista<int>&)>;
    struct Case {
        const char* name;
        std::vector<int*> start; // built with AdaugaEnd
        Op op;
        std::vector<int*> expected;
    };
    // Roteste brings the last node to the front. Adauga puts at the front, so a then b gives [b,
    // a]. Sterge with an element unlinks only the first node that holds it, [a, b, a] becoming [b,
    // a], and null is an element like the others; with the flag alone it empties the list.
    const Case cases[] = {
        {"Roteste [a,b,c]", {pa, pb, pc}, [](CLista<int>& l) { l.Roteste(); }, {pc, pa, pb}},
        {"Roteste [a,b]", {pa, pb}, [](CLista<int>& l) { l.Roteste(); }, {pb, pa}},
        {"Roteste [a]", {pa}, [](CLista<int>& l) { l.Roteste(); }, {pa}},
        {"Roteste []", {}, [](CLista<int>& l) { l.Roteste(); }, {}},
        {"Adauga a, b", {}, [&](CLista<int>& l) { l.Adauga(pa), l.Adauga(pb); }, {pb, pa}},
        {"AdaugaEnd a, b", {}, [&](CLista<int>& l) { l.AdaugaEnd(pa), l.AdaugaEnd(pb); }, {pa, pb}},
        {"Adauga null", {pa}, [](CLista<int>& l) { l.Adauga(nullptr); }, {nullptr, pa}},
        {"Sterge absent", {pa, pb}, [&](CLista<int>& l) { l.Sterge(pd, 0); }, {pa, pb}},
        {"Sterge from empty", {}, [&](CLista<int>& l) { l.Sterge(pa, 0); }, {}},
        {"Sterge first of two", {pa, pb, pa}, [&](CLista<int>& l) { l.Sterge(pa, 0); }, {pb, pa}},
        {"Sterge middle", {pa, pb, pc}, [&](CLista<int>& l) { l.Sterge(pb, 0); }, {pa, pc}},
        {"Sterge last", {pa, pb, pc}, [&](CLista<int>& l) { l.Sterge(pc, 0); }, {pa, pb}},
        {"Sterge null element", {pa, nullptr}, [](CLista<int>& l) { l.Sterge(nullptr, 0); }, {pa}},
        {"StergeVarf", {pa, pb, pc}, [](CLista<int>& l) { l.StergeVarf(0); }, {pb, pc}},
        {"StergeVarf empty", {}, [](CLista<int>& l) { l.StergeVarf(0); }, {}},
        {"StergeUltim", {pa, pb, pc}, [](CLista<int>& l) { l.StergeUltim(0); }, {pa, pb}},
        {"StergeUltim [a]", {pa}, [](CLista<int>& l) { l.StergeUltim(0); }, {}},
        {"StergeUltim empty", {}, [](CLista<int>& l) { l.StergeUltim(0); }, {}},
        {"Sterge all", {pa, pb, pc}, [](CLista<int>& l) { l.Sterge(0); }, {}},
    };
    for (const Case& k : cases) {
        CLista<int> l;
        for (int* p : k.start)
            l.AdaugaEnd(p);
        k.op(l);
        EXPECT_EQ(Elemente(l), k.expected) << k.name;
        // iNumar is kept apart from the links, so it is checked too: an operation that relinked
        // the nodes correctly but forgot the count would pass the check above.
        EXPECT_EQ(l.iNumar, int(k.expected.size())) << k.name;
    }
}

TEST(Lista, GetAt) {
    // Left without values because only their addresses are used.
    int a, b, c;
    CLista<int> l;
    l.AdaugaEnd(&a);
    l.AdaugaEnd(&b);
    l.AdaugaEnd(&c);
    // The index, the element of its node (null for no node).
    const Caz<int, int*> kCazuri[] = {{0, &a},      {1, &b},        {2, &c},
                                      {3, nullptr}, {100, nullptr}, {-3, &a}};
    Cazuri(kCazuri, [&](int i, int* asteptat) {
        CElementLista<int>* e = l.GetAt(i);
        EXPECT_EQ(e ? e->pElement : nullptr, asteptat);
    });
    CLista<int> gol;
    EXPECT_EQ(gol.GetAt(0), nullptr);
    EXPECT_EQ(gol.GetAt(-1), nullptr);
}

// Which removals destroy which elements.
TEST(Lista, DestroysOnlyWithFlag) {
    using Op = std::function<void(CLista<Viu>&, std::vector<Viu*>&)>;
    struct Case {
        const char* name;
        Op op;
        int iMorti;  // elements destroyed
        int iRamase; // nodes left of the four (one holds null)
    };
    // The list holds three objects and a null, so Sterge(1) removes four nodes but destroys three
    // objects, and StergeUltim(1) removes the null node and destroys none. An element that is not
    // in the list survives even with the flag set.
    const Case cases[] = {
        {"Sterge(0)", [](CLista<Viu>& l, auto&) { l.Sterge(0); }, 0, 0},
        {"Sterge(1)", [](CLista<Viu>& l, auto&) { l.Sterge(1); }, 3, 0},
        {"Sterge(p,1)", [](CLista<Viu>& l, auto& v) { l.Sterge(v[1], 1); }, 1, 3},
        {"Sterge(p,0)", [](CLista<Viu>& l, auto& v) { l.Sterge(v[1], 0); }, 0, 3},
        {"Sterge(absent,1)", [](CLista<Viu>& l, auto& v) { l.Sterge(v[3], 1); }, 0, 4},
        {"StergeVarf(1)", [](CLista<Viu>& l, auto&) { l.StergeVarf(1); }, 1, 3},
        {"StergeUltim(1) on null", [](CLista<Viu>& l, auto&) { l.StergeUltim(1); }, 0, 3},
        {"no removal", [](CLista<Viu>&, auto&) {}, 0, 4},
    };
    for (const Case& k : cases) {
        std::vector<Viu*> v = {new Viu, new Viu, new Viu, new Viu}; // v[3] never in the list
        {
            // The inner block ends the list's life before the second count, which must equal the
            // first.
            CLista<Viu> l;
            for (int i = 0; i < 3; i++)
                l.AdaugaEnd(v[i]);
            l.AdaugaEnd(nullptr);
            k.op(l, v);
            EXPECT_EQ(4 - int(Viu::vii.size()), k.iMorti) << k.name;
            EXPECT_EQ(l.iNumar, k.iRamase) << k.name;
        } // the list's destructor frees nodes only
        EXPECT_EQ(4 - int(Viu::vii.size()), k.iMorti) << k.name << ": destructor";
        // Frees the survivors through the set and not through v, which may still hold pointers to
        // destroyed objects. Each destructor erases its own address, so the loop ends and the next
        // case starts from an empty set.
        while (!Viu::vii.empty())
            delete *Viu::vii.begin();
    }
}

TEST(MyString, Basics) {
    // The text, the size of the string's buffer.
    const Caz<const char*, int> kCazuri[] = {{"", 1}, {"a", 2}, {"SOARE.GVX", 10}};
    Cazuri(kCazuri, [](const char* text, int iDim) {
        // The buffer includes the terminating zero: nine characters in SOARE.GVX make iDim 10 and
        // length 9.
        mystring s(text);
        EXPECT_EQ(s.iDim, iDim);
        EXPECT_EQ(length(s), iDim - 1);
        EXPECT_STREQ(sir(s), text);
        // Compares the pointers, where the line above compares the characters.
        EXPECT_NE(sir(s), text) << "owns a copy";
    });
    // A number does not become text or a buffer size here: the result is the empty string, with
    // room for its terminator only.
    mystring gol(123);
    EXPECT_EQ(gol.iDim, 1);
    EXPECT_STREQ(sir(gol), "");

    mystring ab("ab");
    mystring abcd = ab + "cd";
    EXPECT_EQ(length(abcd), 4);
    EXPECT_STREQ(sir(abcd), "abcd");
    // The sum is a new string; the left operand keeps its text.
    EXPECT_STREQ(sir(ab), "ab");

    // Made on the heap so that it can be destroyed before abcd. If the two shared a buffer, the
    // later read of abcd would touch freed memory.
    mystring* copie = new mystring(abcd);
    EXPECT_NE(sir(*copie), sir(abcd));
    delete copie;
    EXPECT_STREQ(sir(abcd), "abcd");

    // A list box keeps its entries this way and frees them with Sterge(1).
    CLista<mystring> l;
    l.AdaugaEnd(new mystring("a.gvx"));
    l.AdaugaEnd(new mystring("b.gvx"));
    EXPECT_STREQ(sir(*l.GetAt(1)->pElement), "b.gvx");
    // The entries came from new and the list's destructor frees only nodes, so without the flag
    // both strings would leak.
    l.Sterge(1);
}
