// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The one collection of the program: a singly linked list of element pointers.
//
// The list owns its nodes, never implicitly its elements: every removal takes a flag, and a
// non-zero flag deletes the removed elements too (null elements are skipped). The destructor frees
// the nodes only. Fields are public because callers walk pCap/pUrmator and read iNumar directly.
#pragma once
#include <cstdint>
#include <type_traits>

#include "util/vizitatori.h"

class CCorp;

template <class T> class CElementLista {
  public:
    T* pElement;
    CElementLista<T>* pUrmator;

    CElementLista() : pElement(nullptr), pUrmator(nullptr) {}
};

template <class T> class CLista {
  public:
    CElementLista<T>* pCap;
    int16_t iNumar;

    CLista() : pCap(nullptr), iNumar(0) {}
    virtual ~CLista() { Sterge(0); }

    // Nodes are owned: a shallow copy would free them twice.
    CLista(const CLista&) = delete;
    CLista& operator=(const CLista&) = delete;

    // Inserts at the front.
    void Adauga(T* p) {
        CElementLista<T>* e = new CElementLista<T>;
        e->pElement = p;
        e->pUrmator = pCap;
        pCap = e;
        iNumar = static_cast<int16_t>(iNumar + 1);
    }

    // Appends after the last node; there is no tail pointer, so this walks the list.
    void AdaugaEnd(T* p) {
        CElementLista<T>* e = new CElementLista<T>;
        e->pElement = p;
        if (!pCap) {
            pCap = e;
        } else {
            CElementLista<T>* u = pCap;
            while (u->pUrmator)
                u = u->pUrmator;
            u->pUrmator = e;
        }
        iNumar = static_cast<int16_t>(iNumar + 1);
    }

    // Removes every node.
    void Sterge(int bSterge) {
        while (pCap)
            StergeVarf(bSterge);
        iNumar = 0;
    }

    // Removes the first node holding exactly this pointer; absent pointers change nothing.
    void Sterge(T* p, int bSterge) {
        CElementLista<T>* anterior = nullptr;
        for (CElementLista<T>* e = pCap; e; anterior = e, e = e->pUrmator) {
            if (e->pElement != p) continue;
            if (anterior)
                anterior->pUrmator = e->pUrmator;
            else
                pCap = e->pUrmator;
            Elibereaza(e, bSterge);
            return;
        }
    }

    void StergeVarf(int bSterge) {
        if (!pCap) return;
        CElementLista<T>* e = pCap;
        pCap = e->pUrmator;
        Elibereaza(e, bSterge);
    }

    void StergeUltim(int bSterge) {
        if (!pCap) return;
        if (!pCap->pUrmator) {
            StergeVarf(bSterge);
            return;
        }
        CElementLista<T>* p = pCap;
        while (p->pUrmator->pUrmator)
            p = p->pUrmator;
        CElementLista<T>* u = p->pUrmator;
        p->pUrmator = nullptr;
        Elibereaza(u, bSterge);
    }

    // Moves the last node to the front. Newest-first histories use it to recycle their oldest
    // entry in place, without allocating.
    void Roteste() {
        if (!pCap || !pCap->pUrmator) return;
        CElementLista<T>* p = pCap;
        while (p->pUrmator->pUrmator)
            p = p->pUrmator;
        CElementLista<T>* u = p->pUrmator;
        u->pUrmator = pCap;
        pCap = u;
        p->pUrmator = nullptr;
    }

    // The node i steps from the head, null past the end; i <= 0 gives the head.
    CElementLista<T>* GetAt(int i) {
        CElementLista<T>* e = pCap;
        for (; e && i > 0; i--)
            e = e->pUrmator;
        return e;
    }

    // Calls one of the four visitor callbacks on every element, head to tail, with the further
    // arguments that callback takes (util/vizitatori.h). Anything else is not called.
    virtual void ForAll(FunctieVizitare f) {
        const bool bCorpuri = std::is_same<T, CCorp>::value;
        const bool bPuncte = std::is_same<T, CPunct>::value;
        CContextVizitare* c = pContextApl;
        for (CElementLista<T>* e = pCap; e; e = e->pUrmator) {
            void* p = static_cast<void*>(e->pElement);
            if (bCorpuri && f == CorpCalculeazaAcceleratia) {
                f(p, this);
            } else if (!c) {
                return; // the other three need the application
            } else if (bCorpuri && f == CorpDeseneaza) {
                f(p, c->pOrigine, c->pZoom);
            } else if (bCorpuri && f == CorpMisca) {
                f(p, c->pPas);
            } else if (bPuncte && f == PunctDeseneaza) {
                f(p, c->pOrigine, c->pZoom);
            } else {
                return;
            }
        }
    }

    // ForAll, with the acceleration pass of a body list spread over threads when the list is
    // long enough to gain from it (sim/paralel.h). Each body's sum still runs whole and in list
    // order on one thread, so the results are those of ForAll bit for bit. Every other call is
    // ForAll's.
    void ForAllParalel(FunctieVizitare f) {
        if constexpr (std::is_same<T, CCorp>::value) {
            if (f == CorpCalculeazaAcceleratia && CorpuriCalculeazaAcceleratiaParalel(this)) return;
        }
        ForAll(f);
    }

  private:
    void Elibereaza(CElementLista<T>* e, int bSterge) {
        if (bSterge && e->pElement) delete e->pElement;
        delete e;
        iNumar = static_cast<int16_t>(iNumar - 1);
    }
};
