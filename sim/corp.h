// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Bodies, their gravity and motion, and their orbit trails.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sim/punct.h"
#include "util/lista.h"
#include "util/vizitatori.h"

// Recent positions of a body, newest at the head: at most one point per integer cell along the
// path, at most 400 points, the oldest recycled once full or when memory runs short.
class CTrail {
  public:
    CLista<CPunct> cPuncte; // points owned by the trail

    static constexpr int kMaxPuncte = 400;
    static constexpr long kMemorieMinima = 3000; // bytes of free heap below which it stops growing

    CTrail() {}
    CTrail(const CTrail& t);
    ~CTrail();
    // Deep copy: own points deleted, copies of the source's appended in its order.
    CTrail& operator=(const CTrail& t);

    void Adauga(CPunct p);
    // The arguments are not used: the points are drawn with the application's view
    // (PunctDeseneaza through the list visitor).
    void Deseneaza(CPunct cOrigine, float fZoom);

  private:
    // The list's nodes in list order, in a ring, so that recycling the oldest point (the list's
    // Roteste: the last node to the front) takes constant time instead of a walk to the end.
    // The list stays the one truth: the index is rebuilt whenever it no longer matches it
    // (code that rebuilds cPuncte itself, such as the world-file reader).
    std::vector<CElementLista<CPunct>*> vNoduri;
    // The points' values in the same slots, so that drawing reads them in one sweep instead
    // of one cache miss per point; only Adauga writes a point, and it writes both.
    std::vector<CPunct> vValori;
    bool bValori = false; // every indexed node has a point, and vValori holds it
    // Where each slot's value was last drawn (x and y as 16 bits each), for the view in
    // cVedere: a paused world, or a running one that no body is followed in, draws the same
    // points at the same pixels frame after frame. A slot whose value is written is drawn
    // again through the transform; so is every slot when the view changes.
    static constexpr uint32_t kNecalculat = 0x00018000u, kAfara = 0x00008000u; // x = INT16_MIN
    std::vector<uint32_t> vPixeli;
    bool bNecalculate = true; // some slot may hold kNecalculat
    // A slot's pixel, or every slot's (n of them), to be found again at the next drawing.
    void UitaPixelul(size_t i) {
        vPixeli[i] = kNecalculat;
        bNecalculate = true;
    }
    void UitaPixelii(size_t n) {
        vPixeli.assign(n, kNecalculat);
        bNecalculate = true;
    }
    struct Vedere {
        uint32_t ox, oy, z; // the floats' bits
        int16_t xasp, yasp, maxx, maxy;
        bool operator!=(const Vedere& v) const {
            return ox != v.ox || oy != v.oy || z != v.z || xasp != v.xasp || yasp != v.yasp ||
                   maxx != v.maxx || maxy != v.maxy;
        }
    } cVedere{};
    size_t iPrimul = 0; // the slot of the head
    int iIndexate = 0;  // nodes in the index
    bool IndexValid() const;
    void Indexeaza();
    void AdaugaInIndex(CElementLista<CPunct>* e); // e is the new head
    void Roteste();                               // as cPuncte.Roteste, through the index
};

class CCorp {
  public:
    float fMasa;
    CPunct cPozitie;
    CVector cViteza;
    float fRaza; // drawn radius in pixels, from the mass
    CTrail cTrail;
    int16_t iCuloare;       // fill, 10..15
    int16_t iCuloareContur; // outline, 0..9
    CVector cAcceleratie;   // meaningful only between the two passes of a step

    explicit CCorp(float fMasa_);
    // Acceleration (0, 0), the rest as operator=.
    CCorp(const CCorp& c);
    // Copies all but the acceleration; the trail deep.
    CCorp& operator=(const CCorp& c);
    ~CCorp();

    // Sum of the attractions of every other body of the list, at their current positions.
    void CalculeazaAcceleratia(CLista<CCorp>* pCorpuri);
    // One semi-implicit Euler step: velocity first, then position with the new velocity.
    void Misca(CVector a, float fPas);
    void Deseneaza(CPunct cOrigine, float fZoom);
    // What Deseneaza does besides drawing, for a frame that is not shown: the radius, and the
    // random colour of the velocity line, so that later colours do not depend on which frames
    // the display showed.
    void DeseneazaNevazut(CPunct cOrigine, float fZoom);

  private:
    // Drawn at all: finite, with its centre on the screen.
    bool Vizibil(CPunct s) const;
};

// 5 * m^(1/8) pixels; see the definition for masses the formula does not cover.
float RazaDinMasa(float fMasa);
